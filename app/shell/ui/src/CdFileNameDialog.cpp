#include "shellui/CdFileNameDialog.h"

#include "resource_options.h"

BEGIN_MESSAGE_MAP(CCDRippingSaveFilenameSettingDlg, CQVTDialog)
ON_BN_CLICKED(IDC_CDNAME_AUTOMATIC, &CCDRippingSaveFilenameSettingDlg::OnNameChoice)
ON_BN_CLICKED(IDC_CDNAME_INPUT, &CCDRippingSaveFilenameSettingDlg::OnNameChoice)
END_MESSAGE_MAP()

CCDRippingSaveFilenameSettingDlg::CCDRippingSaveFilenameSettingDlg(CWnd* pParent)
    : CQVTDialog(IDD_CD_FILENAME, pParent)
{
}

BOOL CCDRippingSaveFilenameSettingDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    CheckRadioButton(IDC_CDNAME_AUTOMATIC, IDC_CDNAME_INPUT, m_nNameChoice == 1 ? IDC_CDNAME_INPUT : IDC_CDNAME_AUTOMATIC);
    CheckDlgButton(IDC_CDNAME_TRACK_NO, m_bAddTrackNumber ? BST_CHECKED : BST_UNCHECKED);
    OnNameChoice();
    return TRUE;
}

void CCDRippingSaveFilenameSettingDlg::ReadControls()
{
    m_nNameChoice = IsDlgButtonChecked(IDC_CDNAME_INPUT) == BST_CHECKED ? 1 : 0;
    m_bAddTrackNumber = IsDlgButtonChecked(IDC_CDNAME_TRACK_NO) == BST_CHECKED;
}

void CCDRippingSaveFilenameSettingDlg::OnNameChoice()
{
    ReadControls();
    GetDlgItem(IDC_CDNAME_TRACK_NO)->EnableWindow(m_nNameChoice == 0);
}

void CCDRippingSaveFilenameSettingDlg::OnOK()
{
    ReadControls();
    CQVTDialog::OnOK();
}
