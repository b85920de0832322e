#include "shellui/CdrSettingPage.h"

#include "resource_options.h"
#include "shell/SettingsStore.h"

BEGIN_MESSAGE_MAP(CQVTCdrSettingDlg, CQVTPropertyPage)
ON_EN_CHANGE(IDC_CDR_PREGAP, &CQVTCdrSettingDlg::OnChanged)
ON_BN_CLICKED(IDC_CDR_BURN_PROOF, &CQVTCdrSettingDlg::OnChanged)
END_MESSAGE_MAP()

CQVTCdrSettingDlg::CQVTCdrSettingDlg() : CQVTPropertyPage(IDD_CDR_SETTINGS) {}

BOOL CQVTCdrSettingDlg::OnInitDialog()
{
    CQVTPropertyPage::OnInitDialog();
    SendDlgItemMessage(IDC_CDR_PREGAP, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_CDR_PREGAP_SPIN, UDM_SETRANGE32, 0, 60);
    CheckRadioButton(IDC_CDR_ENGINE_PLAYER, IDC_CDR_ENGINE_SPTI, IDC_CDR_ENGINE_SPTI);
    const int preGapMs = ReadIntSetting("CDRSettings", "DefaultPreGap", 2000, kSettingsFileName, TRUE);
    SetDlgItemInt(IDC_CDR_PREGAP, static_cast<UINT>(preGapMs / 1000), FALSE);
    const int burnProof = ReadIntSetting("CDRSettings", "DefaultBURNProof", 0, kSettingsFileName, TRUE);
    CheckDlgButton(IDC_CDR_BURN_PROOF, burnProof ? BST_CHECKED : BST_UNCHECKED);
    SetModified(FALSE);
    return TRUE;
}

void CQVTCdrSettingDlg::OnChanged()
{
    SetModified(TRUE);
}

BOOL CQVTCdrSettingDlg::OnKillActive()
{
    std::string text;
    GetDlgItemText(IDC_CDR_PREGAP, text);
    if (text.empty())
        SetDlgItemText(IDC_CDR_PREGAP, "0");
    return CQVTPropertyPage::OnKillActive();
}

BOOL CQVTCdrSettingDlg::OnApply()
{
    BOOL read = FALSE;
    const UINT seconds = GetDlgItemInt(IDC_CDR_PREGAP, &read, FALSE);
    if (!read || seconds > 60) {
        ShowMessageBox(this, IDS_CDR_PREGAP_RANGE, 0, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    WriteIntSetting("CDRSettings", "DefaultPreGap", static_cast<int>(seconds) * 1000, kSettingsFileName, TRUE);
    WriteIntSetting("CDRSettings", "DefaultBURNProof", IsDlgButtonChecked(IDC_CDR_BURN_PROOF) == BST_CHECKED ? 1 : 0,
                    kSettingsFileName, TRUE);
    WriteIntSetting("CDRSettings", "BurnCD_EngineMode", 1, kSettingsFileName, TRUE);
    return CQVTPropertyPage::OnApply();
}
