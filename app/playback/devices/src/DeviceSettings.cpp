#include "playbackdevices/DeviceSettings.h"

#include "playbackdevices/AsioDeviceEngine.h"

#include "resource_devices.h"
#include "shell/SettingsStore.h"
#include "win32/mmeapi.h"
#include "winui/WinUser.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr char kSection[] = "Settings";
constexpr int kNameChars = 100;
const int kRates[] = {4000, 8000, 11025, 22050, 32000, 44100, 48000, 96000, 192000};

std::string ReadName(const char* key)
{
    char buffer[kNameChars] = {};
    ReadDeviceNameSetting(key, buffer, kNameChars);
    return buffer;
}

int ReadRate(const char* key)
{
    const int rate = ReadIntSetting("WAVESAMPLESPERSEC", key, 44100, kSettingsFileName, TRUE);
    for (int accepted : kRates)
        if (rate == accepted)
            return rate;
    return 44100;
}

} // namespace

std::string NoDeviceText()
{
    char text[64] = {};
    LoadString(nullptr, IDS_NO_DEVICE, text, sizeof text);
    return text;
}

int ReadDeviceNameSetting(const char* key, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    char raw[kNameChars] = {};
    ReadStringSetting(kSection, key, NoDeviceText().c_str(), raw, kNameChars, kSettingsFileName, TRUE);
    std::string name = raw;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    std::strncpy(buffer, name.c_str(), static_cast<std::size_t>(size) - 1);
    buffer[size - 1] = '\0';
    return static_cast<int>(std::strlen(buffer));
}

void WriteDeviceNameSetting(const char* key, const char* name)
{
    const std::string quoted = std::string("\"") + (name ? name : "") + "\"";
    WriteStringSetting(kSection, key, quoted.c_str(), kSettingsFileName, TRUE);
}

int GetOutputDeviceName(char* buffer, int size)
{
    return ReadDeviceNameSetting(kOutputDeviceKey, buffer, size);
}

int GetInputDeviceName(char* buffer, int size)
{
    return ReadDeviceNameSetting(kInputDeviceKey, buffer, size);
}

bool IsAsioDeviceName(const std::string& name)
{
    const std::size_t suffix = std::strlen(kAsioDeviceSuffix);
    return name.size() >= suffix && name.compare(name.size() - suffix, suffix, kAsioDeviceSuffix) == 0;
}

int GetOutputDeviceId()
{
    const std::string name = ReadName(kOutputDeviceKey);
    if (name == NoDeviceText())
        return -3;
    if (IsAsioDeviceName(name))
        return 0;
    for (UINT id = 0; id < waveOutGetNumDevs(); ++id) {
        WAVEOUTCAPSA caps{};
        if (waveOutGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR && name == caps.szPname)
            return static_cast<int>(id);
    }
    return -2;
}

int GetInputDeviceId()
{
    const std::string name = ReadName(kInputDeviceKey);
    if (IsAsioDeviceName(name))
        return 0;
    for (UINT id = 0; id < waveInGetNumDevs(); ++id) {
        WAVEINCAPSA caps{};
        if (waveInGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR && name == caps.szPname)
            return static_cast<int>(id);
    }
    return -2;
}

BOOL IsAsioOutputSelected()
{
    return IsAsioDeviceName(ReadName(kOutputDeviceKey));
}

BOOL IsAsioInputSelected()
{
    return IsAsioDeviceName(ReadName(kInputDeviceKey));
}

std::string GetAsioOutputDeviceName()
{
    const std::string name = ReadName(kOutputDeviceKey);
    return IsAsioDeviceName(name) ? name.substr(0, name.size() - std::strlen(kAsioDeviceSuffix)) : name;
}

int GetOutputSampleRateSetting()
{
    return ReadRate("Port1");
}

int GetOutputBitsSetting()
{
    const int bits = ReadIntSetting("WAVEBITSPERSAMPLE", "Port1", 16, kSettingsFileName, TRUE);
    return bits == 8 || bits == 16 || bits == 24 ? bits : 16;
}

int GetInputSampleRateSetting()
{
    return ReadRate("In");
}

int GetInputBitsSetting()
{
    return ReadIntSetting("WAVEBITSPERSAMPLE", "In", 16, kSettingsFileName, TRUE);
}

int GetInputChannelsSetting()
{
    const int channels = ReadIntSetting("WAVECHANNELS", "In", 2, kSettingsFileName, TRUE);
    return channels == 1 || channels == 2 ? channels : 2;
}

int FindDeviceNameIndex(const std::string& name, const std::vector<std::string>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name)
            return static_cast<int>(i);
    std::size_t at = 0;
    while (at < name.size()) {
        while (at < name.size() && name[at] == ' ')
            ++at;
        const std::size_t end = std::min(name.find(' ', at), name.size());
        const std::string word = name.substr(at, end - at);
        at = end;
        if (word.empty() || word == "Roland" || word == "YAMAHA")
            continue;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].substr(0, 200).find(word) != std::string::npos)
                return static_cast<int>(i);
    }
    return -1;
}

int PairedDeviceSelection(const std::vector<std::string>& changedList, int changedSelection,
                          const std::vector<std::string>& otherList, int otherSelection)
{
    if (changedSelection < 0 || changedSelection >= static_cast<int>(changedList.size()))
        return otherSelection;
    const std::string& chosen = changedList[static_cast<std::size_t>(changedSelection)];
    const bool otherIsDriver = otherSelection >= 0 && otherSelection < static_cast<int>(otherList.size()) &&
                               IsAsioDeviceName(otherList[static_cast<std::size_t>(otherSelection)]);
    auto find = [&](const std::string& name) {
        for (std::size_t i = 0; i < otherList.size(); ++i)
            if (::strcasecmp(otherList[i].c_str(), name.c_str()) == 0)
                return static_cast<int>(i);
        return -1;
    };
    if (!IsAsioDeviceName(chosen)) {
        // A plain device leaves no driver on the other side.
        if (!otherIsDriver)
            return otherSelection;
        const int same = find(chosen);
        return same >= 0 ? same : 0;
    }
    if (otherSelection >= 0 && otherSelection < static_cast<int>(otherList.size()) &&
        otherList[static_cast<std::size_t>(otherSelection)] == chosen)
        return otherSelection;
    const int same = find(chosen);
    return same >= 0 ? same : find(NoDeviceText());
}

bool LoadAsioDriverForTest(const std::string& name)
{
    if (!LoadAsioDriver(name.c_str(), 0))
        return false;
    // A rate the driver refuses is not a broken driver.
    if (!SetAsioSampleRate(44100.0) && CanAsioSampleRate(44100.0))
        return false;
    return StartAsioDriverByName(name.c_str()) != 0;
}

bool TestAsioOutputDriver(std::string* failedName)
{
    const std::string name = GetAsioOutputDeviceName();
    // Monitoring may already run on it (the transport bar starts it with the frame).
    if (IsAsioStreamRunningOn(name.c_str()))
        return true;
    const bool loaded = LoadAsioDriverForTest(name);
    CloseAsioDriver();
    if (!loaded && failedName)
        *failedName = name;
    return loaded;
}

BOOL ReinitializeAudioDevices()
{
    const bool inputMissing = GetInputDeviceId() == -2;
    const bool outputFine = !IsAsioOutputSelected() || TestAsioOutputDriver(nullptr);
    return outputFine && !inputMissing;
}
