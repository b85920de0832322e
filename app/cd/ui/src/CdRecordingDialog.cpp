#include "cdui/CdRecordingDialog.h"

#include "cdmodel/CdTrackList.h"
#include "cdburn/CdBurnSession.h"
#include "resource_cd.h"
#include "shellui/FrameServices.h"

#include "winui/Session.h"
#include "winui/WinApp.h"
#include "winui/CString.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Speed {
    const char* text;
    int factor;
};
constexpr Speed kSpeeds[] = {{"x1", 1},   {"x2", 2},   {"x4", 4},   {"x6", 6},   {"x8", 8},
                             {"x10", 10}, {"x12", 12}, {"x16", 16}, {"x20", 20}, {"x24", 24},
                             {"x32", 32}, {"x40", 40}, {"x48", 48}, {"MAX Speed", 255}};

} // namespace

BEGIN_MESSAGE_MAP(CQVTCdrRecordingDlg, CQVTDialog)
ON_BN_CLICKED(IDC_CDREC_START, &CQVTCdrRecordingDlg::OnStart)
ON_BN_CLICKED(IDC_CDREC_PAUSE, &CQVTCdrRecordingDlg::OnPause)
ON_BN_CLICKED(IDC_CDREC_AUTO_EJECT, &CQVTCdrRecordingDlg::OnAutoEject)
ON_BN_CLICKED(IDC_CDREC_TEST_WRITE, &CQVTCdrRecordingDlg::OnTestWriting)
ON_CBN_SELCHANGE(IDC_CDREC_SPEED, &CQVTCdrRecordingDlg::OnSpeedChanged)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTCdrRecordingDlg::CQVTCdrRecordingDlg(CVxCDR* writer, CWnd* parent)
    : CQVTDialog(IDD_CD_RECORDING, parent), writer_(writer)
{
}

BOOL CQVTCdrRecordingDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    std::string caption;
    GetWindowText(caption);
    std::string title = caption + " - ";
    const int drive = writer_->GetCurrentCdrDrive();
    if (drive >= 0) {
        char name[64] = {};
        writer_->GetCdrDriveName(drive, name, sizeof name);
        title += name;
    }
    SetWindowText(title.c_str());
    if (!writer_->IsDiscReady()) {
        ShowMessageBox(this, IDS_CDREC_NOT_READY, 0, MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    auto* speed = static_cast<CComboBox*>(GetDlgItem(IDC_CDREC_SPEED));
    int selected = 0;
    for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i) {
        const int at = speed->AddString(kSpeeds[i].text);
        speed->SetItemData(at, static_cast<DWORD_PTR>(kSpeeds[i].factor));
        if (kSpeeds[i].factor == writer_->GetWriteSetting_Speed())
            selected = i;
    }
    speed->SetCurSel(selected);
    GetDlgItem(IDC_CDREC_GAPLESS)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_CDREC_TEST_WRITE)->ShowWindow(SW_SHOW);
    CheckDlgButton(IDC_CDREC_TEST_WRITE, writer_->GetWriteSetting_SimulationMode() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CDREC_AUTO_EJECT, writer_->GetWriteSetting_EjectTrayAfterBurn() ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(IDC_CDREC_PROGRESS, PBM_SETRANGE32, 0, 100);
    SetBurning(1);
    return TRUE;
}

void CQVTCdrRecordingDlg::SetStatusText(LPCSTR text)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_CDREC_STATUS, text);
}

void CQVTCdrRecordingDlg::SetProgressPercent(int percent)
{
    if (m_hWnd == nullptr)
        return;
    percent = std::clamp(percent, 0, 100);
    if (percent == shownPercent_)
        return;
    SendDlgItemMessage(IDC_CDREC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    char text[16];
    std::snprintf(text, sizeof text, "% 3d %%", percent);
    SetDlgItemText(IDC_CDREC_PERCENT, text);
    shownPercent_ = percent;
}

void CQVTCdrRecordingDlg::SetBurning(int idle)
{
    SetCdBurnInProgress(idle ? FALSE : TRUE);
    if (m_hWnd == nullptr)
        return;
    for (const int id : {IDC_CDREC_STATUS, IDC_CDREC_PERCENT, IDC_CDREC_PROGRESS, IDC_CDREC_PAUSE})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!idle);
    for (const int id : {IDC_CDREC_SPEED, IDC_CDREC_AUTO_EJECT, IDC_CDREC_TEST_WRITE, IDC_CDREC_START, IDCANCEL})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(idle);
}

void CQVTCdrRecordingDlg::OnSpeedChanged()
{
    auto* speed = static_cast<CComboBox*>(GetDlgItem(IDC_CDREC_SPEED));
    const int at = speed->GetCurSel();
    if (at >= 0)
        writer_->SetWriteSetting_Speed(static_cast<int>(speed->GetItemData(at)));
}

void CQVTCdrRecordingDlg::OnAutoEject()
{
    writer_->SetWriteSetting_EjectTrayAfterBurn(IsDlgButtonChecked(IDC_CDREC_AUTO_EJECT) == BST_CHECKED);
}

void CQVTCdrRecordingDlg::OnTestWriting()
{
    writer_->SetWriteSetting_SimulationMode(IsDlgButtonChecked(IDC_CDREC_TEST_WRITE) == BST_CHECKED);
}

int CQVTCdrRecordingDlg::CdBurnProgressCallback(int percent, VxCDR_CBFuncParam* record)
{
    if (record == nullptr || record->userData == nullptr)
        return 1;
    auto* dialog = static_cast<CQVTCdrRecordingDlg*>(record->userData);
    if (percent >= 0 && percent <= 100)
        dialog->SetProgressPercent(percent);
    dialog->SetStatusText(record->message);
    winui::PumpPendingMessages();
    if (dialog->cancelRequested_) {
        record->cancelled = 1;
        return 0;
    }
    return 1;
}

void CQVTCdrRecordingDlg::OnStart()
{
    OnSpeedChanged();
    OnAutoEject();
    OnTestWriting();
    SetBurning(0);
    started_ = 1;
    const CdTrackList& list = TheCdTrackList();
    if (list.Count() == 0) {
        ShowMessageBox(this, IDS_CDREC_EMPTY, 0, MB_OK | MB_ICONWARNING);
        SetBurning(1);
        EndDialog(IDCANCEL);
        return;
    }
    FillBurnTrackList(list, *writer_);
    if (!writer_->CanBurnCDText() && AfxMessageBox(IDS_CDREC_NO_CDTEXT_MODE, MB_YESNO | MB_ICONWARNING) != IDYES) {
        SetBurning(1);
        started_ = 0;
        return;
    }
    VxCDR_CBFuncParam record{};
    record.userData = this;
    writer_->SetProgressUpdateCBFunc(CdBurnProgressCallback, &record);
    const int ok = writer_->StartBurn(nullptr);
    writer_->SetProgressUpdateCBFunc(nullptr, nullptr);
    INT_PTR code = IDCANCEL;
    if (ok) {
        SetProgressPercent(100);
        ShowMessageBox(this, IDS_CDREC_COMPLETED, 0, MB_OK | MB_ICONINFORMATION);
        code = IDOK;
    } else {
        ShowMessageBox(this, cancelRequested_ ? IDS_CDREC_ABORTED : IDS_CDREC_FAILED, 0,
                       MB_OK | (cancelRequested_ ? MB_ICONINFORMATION : MB_ICONWARNING));
    }
    SetBurning(1);
    EndDialog(code);
}

void CQVTCdrRecordingDlg::OnPause()
{
    cancelRequested_ = 1;
    if (CWnd* pause = GetDlgItem(IDC_CDREC_PAUSE))
        pause->EnableWindow(FALSE);
    CString text;
    text.LoadString(IDS_CDW_CANCEL_BURN);
    SetStatusText(text.GetString());
}

void CQVTCdrRecordingDlg::OnDestroy()
{
    SetBurning(1);
    CQVTDialog::OnDestroy();
}
