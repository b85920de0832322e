#include "cdui/CdImportDialog.h"

#include "resource_cd.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/FrameServices.h"

#include "winui/Resources.h"
#include "winui/Controls.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

struct ReadSpeed {
    const char* text;
    int factor;
};
constexpr ReadSpeed kReadSpeeds[] = {{"x1", 1}, {"x4", 4}, {"x8", 8}, {"x32", 32}, {"MAX Speed", 255}};

// "Track_" and the local minute, the name offered when the user names the file.
std::string TimedFileName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::snprintf(name, sizeof name, "Track_%d%02d%02d%02d%02d.wav", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return name;
}

} // namespace

std::string DefaultCdRipFolder()
{
    char folder[1024] = {};
    ReadStringSetting("CDRSettings", "DefaultSaveFolder", "", folder, sizeof folder, kSettingsFileName, TRUE);
    if (folder[0] != '\0')
        return folder;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "/tmp") + "/Music";
}

BEGIN_MESSAGE_MAP(CWMPRippingDialog, CQVTDialog)
ON_BN_CLICKED(IDC_CDIMP_START, &CWMPRippingDialog::OnStart)
ON_BN_CLICKED(IDC_CDIMP_PAUSE, &CWMPRippingDialog::OnPause)
ON_BN_CLICKED(IDC_CDIMP_SELECT_ALL, &CWMPRippingDialog::OnSelectAll)
ON_BN_CLICKED(IDC_CDIMP_UPDATE, &CWMPRippingDialog::OnUpdateList)
ON_BN_CLICKED(IDC_CDIMP_EJECT, &CWMPRippingDialog::OnEject)
ON_BN_CLICKED(IDC_CDIMP_NAME_SETTINGS, &CWMPRippingDialog::OnNameSettings)
ON_BN_CLICKED(IDC_CDIMP_OPEN_FOLDER, &CWMPRippingDialog::OnOpenFolder)
ON_BN_CLICKED(IDC_CDIMP_BROWSE, &CWMPRippingDialog::OnBrowse)
ON_CBN_SELCHANGE(IDC_CDIMP_DRIVE, &CWMPRippingDialog::OnDriveChanged)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

INT_PTR RunCdImportDialog(CWnd* parent)
{
    return CWMPRippingDialog(parent).DoModal();
}

CWMPRippingDialog::CWMPRippingDialog(CWnd* parent) : CQVTDialog(IDD_CD_IMPORT, parent)
{
    const std::string settings = UserSettingsFolder() + "/" + kSettingsFileName;
    reader_.SetPrivateProfile_FilePath(settings.c_str(), 0);
    readerReady_ = reader_.Initialize() == 1;
}

BOOL CWMPRippingDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    if (!readerReady_) {
        ShowMessageBox(this, IDS_CDIMP_INIT_FAILED, 0, MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (reader_.GetCdrDriveCount() <= 0) {
        ShowMessageBox(this, IDS_CDIMP_NO_DRIVE, 0, MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!AddDrives()) {
        ShowMessageBox(this, IDS_CD_NO_DRIVE, 0, MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    auto* drives = static_cast<CComboBox*>(GetDlgItem(IDC_CDIMP_DRIVE));
    int drive = reader_.GetGeneralSetting_DriveNo();
    if (drive < 0 || drive >= drives->GetCount())
        drive = 0;
    drives->SetCurSel(drive);
    SelectDriveItem(drive);
    FillSpeeds();

    CRect area;
    GetDlgItem(IDC_CDIMP_LIST_AREA)->GetWindowRect(&area);
    ScreenToClient(&area);
    list_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                 area, this, IDC_CDIMP_LIST);
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list_.InsertColumn(0, winui::LoadResourceString(IDS_CDIMP_COL_TRACK).c_str(), LVCFMT_LEFT, 75);
    list_.InsertColumn(1, winui::LoadResourceString(IDS_CDIMP_COL_NAME).c_str(), LVCFMT_LEFT, 320);
    list_.InsertColumn(2, winui::LoadResourceString(IDS_CDIMP_COL_TIME).c_str(), LVCFMT_RIGHT, 55);
    SendDlgItemMessage(IDC_CDIMP_PROGRESS, PBM_SETRANGE32, 0, 100);

    saveFolder_ = DefaultCdRipFolder();
    defaultSaveFolder_ = saveFolder_;
    saveFileName_ = TimedFileName();
    nameFromCdInfo_ = ReadIntSetting("CDRSettings", "SaveFileNameCDDB", 1, kSettingsFileName, TRUE) != 0;
    addTrackNumber_ = ReadIntSetting("CDRSettings", "SaveFileNameAddTrackNo", 1, kSettingsFileName, TRUE) != 0;
    UpdateSaveFolderDisplay();
    SetRipping(false);
    RefreshDisc();
    SetRefresh(true);
    return TRUE;
}

bool CWMPRippingDialog::AddDrives()
{
    auto* drives = static_cast<CComboBox*>(GetDlgItem(IDC_CDIMP_DRIVE));
    const int count = reader_.GetCdrDriveCount();
    for (int i = 0; i < count; ++i) {
        char name[48] = {};
        if (reader_.GetCdrDriveName(i, name, sizeof name) != 1)
            continue;
        drives->SetItemData(drives->AddString(name), static_cast<DWORD_PTR>(i));
    }
    return drives->GetCount() > 0;
}

void CWMPRippingDialog::FillSpeeds()
{
    auto* speeds = static_cast<CComboBox*>(GetDlgItem(IDC_CDIMP_SPEED));
    int selected = 0;
    for (int i = 0; i < static_cast<int>(std::size(kReadSpeeds)); ++i) {
        speeds->SetItemData(speeds->AddString(kReadSpeeds[i].text), static_cast<DWORD_PTR>(kReadSpeeds[i].factor));
        if (kReadSpeeds[i].factor == reader_.GetReadSetting_Speed())
            selected = i;
    }
    speeds->SetCurSel(selected);
}

int CWMPRippingDialog::ChosenSpeed()
{
    auto* speeds = static_cast<CComboBox*>(GetDlgItem(IDC_CDIMP_SPEED));
    const int at = speeds->GetCurSel();
    return at >= 0 ? static_cast<int>(speeds->GetItemData(at)) : kReadSpeeds[0].factor;
}

void CWMPRippingDialog::SelectDriveItem(int position)
{
    if (position == selectedDriveItem_ || position < 0)
        return;
    selectedDriveItem_ = position;
    auto* drives = static_cast<CComboBox*>(GetDlgItem(IDC_CDIMP_DRIVE));
    reader_.SetCdrDrive(static_cast<int>(drives->GetItemData(position)));
}

void CWMPRippingDialog::OnDriveChanged()
{
    SelectDriveItem(static_cast<CComboBox*>(GetDlgItem(IDC_CDIMP_DRIVE))->GetCurSel());
    // Another drive's disc is another list.
    lastTrackCount_ = 0;
    RefreshDisc();
}

void CWMPRippingDialog::SetRefresh(bool on)
{
    refreshOn_ = on;
    if (on)
        SetTimer(kRefreshTimer, kRefreshMs);
    else
        KillTimer(kRefreshTimer);
}

void CWMPRippingDialog::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimer && refreshOn_)
        RefreshDisc();
    else
        CQVTDialog::OnTimer(id);
}

bool CWMPRippingDialog::RefreshDisc()
{
    const int count = reader_.ReadAudioDiscTable(1) == 1 ? reader_.TrackList().GetItemCount() : 0;
    const bool changed = count > lastTrackCount_ || (count == 0 && lastTrackCount_ != 0);
    lastTrackCount_ = count;
    if (changed) {
        list_.DeleteAllItems();
        text_ = DiscText{};
        SetDlgItemText(IDC_CDIMP_TITLE, "");
        SetDlgItemText(IDC_CDIMP_ARTIST, "");
    }
    if (changed && count > 0) {
        text_ = ReadDiscText(reader_, count);
        SetDlgItemText(IDC_CDIMP_TITLE,
                       text_.albumTitle.empty() ? winui::LoadResourceString(IDS_CDIMP_NO_ALBUM).c_str() : text_.albumTitle.c_str());
        SetDlgItemText(IDC_CDIMP_ARTIST, text_.albumArtist.c_str());
        for (int t = 0; t < count; ++t) {
            CVxCDR_AudioTrack track;
            reader_.TrackList().GetItem(t, &track);
            unsigned char m = 0, s = 0, f = 0;
            track.GetTrackLength(m, s, f);
            char number[16], time[16];
            std::snprintf(number, sizeof number, "%02d", t + 1);
            std::snprintf(time, sizeof time, "%d:%02d", m, s);
            const std::string& title = text_.titles[static_cast<std::size_t>(t)];
            list_.InsertItem(t, number);
            list_.SetItemText(t, 1, title.empty() ? track.AudioFilePath() : title.c_str());
            list_.SetItemText(t, 2, time);
            list_.SetItemState(t, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    if (changed) {
        ResetRipProgress();
        discHasTracks_ = count > 0;
        SetRipping(false);
    }
    reader_.SetCurrentTrayState(count == 0 ? 1 : 0);
    return count > 0;
}

void CWMPRippingDialog::SetRipping(bool on)
{
    SetCdRipInProgress(on ? TRUE : FALSE);
    if (m_hWnd == nullptr)
        return;
    for (const int id : {IDC_CDIMP_SELECT_ALL, IDC_CDIMP_UPDATE, IDC_CDIMP_EJECT, IDCANCEL, IDC_CDIMP_DRIVE,
                         IDC_CDIMP_LIST, IDC_CDIMP_BROWSE, IDC_CDIMP_SPEED, IDC_CDIMP_NAME_SETTINGS})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!on);
    if (CWnd* w = GetDlgItem(IDC_CDIMP_START))
        w->EnableWindow(!on && discHasTracks_);
    if (CWnd* w = GetDlgItem(IDC_CDIMP_PAUSE))
        w->EnableWindow(on);
}

void CWMPRippingDialog::ResetRipProgress()
{
    SetDlgItemText(IDC_CDIMP_STATUS, "");
    SendDlgItemMessage(IDC_CDIMP_PROGRESS, PBM_SETPOS, 0, 0);
    SetDlgItemText(IDC_CDIMP_PERCENT, "0%");
}

void CWMPRippingDialog::OnSelectAll()
{
    for (int row = 0; row < list_.GetItemCount(); ++row)
        list_.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CWMPRippingDialog::OnUpdateList()
{
    lastTrackCount_ = 0;
    RefreshDisc();
}

void CWMPRippingDialog::OnEject()
{
    reader_.EjectTray_Toggle();
}

void CWMPRippingDialog::OnDestroy()
{
    SetRefresh(false);
    SetRipping(false);
    if (readerReady_ && selectedDriveItem_ >= 0) {
        reader_.SetReadSetting_Speed(ChosenSpeed());
        reader_.SetGeneralSetting_DriveNo(selectedDriveItem_);
        WriteIntSetting("CDRSettings", "SaveFileNameCDDB", nameFromCdInfo_ ? 1 : 0, kSettingsFileName, TRUE);
        WriteIntSetting("CDRSettings", "SaveFileNameAddTrackNo", addTrackNumber_ ? 1 : 0, kSettingsFileName, TRUE);
        WriteStringSetting("CDRSettings", "DefaultSaveFolder", defaultSaveFolder_.c_str(), kSettingsFileName, TRUE);
    }
    CQVTDialog::OnDestroy();
}
