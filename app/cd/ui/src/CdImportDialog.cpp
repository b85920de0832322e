#include "cdui/CdImportDialog.h"

#include "resource_cd.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/FrameServices.h"

#include "winui/CString.h"
#include "winui/Session.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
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
    reader_.SetCdrDrive(0);
    CRect area;
    GetDlgItem(IDC_CDIMP_LIST_AREA)->GetWindowRect(&area);
    ScreenToClient(&area);
    list_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                 area, this, IDC_CDIMP_LIST);
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list_.InsertColumn(0, Text(IDS_CDIMP_COL_TRACK).c_str(), LVCFMT_LEFT, 75);
    list_.InsertColumn(1, Text(IDS_CDIMP_COL_NAME).c_str(), LVCFMT_LEFT, 320);
    list_.InsertColumn(2, Text(IDS_CDIMP_COL_TIME).c_str(), LVCFMT_RIGHT, 55);
    SendDlgItemMessage(IDC_CDIMP_PROGRESS, PBM_SETRANGE32, 0, 100);
    CheckDlgButton(IDC_CDIMP_ADD_NUMBER,
                   ReadIntSetting("CDRSettings", "SaveFileNameAddTrackNo", 1, kSettingsFileName, TRUE) ? BST_CHECKED
                                                                                                         : BST_UNCHECKED);
    SetDlgItemText(IDC_CDIMP_FOLDER, DefaultCdRipFolder().c_str());
    SetRipping(false);
    RefreshDisc();
    return TRUE;
}

bool CWMPRippingDialog::RefreshDisc()
{
    list_.DeleteAllItems();
    text_ = DiscText{};
    if (reader_.ReadAudioDiscTable(1) != 1) {
        SetDlgItemText(IDC_CDIMP_TITLE, "");
        SetDlgItemText(IDC_CDIMP_ARTIST, "");
        return false;
    }
    const int count = reader_.TrackList().GetItemCount();
    text_ = ReadDiscText(reader_, count);
    SetDlgItemText(IDC_CDIMP_TITLE, text_.albumTitle.empty() ? Text(IDS_CDIMP_NO_ALBUM).c_str() : text_.albumTitle.c_str());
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
    return true;
}

void CWMPRippingDialog::SetRipping(bool on)
{
    SetCdRipInProgress(on ? TRUE : FALSE);
    if (m_hWnd == nullptr)
        return;
    for (const int id : {IDC_CDIMP_START, IDC_CDIMP_SELECT_ALL, IDC_CDIMP_UPDATE, IDC_CDIMP_EJECT, IDCANCEL,
                         IDC_CDIMP_FOLDER, IDC_CDIMP_ADD_NUMBER})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!on);
    if (CWnd* w = GetDlgItem(IDC_CDIMP_PAUSE))
        w->EnableWindow(on);
}

int CWMPRippingDialog::RipProgress(int percent, VxCDR_CBFuncParam* record)
{
    auto* dialog = static_cast<CWMPRippingDialog*>(record->userData);
    if (dialog == nullptr)
        return 1;
    if (percent >= 0 && percent <= 100) {
        dialog->SendDlgItemMessage(IDC_CDIMP_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", percent);
        dialog->SetDlgItemText(IDC_CDIMP_PERCENT, text);
    }
    dialog->SetDlgItemText(IDC_CDIMP_STATUS, record->message);
    winui::PumpPendingMessages();
    if (dialog->cancelRequested_) {
        record->cancelled = 1;
        return 0;
    }
    return 1;
}

int CWMPRippingDialog::StartRip()
{
    RipRequest request;
    std::string folder;
    GetDlgItemText(IDC_CDIMP_FOLDER, folder);
    request.baseFolder = folder;
    request.addTrackNumber = IsDlgButtonChecked(IDC_CDIMP_ADD_NUMBER) == BST_CHECKED;
    for (int row = list_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list_.GetNextItem(row, LVNI_SELECTED))
        request.tracks.push_back(row);
    if (request.tracks.empty()) {
        ShowMessageBox(this, IDS_CDIMP_NONE_SELECTED, 0, MB_OK | MB_ICONWARNING);
        return 0;
    }
    cancelRequested_ = false;
    SetRipping(true);
    lastRip_ = RipDisc(reader_, text_, request, RipProgress, this);
    SetRipping(false);
    WriteStringSetting("CDRSettings", "DefaultSaveFolder", folder.c_str(), kSettingsFileName, TRUE);
    WriteIntSetting("CDRSettings", "SaveFileNameAddTrackNo", request.addTrackNumber ? 1 : 0, kSettingsFileName, TRUE);
    if (lastRip_.ok && !lastRip_.cancelled)
        ShowMessageBox(this, IDS_CDIMP_DONE, 0, MB_OK | MB_ICONINFORMATION);
    else if (lastRip_.cancelled)
        ShowMessageBox(this, IDS_CDIMP_CANCELLED, 0, MB_OK | MB_ICONINFORMATION);
    else
        ShowMessageBox(this, (Text(IDS_CDIMP_FAILED) + "\n\n" + lastRip_.failure).c_str(), 0, MB_OK | MB_ICONWARNING);
    return lastRip_.ok && !lastRip_.cancelled ? 1 : 0;
}

void CWMPRippingDialog::OnStart()
{
    StartRip();
}

void CWMPRippingDialog::OnPause()
{
    cancelRequested_ = true;
}

void CWMPRippingDialog::OnSelectAll()
{
    for (int row = 0; row < list_.GetItemCount(); ++row)
        list_.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CWMPRippingDialog::OnUpdateList()
{
    RefreshDisc();
}

void CWMPRippingDialog::OnEject()
{
    reader_.EjectTray_Toggle();
}

void CWMPRippingDialog::OnDestroy()
{
    SetRipping(false);
    CQVTDialog::OnDestroy();
}
