#include "cdui/CdSelectDriveDialog.h"

#include "resource_cd.h"
#include "shell/SettingsStore.h"

#include "winui/CString.h"
#include "winui/Controls.h"

namespace {

const char* UseKey(int forSource)
{
    return forSource ? "UseDefaultSourceDrive" : "UseDefaultRecDrive";
}

const char* NameKey(int forSource)
{
    return forSource ? "DefaultSrcDriveName" : "DefaultRecDriveName";
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTCdrSelectDrvDlg, CQVTDialog)
ON_BN_CLICKED(IDC_CDSEL_SELECT, &CQVTCdrSelectDrvDlg::OnSelect)
END_MESSAGE_MAP()

CQVTCdrSelectDrvDlg::CQVTCdrSelectDrvDlg(int forSource, CWnd* parent)
    : CQVTDialog(IDD_CD_SELECT_DRIVE, parent), forSource_(forSource)
{
    useSameDrive = ReadIntSetting("CDRSettings", UseKey(forSource), 0, kSettingsFileName, TRUE) != 0 ? 1 : 0;
}

BOOL CQVTCdrSelectDrvDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    if (driveIndices.size() != driveNames.size()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CDSEL_DRIVES));
    for (std::size_t i = 0; i < driveNames.size(); ++i) {
        const int item = box->AddString(driveNames[i].c_str());
        box->SetItemData(item, driveIndices[i]);
    }
    box->SetCurSel(0);
    CString caption;
    caption.LoadString(forSource_ ? IDS_CDSEL_SOURCE_CAPTION : IDS_CDSEL_RECORDER_CAPTION);
    SetWindowText(caption.GetString());
    CheckDlgButton(IDC_CDSEL_SAME_DRIVE, useSameDrive ? BST_CHECKED : BST_UNCHECKED);
    if (hideSameDriveBox)
        GetDlgItem(IDC_CDSEL_SAME_DRIVE)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CQVTCdrSelectDrvDlg::OnSelect()
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CDSEL_DRIVES));
    useSameDrive = IsDlgButtonChecked(IDC_CDSEL_SAME_DRIVE) == BST_CHECKED ? 1 : 0;
    if (const int item = box->GetCurSel(); item >= 0) {
        chosenIndex = static_cast<int>(box->GetItemData(item));
        box->GetLBText(item, chosenName);
    }
    if (useSameDrive) {
        WriteIntSetting("CDRSettings", UseKey(forSource_), 1, kSettingsFileName, TRUE);
        WriteStringSetting("CDRSettings", NameKey(forSource_), chosenName.c_str(), kSettingsFileName, TRUE);
    } else {
        WriteIntSetting("CDRSettings", UseKey(forSource_), 0, kSettingsFileName, TRUE);
        WriteStringSetting("CDRSettings", NameKey(forSource_), nullptr, kSettingsFileName, TRUE);
    }
    EndDialog(IDC_CDSEL_SELECT);
}
