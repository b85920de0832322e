#include "shellui/AutoStopDialog.h"

#include "shellui/OptionsMessages.h"

#include "resource_options.h"

#include <string>

DWORD RecordAutoStopTime = 0;

CQVTRecAutoStopSettingDlg::CQVTRecAutoStopSettingDlg() : CQVTDialog(IDD_REC_AUTOSTOP, nullptr) {}

BOOL CQVTRecAutoStopSettingDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_AUTOSTOP_MINUTES, EM_LIMITTEXT, 5);
    SendDlgItemMessage(IDC_AUTOSTOP_SECONDS, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_AUTOSTOP_MINUTES_SPIN, UDM_SETRANGE32, 0, kAutoStopMaxMinutes);
    SendDlgItemMessage(IDC_AUTOSTOP_SECONDS_SPIN, UDM_SETRANGE32, 0, 59);
    if (CWnd* enable = GetDlgItem(IDC_AUTOSTOP_ENABLE))
        enable->ShowWindow(SW_HIDE);
    const DWORD seconds = RecordAutoStopTime / 1000;
    SetDlgItemInt(IDC_AUTOSTOP_MINUTES, seconds / 60, FALSE);
    SetDlgItemInt(IDC_AUTOSTOP_SECONDS, seconds % 60, FALSE);
    return TRUE;
}

void CQVTRecAutoStopSettingDlg::OnOK()
{
    for (int id : {IDC_AUTOSTOP_MINUTES, IDC_AUTOSTOP_SECONDS})
        if (GetDlgItem(id)->GetWindowTextLength() == 0)
            SetDlgItemText(id, "0");
    // Read as unsigned: a negative entry is out of range too.
    const UINT minutes = GetDlgItemInt(IDC_AUTOSTOP_MINUTES, nullptr, TRUE);
    const UINT seconds = GetDlgItemInt(IDC_AUTOSTOP_SECONDS, nullptr, TRUE);
    if (minutes > static_cast<UINT>(kAutoStopMaxMinutes)) {
        OptionsMessageText(FormatStringId(IDS_AUTOSTOP_MINUTES_RANGE, std::to_string(kAutoStopMaxMinutes)),
                           MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (seconds > 59) {
        OptionsMessage(IDS_AUTOSTOP_SECONDS_RANGE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    RecordAutoStopTime = (minutes * 60 + seconds) * 1000;
    CQVTDialog::OnOK();
}
