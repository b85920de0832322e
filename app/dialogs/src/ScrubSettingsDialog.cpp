#include "dialogs/ScrubSettingsDialog.h"

#include "resource_editing_dialogs.h"
#include "shell/SettingsStore.h"

#include <cstdio>

int GetScrubPlayTime()
{
    return ReadIntSetting("Settings", "WaveScrabPlayTime", 2000, kSettingsFileName, TRUE);
}

void SetScrubPlayTime(int milliseconds)
{
    WriteIntSetting("Settings", "WaveScrabPlayTime", milliseconds, kSettingsFileName, TRUE);
}

CQVTScrabPlaySettingDialog::CQVTScrabPlaySettingDialog(CWnd* parent, int* milliseconds)
    : CQVTDialog(IDD_SCRUB_SETTINGS, parent), milliseconds_(milliseconds)
{
}

BOOL CQVTScrabPlaySettingDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_SCRUB_TIME, EM_LIMITTEXT, 4);
    char text[16];
    std::snprintf(text, sizeof text, "%4d", *milliseconds_);
    SetDlgItemText(IDC_SCRUB_TIME, text);
    SendDlgItemMessage(IDC_SCRUB_TIME_SPIN, UDM_SETRANGE32, 1, 3000);
    SendDlgItemMessage(IDC_SCRUB_TIME_SPIN, UDM_SETPOS32, 0, *milliseconds_);
    return TRUE;
}

void CQVTScrabPlaySettingDialog::OnOK()
{
    BOOL error = FALSE;
    const int value = static_cast<int>(SendDlgItemMessage(IDC_SCRUB_TIME_SPIN, UDM_GETPOS32, 0,
                                                          reinterpret_cast<LPARAM>(&error)));
    // A text the spin cannot take counts as too long; 0 is outside its range too.
    if (error || value < 1 || value > 3000) {
        AfxMessageBox(IDS_SCRUB_RANGE, MB_OK | MB_ICONWARNING);
        return;
    }
    *milliseconds_ = value;
    EndDialog(IDOK);
}
