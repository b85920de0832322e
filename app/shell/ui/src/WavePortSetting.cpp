#include "shellui/WavePortSetting.h"

#include "shellui/AppObject.h"
#include "shellui/AsioSettingDialog.h"
#include "shellui/MainFrame.h"

#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_devices.h"
#include "win32/mmeapi.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr int kMaxDrivers = 32;

DeviceBufferSettingsRunner g_bufferSettings = nullptr;

} // namespace

void SetDeviceBufferSettingsRunner(DeviceBufferSettingsRunner runner)
{
    g_bufferSettings = runner;
}

void SetDeviceDialogMonitoring(BOOL on)
{
    if (CWaveOperationController* controller = AppAudioController())
        controller->SetMonitoring(on, 0, 0);
}

BEGIN_MESSAGE_MAP(CQVTWavePortSetting, CQVTDialog)
ON_CBN_SELCHANGE(IDC_PORT_OUTPUT, &CQVTWavePortSetting::OnOutputChanged)
ON_CBN_SELCHANGE(IDC_PORT_INPUT, &CQVTWavePortSetting::OnInputChanged)
ON_BN_CLICKED(IDC_PORT_ADVANCED, &CQVTWavePortSetting::OnAdvanced)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVTWavePortSetting::CQVTWavePortSetting(CWnd* parent) : CQVTDialog(IDD_WAVE_PORT_SETTING, parent) {}

void CQVTWavePortSetting::FillList(CComboBox& list, std::vector<std::string>& names, bool output)
{
    names.clear();
    const UINT count = output ? waveOutGetNumDevs() : waveInGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        if (output) {
            WAVEOUTCAPSA caps{};
            if (waveOutGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR)
                names.push_back(caps.szPname);
        } else {
            WAVEINCAPSA caps{};
            if (waveInGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR)
                names.push_back(caps.szPname);
        }
    }
    char drivers[kMaxDrivers][32] = {};
    const int found = GetAsioDriverNames(drivers, kMaxDrivers);
    for (int i = 0; i < found; ++i)
        names.push_back(std::string(drivers[i]) + kAsioDeviceSuffix);
    names.push_back(NoDeviceText());
    list.ResetContent();
    for (const std::string& name : names)
        list.AddString(name.c_str());
    char chosen[100] = {};
    if (output)
        GetOutputDeviceName(chosen, sizeof chosen);
    else
        GetInputDeviceName(chosen, sizeof chosen);
    int selection = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (::strcasecmp(names[i].c_str(), chosen) == 0) {
            selection = static_cast<int>(i);
            break;
        }
    list.SetCurSel(selection);
}

BOOL CQVTWavePortSetting::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SetDeviceDialogMonitoring(FALSE);
    testedDriver_.clear();
    asio_ = false;
    CloseAsioDriver();
    output_.SubclassDlgItem(IDC_PORT_OUTPUT, this);
    input_.SubclassDlgItem(IDC_PORT_INPUT, this);
    FillList(output_, outputNames_, true);
    FillList(input_, inputNames_, false);
    if (CWnd* advanced = GetDlgItem(IDC_PORT_ADVANCED))
        advanced->EnableWindow(g_bufferSettings != nullptr);
    FollowSelection(true);
    return TRUE;
}

std::string CQVTWavePortSetting::Selected(const CComboBox& list, const std::vector<std::string>& names) const
{
    const int at = list.GetCurSel();
    return at >= 0 && at < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(at)] : std::string();
}

void CQVTWavePortSetting::FollowSelection(bool outputChanged)
{
    CComboBox& changed = outputChanged ? output_ : input_;
    CComboBox& other = outputChanged ? input_ : output_;
    const std::vector<std::string>& changedNames = outputChanged ? outputNames_ : inputNames_;
    const std::vector<std::string>& otherNames = outputChanged ? inputNames_ : outputNames_;
    asio_ = IsAsioDeviceName(Selected(changed, changedNames));
    const int paired = PairedDeviceSelection(changedNames, changed.GetCurSel(), otherNames, other.GetCurSel());
    if (paired >= 0 && paired != other.GetCurSel())
        other.SetCurSel(paired);
    TestSelectedAsioDriver();
}

void CQVTWavePortSetting::OnOutputChanged()
{
    FollowSelection(true);
}

void CQVTWavePortSetting::OnInputChanged()
{
    FollowSelection(false);
}

// With a driver selected, it is the one loaded for the test, whose latency the dialog shows.
void CQVTWavePortSetting::OnAdvanced()
{
    if (g_bufferSettings)
        g_bufferSettings(this, asio_ ? TRUE : FALSE);
}

void CQVTWavePortSetting::TestSelectedAsioDriver()
{
    if (!asio_) {
        if (!testedDriver_.empty()) {
            CloseAsioDriver();
            testedDriver_.clear();
        }
        return;
    }
    std::string name = Selected(output_, outputNames_);
    name.resize(name.size() - std::strlen(kAsioDeviceSuffix));
    if (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    if (::strcasecmp(name.c_str(), testedDriver_.c_str()) == 0)
        return;
    if (LoadAsioDriverForTest(name)) {
        testedDriver_ = name;
        return;
    }
    asio_ = false;
    CString text;
    text.Format(static_cast<UINT>(IDS_ASIO_LOAD_FAILED), name.c_str());
    AfxMessageBox(text.GetString(), MB_OK | MB_ICONEXCLAMATION);
}

void CQVTWavePortSetting::OnOK()
{
    // A driver's pairs and clock are chosen before the choice is kept.
    if (asio_ && CQVTASIOSettingDialog(this).DoModal() != IDOK)
        return;
    char current[100] = {};
    const std::string output = Selected(output_, outputNames_);
    GetOutputDeviceName(current, sizeof current);
    if (output != current)
        WriteDeviceNameSetting(kOutputDeviceKey, output.c_str());
    const std::string input = Selected(input_, inputNames_);
    GetInputDeviceName(current, sizeof current);
    if (input != current)
        WriteDeviceNameSetting(kInputDeviceKey, input.c_str());
    UpdateMainFrameTitle();
    CQVTDialog::OnOK();
}

void CQVTWavePortSetting::OnDestroy()
{
    CloseAsioDriver();
    testedDriver_.clear();
    SetDeviceDialogMonitoring(TRUE);
    CQVTDialog::OnDestroy();
}
