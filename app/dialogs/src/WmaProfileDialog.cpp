#include "dialogs/WmaProfileDialog.h"

#include "VxWaveCore/WindowsMediaWriter.h"
#include "resource_batch.h"
#include "resource_import.h"
#include "shell/SettingsStore.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <cstdio>
#include <strings.h>

namespace {

constexpr const char* kSection = "Settings";
constexpr std::uint32_t kCustomVersion = 0x90000;

struct SystemList {
    std::uint32_t version;
    const char* name;
};
constexpr SystemList kSystemLists[] = {{0x70000, "Windows Media Audio 7"}, {0x80000, "Windows Media Audio 8"}};

std::string ReadText(const char* key)
{
    char buffer[256] = {};
    ReadStringSetting(kSection, key, "", buffer, sizeof buffer, kSettingsFileName, TRUE);
    std::string text = buffer;
    if (text.size() > 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

bool SameGuid(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::equal(std::begin(a.Data4), std::end(a.Data4), std::begin(b.Data4));
}

} // namespace

std::string GuidText(const GUID& id)
{
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(id.Data1),
                  id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                  id.Data4[6], id.Data4[7]);
    return text;
}

bool ParseGuidText(const std::string& text, GUID* id)
{
    unsigned data1 = 0, data2 = 0, data3 = 0, bytes[8] = {};
    char end = 0;
    if (text.size() != 38 ||
        std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &data1, &data2, &data3, &bytes[0],
                    &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5], &bytes[6], &bytes[7], &end) != 12 ||
        end != '}')
        return false;
    id->Data1 = data1;
    id->Data2 = static_cast<WORD>(data2);
    id->Data3 = static_cast<WORD>(data3);
    for (int i = 0; i < 8; ++i)
        id->Data4[i] = static_cast<BYTE>(bytes[i]);
    return true;
}

BEGIN_MESSAGE_MAP(CQVTMovieMasteringDialogWmvCustomProfile, CQVTDialog)
ON_CBN_SELCHANGE(IDC_WMA_CODEC, &CQVTMovieMasteringDialogWmvCustomProfile::OnCodecChange)
END_MESSAGE_MAP()

CQVTMovieMasteringDialogWmvCustomProfile::CQVTMovieMasteringDialogWmvCustomProfile(CWnd* parent)
    : CQVTDialog(IDD_WMA_PROFILE, parent)
{
}

void CQVTMovieMasteringDialogWmvCustomProfile::SetSelection(int codec, int format)
{
    presetCodec_ = codec;
    presetFormat_ = format;
}

int CQVTMovieMasteringDialogWmvCustomProfile::GetCodecIndex()
{
    return m_hWnd ? static_cast<int>(SendDlgItemMessage(IDC_WMA_CODEC, CB_GETCURSEL)) : presetCodec_;
}

int CQVTMovieMasteringDialogWmvCustomProfile::GetFormatIndex()
{
    return m_hWnd ? static_cast<int>(SendDlgItemMessage(IDC_WMA_FORMAT, CB_GETCURSEL)) : presetFormat_;
}

// The system profiles of both versions with audio alone at 11025 to 48000 Hz.
// The runtime here has no codec enumeration, so no custom formats are listed.
void CQVTMovieMasteringDialogWmvCustomProfile::BuildProfileLists()
{
    if (built_)
        return;
    built_ = true;
    codecs_.clear();
    void* profiles = vdGetWmvProfileBegin();
    if (!profiles)
        return;
    for (const SystemList& list : kSystemLists) {
        Codec codec{list.version, list.name, {}};
        if (vdSetWmvProfileVersion(profiles, list.version) == 1) {
            for (int index = 0;; ++index) {
                QVTPROFILECONDITIONSTRUCT conditions{};
                conditions.bWithAudio = 1;
                conditions.dwMinRate = 11025;
                conditions.dwMaxRate = 48000;
                char name[256] = {};
                GUID id{};
                if (vdGetWmvProfileGetName(profiles, &conditions, index, name, sizeof name, &id) != 1)
                    break;
                if (name[0])
                    codec.formats.push_back({static_cast<std::uint32_t>(index), name, id});
            }
        }
        codecs_.push_back(std::move(codec));
    }
    vdGetWmvProfileEnd(profiles);
}

bool CQVTMovieMasteringDialogWmvCustomProfile::ReadStoredSelection(int* codec, int* format)
{
    BuildProfileLists();
    *codec = 0;
    *format = 0;
    if (codecs_.empty())
        return false;
    const auto version =
        static_cast<std::uint32_t>(ReadIntSetting(kSection, "WmaProfileVer", kCustomVersion, kSettingsFileName, TRUE));
    GUID stored{};
    if (!ParseGuidText(ReadText("WmaProfileIndex"), &stored))
        return true;
    for (std::size_t c = 0; c < codecs_.size(); ++c) {
        if (codecs_[c].version != version)
            continue;
        for (std::size_t f = 0; f < codecs_[c].formats.size(); ++f)
            if (SameGuid(codecs_[c].formats[f].id, stored)) {
                *codec = static_cast<int>(c);
                *format = static_cast<int>(f);
                return true;
            }
    }
    return true;
}

bool CQVTMovieMasteringDialogWmvCustomProfile::Describe(int codec, int format, WmaProfileChoice* choice) const
{
    if (codec < 0 || codec >= static_cast<int>(codecs_.size()) || format < 0 ||
        format >= static_cast<int>(codecs_[static_cast<std::size_t>(codec)].formats.size()))
        return false;
    const Codec& list = codecs_[static_cast<std::size_t>(codec)];
    const Format& entry = list.formats[static_cast<std::size_t>(format)];
    *choice = {list.version, entry.index, 0, 0, {}, list.name, entry.name, codec, format};
    return true;
}

bool CQVTMovieMasteringDialogWmvCustomProfile::DescribeSelection(WmaProfileChoice* choice)
{
    BuildProfileLists();
    int codec = presetCodec_;
    int format = presetFormat_;
    if (codec < 0 && !ReadStoredSelection(&codec, &format))
        return false;
    return Describe(codec, format, choice);
}

BOOL CQVTMovieMasteringDialogWmvCustomProfile::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    BuildProfileLists();
    int codec = presetCodec_;
    int format = presetFormat_;
    presetCodec_ = presetFormat_ = -1;
    if (codec < 0)
        ReadStoredSelection(&codec, &format);
    for (const Codec& entry : codecs_)
        SendDlgItemMessage(IDC_WMA_CODEC, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    SendDlgItemMessage(IDC_WMA_CODEC, CB_SETCURSEL, static_cast<WPARAM>(codec));
    FillFormatCombo(format);
    if (codecs_.empty())
        ShowMessageBox(this, IDS_IMPORT_NO_CODEC, 0, MB_OK | MB_ICONWARNING);
    return TRUE;
}

void CQVTMovieMasteringDialogWmvCustomProfile::FillFormatCombo(int position)
{
    SendDlgItemMessage(IDC_WMA_FORMAT, CB_RESETCONTENT);
    const int codec = static_cast<int>(SendDlgItemMessage(IDC_WMA_CODEC, CB_GETCURSEL));
    if (codec < 0 || codec >= static_cast<int>(codecs_.size()))
        return;
    for (const Format& entry : codecs_[static_cast<std::size_t>(codec)].formats)
        SendDlgItemMessage(IDC_WMA_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    SendDlgItemMessage(IDC_WMA_FORMAT, CB_SETCURSEL, static_cast<WPARAM>(position));
    // The language is a custom profile's: system profiles carry their own.
    if (CWnd* language = GetDlgItem(IDC_WMA_LANGUAGE))
        language->EnableWindow(FALSE);
}

void CQVTMovieMasteringDialogWmvCustomProfile::OnCodecChange()
{
    // Both system profile lists open on their seventh entry, the last when shorter.
    const int codec = static_cast<int>(SendDlgItemMessage(IDC_WMA_CODEC, CB_GETCURSEL));
    const int count =
        codec >= 0 && codec < static_cast<int>(codecs_.size()) ? static_cast<int>(codecs_[static_cast<std::size_t>(codec)].formats.size()) : 0;
    FillFormatCombo(count > 6 ? 6 : count - 1);
}

void CQVTMovieMasteringDialogWmvCustomProfile::ApplySelection(int codec, int format, bool save)
{
    WmaProfileChoice choice;
    if (!Describe(codec, format, &choice))
        return;
    presetCodec_ = codec;
    presetFormat_ = format;
    result_ = choice;
    if (!save)
        return;
    WriteIntSetting(kSection, "WmaProfileVer", static_cast<int>(choice.version), kSettingsFileName, TRUE);
    WriteStringSetting(kSection, "WmaProfileCodec", nullptr, kSettingsFileName, TRUE);
    WriteStringSetting(kSection, "WmaProfileFormat", nullptr, kSettingsFileName, TRUE);
    const std::string id = GuidText(codecs_[static_cast<std::size_t>(codec)].formats[static_cast<std::size_t>(format)].id);
    WriteStringSetting(kSection, "WmaProfileIndex", id.c_str(), kSettingsFileName, TRUE);
}

// OK stays refused until a codec and one of its formats are chosen.
void CQVTMovieMasteringDialogWmvCustomProfile::OnOK()
{
    WmaProfileChoice choice;
    if (!Describe(GetCodecIndex(), GetFormatIndex(), &choice))
        return;
    ApplySelection(GetCodecIndex(), GetFormatIndex(), true);
    EndDialog(IDOK);
}

void CQVTMovieMasteringDialogWmvCustomProfile::OnCancel()
{
    int codec = 0;
    int format = 0;
    if (ReadStoredSelection(&codec, &format))
        ApplySelection(codec, format, false);
    EndDialog(IDCANCEL);
}
