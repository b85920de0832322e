#include "shellui/WavePortCapsDialog.h"

#include "shellui/WavePortSetting.h"

#include "playbackdevices/DeviceFormats.h"
#include "resource_devices.h"

BEGIN_MESSAGE_MAP(CQVTWavePortCapsDlg, CQVTDialog)
ON_BN_CLICKED(IDC_CAPS_PLAYBACK, &CQVTWavePortCapsDlg::OnDirectionChanged)
ON_BN_CLICKED(IDC_CAPS_RECORD, &CQVTWavePortCapsDlg::OnDirectionChanged)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTWavePortCapsDlg::CQVTWavePortCapsDlg(CWnd* parent) : CQVTDialog(IDD_WAVE_PORT_CAPS, parent) {}

BOOL CQVTWavePortCapsDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SetDeviceDialogMonitoring(FALSE);
    formats_.SubclassDlgItem(IDC_CAPS_FORMATS, this);
    CenterWindow();
    CheckRadioButton(IDC_CAPS_PLAYBACK, IDC_CAPS_RECORD, IDC_CAPS_PLAYBACK);
    FillList();
    return TRUE;
}

void CQVTWavePortCapsDlg::OnDirectionChanged()
{
    FillList();
}

void CQVTWavePortCapsDlg::FillList()
{
    CWaitCursor wait;
    formats_.ResetContent();
    const bool record = IsDlgButtonChecked(IDC_CAPS_RECORD) == BST_CHECKED;
    const DeviceFormatList list = ListDeviceFormats(record);
    SetDlgItemText(IDC_CAPS_DEVICE, list.name.c_str());
    for (const std::string& line : list.lines)
        formats_.AddString(line.c_str());
    if (list.errorId == IDS_ASIO_LOAD_FAILED) {
        CString text;
        text.Format(static_cast<UINT>(IDS_ASIO_LOAD_FAILED), list.name.c_str());
        AfxMessageBox(text.GetString(), MB_OK | MB_ICONEXCLAMATION);
    } else if (list.errorId != 0) {
        AfxMessageBox(static_cast<UINT>(list.errorId), MB_OK | MB_ICONEXCLAMATION);
    }
}

void CQVTWavePortCapsDlg::OnDestroy()
{
    SetDeviceDialogMonitoring(TRUE);
    CQVTDialog::OnDestroy();
}
