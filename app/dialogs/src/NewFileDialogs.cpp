#include "dialogs/NewFileDialogs.h"

#include "dialogs/ChangeFormatDialog.h"
#include "resource_editing_dialogs.h"
#include "resource_new_file_dialogs.h"
#include "shell/SettingsStore.h"
#include "shellui/OptionsAppAccess.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr struct {
    const char* text;
    std::uint32_t rate;
} kDsdRates[] = {{" 2.8M(DSD64)", 2822400}, {" 5.6M(DSD128)", 5644800}, {"11.2M(DSD256)", 11289600},
                 {" 3.07M", 3072000},       {" 6.14M", 6144000},        {"12.28M", 12288000}};

int DsdRatePosition(std::uint32_t rate)
{
    for (int i = 0; i < static_cast<int>(std::size(kDsdRates)); ++i)
        if (kDsdRates[i].rate == rate)
            return i;
    return 0;
}

constexpr char kSection[] = "Settings";

} // namespace

std::string NewFileFormatText(const NewFileFormat& format)
{
    char text[64];
    if (format.dsd == 1)
        std::snprintf(text, sizeof text, "DSD %uHz ", format.dsdRate);
    else
        std::snprintf(text, sizeof text, "%ubit %uHz %s", format.bits, format.rate,
                      format.channels == 1 ? "MONO" : "STEREO");
    return text;
}

NewFileFormat ReadNewFileFormat()
{
    NewFileFormat f;
    auto read = [](const char* key, int fallback) {
        return ReadIntSetting(kSection, key, fallback, kSettingsFileName, TRUE);
    };
    f.rate = static_cast<std::uint32_t>(read("NewFileSampleRate", 44100));
    f.bits = static_cast<std::uint16_t>(read("NewFileBitPerSample", 16));
    f.channels = static_cast<std::uint16_t>(read("NewFileChannel", 2));
    f.dsd = static_cast<std::uint32_t>(read("NewFileDSD", 0));
    f.dsdRate = static_cast<std::uint32_t>(read("NewFileDSDSampleRate", 2822400));
    return f;
}

void WriteNewFileFormat(const NewFileFormat& f)
{
    auto write = [](const char* key, std::uint32_t value) {
        WriteIntSetting(kSection, key, static_cast<int>(value), kSettingsFileName, TRUE);
    };
    write("NewFileSampleRate", f.rate);
    write("NewFileBitPerSample", f.bits);
    write("NewFileChannel", f.channels);
    write("NewFileDSD", f.dsd);
    write("NewFileDSDSampleRate", f.dsdRate);
}

BEGIN_MESSAGE_MAP(CQVTWaveNewWaveDialog, CQVTDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_NEWFILE_PCM, IDC_NEWFILE_DSD, &CQVTWaveNewWaveDialog::OnKindClicked)
END_MESSAGE_MAP()

CQVTWaveNewWaveDialog::CQVTWaveNewWaveDialog(CWnd* parent, NewFileFormat* format)
    : CQVTDialog(IDD_NEW_FILE_FORMAT, parent), format_(format)
{
}

BOOL CQVTWaveNewWaveDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    CheckRadioButton(IDC_FORMAT_8BIT, IDC_FORMAT_32BIT, format_->bits / 8 + IDC_FORMAT_8BIT - 1);
    CheckRadioButton(IDC_NEWFILE_PCM, IDC_NEWFILE_DSD, format_->dsd == 1 ? IDC_NEWFILE_DSD : IDC_NEWFILE_PCM);
    CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, format_->channels / 2 + IDC_FORMAT_MONO);
    for (int id : {IDC_FORMAT_24BIT, IDC_FORMAT_32BIT})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(TRUE);
    FillSampleRateList(this, IDC_FORMAT_RATE, format_->rate);
    SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_RESETCONTENT);
    for (const auto& entry : kDsdRates)
        SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text));
    SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_SETCURSEL, DsdRatePosition(format_->dsdRate));
    ApplyKindRule();
    return TRUE;
}

void CQVTWaveNewWaveDialog::OnKindClicked(UINT)
{
    ApplyKindRule();
}

void CQVTWaveNewWaveDialog::ApplyKindRule()
{
    const BOOL dsd = IsDlgButtonChecked(IDC_NEWFILE_DSD) ? TRUE : FALSE;
    for (int id = IDC_FORMAT_8BIT; id <= IDC_FORMAT_RATE; ++id)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!dsd);
    if (CWnd* w = GetDlgItem(IDC_NEWFILE_DSD_RATE))
        w->EnableWindow(dsd);
}

void CQVTWaveNewWaveDialog::OnOK()
{
    for (int id = IDC_FORMAT_8BIT; id <= IDC_FORMAT_32BIT; ++id)
        if (IsDlgButtonChecked(id)) {
            format_->bits = static_cast<std::uint16_t>((id - IDC_FORMAT_8BIT + 1) * 8);
            break;
        }
    format_->channels = IsDlgButtonChecked(IDC_FORMAT_STEREO) ? 2 : 1;
    format_->rate = SampleRateAt(static_cast<int>(SendDlgItemMessage(IDC_FORMAT_RATE, CB_GETCURSEL)));
    format_->dsd = IsDlgButtonChecked(IDC_NEWFILE_DSD) ? 1 : 0;
    const int position = static_cast<int>(SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_GETCURSEL));
    format_->dsdRate = kDsdRates[position >= 0 && position < static_cast<int>(std::size(kDsdRates)) ? position : 0].rate;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CQVTWaveNewWaveCheckDialog, CQVTDialog)
ON_BN_CLICKED(IDC_NEWFILE_CHANGE, &CQVTWaveNewWaveCheckDialog::OnChangeFormat)
ON_BN_CLICKED(IDC_NEWFILE_SAME_FORMAT, &CQVTWaveNewWaveCheckDialog::OnSameFormatClicked)
END_MESSAGE_MAP()

CQVTWaveNewWaveCheckDialog::CQVTWaveNewWaveCheckDialog(CWnd* parent, NewFileFormat* format)
    : CQVTDialog(IDD_NEW_FILE_CHECK, parent), format_(format)
{
}

BOOL CQVTWaveNewWaveCheckDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    ShowFormatText();
    return TRUE;
}

void CQVTWaveNewWaveCheckDialog::ShowFormatText()
{
    SetDlgItemText(IDC_NEWFILE_FORMAT_TEXT, NewFileFormatText(*format_).c_str());
}

void CQVTWaveNewWaveCheckDialog::OnChangeFormat()
{
    const NewFileFormat before = *format_;
    CQVTWaveNewWaveDialog dialog(this, format_);
    if (dialog.DoModal() == IDOK)
        ShowFormatText();
    else
        *format_ = before;
}

void CQVTWaveNewWaveCheckDialog::OnSameFormatClicked()
{
    if (IsDlgButtonChecked(IDC_NEWFILE_SAME_FORMAT))
        AfxMessageBox(IDS_NEWFILE_SKIP_NOTE, MB_OK | MB_ICONINFORMATION);
}

void CQVTWaveNewWaveCheckDialog::OnOK()
{
    // The box's state, not the focus, decides.
    const int skip = IsDlgButtonChecked(IDC_NEWFILE_SAME_FORMAT) ? 1 : 0;
    OptionsStartupSettings().NewFileSkip = skip;
    WriteIntSetting(kSection, "NewFileSkip", skip, kSettingsFileName, TRUE);
    EndDialog(IDOK);
}
