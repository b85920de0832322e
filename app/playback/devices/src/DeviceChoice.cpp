#include "playbackdevices/DeviceChoice.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"

#include "shell/SettingsStore.h"
#include "win32/mmeapi.h"
#include "win32/nulldevice.h"

namespace {

constexpr char kJackDevice[] = "JACK [ASIO]";
constexpr char kAlsaDefaultDevice[] = "Default Audio Device";

bool Saved(const char* key)
{
    char raw[8] = {};
    return ReadStringSetting("Settings", key, "", raw, sizeof raw, kSettingsFileName, TRUE) > 0;
}

template <typename Caps, typename Count, typename Get>
bool Listed(const std::string& name, Count count, Get get)
{
    for (UINT id = 0; id < count(); ++id) {
        Caps caps{};
        if (get(id, &caps, sizeof caps) == MMSYSERR_NOERROR && name == caps.szPname)
            return true;
    }
    return false;
}

bool OutputListed(const std::string& name)
{
    return Listed<WAVEOUTCAPSA>(name, waveOutGetNumDevs, waveOutGetDevCapsA);
}

bool InputListed(const std::string& name)
{
    return Listed<WAVEINCAPSA>(name, waveInGetNumDevs, waveInGetDevCapsA);
}

std::string Setting(const char* key)
{
    char name[100] = {};
    ReadDeviceNameSetting(key, name, sizeof name);
    return name;
}

// Saved and not "No Device", and gone: not listed, or a driver that does not load.
bool SavedOutputGone()
{
    if (!Saved(kOutputDeviceKey) || GetOutputDeviceId() == -3)
        return false;
    return IsAsioOutputSelected() ? !TestAsioOutputDriver(nullptr) : GetOutputDeviceId() == -2;
}

bool SavedInputGone()
{
    return Saved(kInputDeviceKey) && Setting(kInputDeviceKey) != NoDeviceText() && GetInputDeviceId() == -2;
}

// The ALSA default, else the null device.
std::string SystemOutput()
{
    return OutputListed(kAlsaDefaultDevice) ? kAlsaDefaultDevice : NULLDEVICE_NAME;
}

std::string SystemInput()
{
    return InputListed(kAlsaDefaultDevice) ? kAlsaDefaultDevice : NULLDEVICE_NAME;
}

} // namespace

DeviceChoice ChooseAvailableDevices(std::string* chosen, std::string* gone)
{
    const bool outputGone = SavedOutputGone();
    const bool chooseOutput = outputGone || !Saved(kOutputDeviceKey);
    const bool inputGone = SavedInputGone();
    if (!chooseOutput && !inputGone && Saved(kInputDeviceKey))
        return DeviceChoice::Kept;
    const std::string previous = Setting(outputGone || chooseOutput ? kOutputDeviceKey : kInputDeviceKey);
    std::string output = Setting(kOutputDeviceKey), input;
    if (chooseOutput) {
        const bool jack = LoadAsioDriverForTest("JACK");
        CloseAsioDriver();
        output = jack ? kJackDevice : SystemOutput();
        WriteDeviceNameSetting(kOutputDeviceKey, output.c_str());
    }
    // A driver plays and records through the same device; the input follows it.
    input = IsAsioDeviceName(output) ? output : SystemInput();
    if (chooseOutput || inputGone || !Saved(kInputDeviceKey))
        WriteDeviceNameSetting(kInputDeviceKey, input.c_str());
    if (chosen)
        *chosen = chooseOutput ? output : input;
    if (gone)
        *gone = outputGone || inputGone ? previous : std::string();
    return outputGone || inputGone ? DeviceChoice::Replaced : DeviceChoice::Chosen;
}
