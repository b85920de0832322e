#include "shellui/AudioDeviceCheck.h"

#include "shellui/FrameDialogs.h"
#include "shellui/WavePortSetting.h"

#include "playbackdevices/DeviceChoice.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_devices.h"
#include "winui/afxwin.h"

#include <string>

namespace {

constexpr char kNoInputText[] = "No input device found.\nOpen the Settings for Audio Devices dialog and specify devices.";

} // namespace

void InitAudioDevices()
{
    std::string chosen, gone;
    switch (ChooseAvailableDevices(&chosen, &gone)) {
    case DeviceChoice::Chosen:
        return;
    case DeviceChoice::Replaced: {
        CString text;
        text.Format(static_cast<UINT>(IDS_DEVICE_REPLACED), gone.c_str(), chosen.c_str());
        AfxMessageBox(text.GetString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    case DeviceChoice::Kept:
        break;
    }
    // The saved devices exist and a saved driver loads; what is left is a
    // chosen "No Device". One message at most, then the settings.
    bool openSettings = false;
    const int output = GetOutputDeviceId();
    if (output == -3 || output == -2) {
        AfxMessageBox(output == -3 ? IDS_NO_AUDIO_OUTPUT : IDS_OUTPUT_DEVICE_MISSING, MB_OK | MB_ICONEXCLAMATION);
        openSettings = true;
    } else if (GetInputDeviceId() == -2 && AfxGetApp()->GetProfileInt("Settings", "WaveInDialogOn", 0) != 1) {
        AfxMessageBox(kNoInputText, MB_OK | MB_ICONEXCLAMATION);
        openSettings = true;
    }
    if (openSettings)
        CQVTWavePortSetting(AfxGetMainWnd()).DoModal();
}
