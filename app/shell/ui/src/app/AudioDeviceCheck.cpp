#include "shellui/AudioDeviceCheck.h"

#include "shellui/neighbours/FrameDialogs.h"
#include "shellui/WavePortSetting.h"

#include "playbackdevices/DeviceSettings.h"
#include "resource_devices.h"
#include "winui/afxwin.h"

#include <string>

namespace {

constexpr char kNoInputText[] = "No input device found.\nOpen the Settings for Audio Devices dialog and specify devices.";

CString FormatLoadFailed(const std::string& name)
{
    CString text;
    text.Format(static_cast<UINT>(IDS_ASIO_LOAD_FAILED), name.c_str());
    return text;
}

} // namespace

void InitAudioDevices()
{
    bool outputReported = false;
    const int output = GetOutputDeviceId();
    if (output == -3 || output == -2) {
        AfxMessageBox(output == -3 ? IDS_NO_AUDIO_OUTPUT : IDS_OUTPUT_DEVICE_MISSING, MB_OK | MB_ICONEXCLAMATION);
        outputReported = true;
    }
    bool inputMissing = false;
    if (GetInputDeviceId() == -2 && AfxGetApp()->GetProfileInt("Settings", "WaveInDialogOn", 0) != 1) {
        AfxMessageBox(kNoInputText, MB_OK | MB_ICONEXCLAMATION);
        inputMissing = true;
    }
    bool openSettings = inputMissing || outputReported;
    if (IsAsioOutputSelected()) {
        std::string failed;
        if (!TestAsioOutputDriver(&failed)) {
            AfxMessageBox(FormatLoadFailed(failed).GetString(), MB_OK | MB_ICONEXCLAMATION);
            openSettings = true;
        }
    }
    if (openSettings)
        CQVTWavePortSetting(AfxGetMainWnd()).DoModal();
}
