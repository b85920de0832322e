#include "playbackdevices/AsioSettings.h"

#include "playbackdevices/AsioDeviceEngine.h"

#include "asio/asiohost.h"
#include "shell/SettingsStore.h"

#include <cstdio>

namespace {

constexpr char kSection[] = "Settings";

} // namespace

int ReadAsioChoice(const char* key, int fallback)
{
    return ReadIntSetting(kSection, key, fallback, kSettingsFileName, TRUE);
}

void WriteAsioChoice(const char* key, int value)
{
    WriteIntSetting(kSection, key, value, kSettingsFileName, TRUE);
}

int ReadAsioDirectMonitorSetting()
{
    return ReadAsioChoice(kAsioDirectMonitorKey, 0);
}

long ReadAsioMaxFsSetting()
{
    return ReadAsioChoice(kAsioMaxRateKey, -1);
}

void WriteAsioMaxFsSetting(long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    WriteStringSetting(kSection, kAsioMaxRateKey, text, kSettingsFileName, TRUE);
}

std::vector<std::string> AsioChannelPairNames(bool input)
{
    std::vector<std::string> names;
    const long count = input ? GetAsioInputChannelCount() : GetAsioOutputChannelCount();
    for (long pair = 0; 2 * pair + 1 < count; ++pair) {
        long first = 0;
        long second = 0;
        char name[32] = {};
        char unused[32] = {};
        if (input) {
            GetAsioInputChannelInfo(static_cast<int>(2 * pair), &first, name, nullptr);
            GetAsioInputChannelInfo(static_cast<int>(2 * pair + 1), &second, unused, nullptr);
        } else {
            GetAsioOutputChannelInfo(static_cast<int>(2 * pair), &first, name, nullptr);
            GetAsioOutputChannelInfo(static_cast<int>(2 * pair + 1), &second, unused, nullptr);
        }
        char numbers[48]; // two 64-bit numbers at most
        std::snprintf(numbers, sizeof numbers, " %ld & %ld", first + 1, second + 1);
        names.push_back(std::string(name) + numbers);
    }
    return names;
}

std::vector<std::string> AsioClockSourceNames()
{
    std::vector<std::string> names;
    const long count = GetAsioClockSourceCount();
    for (long i = 0; i < count; ++i) {
        char name[32] = {};
        GetAsioClockSourceName(i, name);
        names.push_back(name);
    }
    return names;
}

const std::vector<long>& AsioMaxRateChoices()
{
    static const std::vector<long> choices = {-1, 96000, 176400, 192000, 352800, 384000};
    return choices;
}

void ApplyStoredAsioChoices()
{
    const int output = ReadAsioChoice(kAsioOutputPairKey, -1);
    const int input = ReadAsioChoice(kAsioInputPairKey, -1);
    const int clock = ReadAsioChoice(kAsioClockSourceKey, -1);
    if (output != -1)
        SetAsioOutputPair(output);
    if (input != -1)
        SetAsioInputPair(input);
    if (clock != -1)
        ASIOSetClockSource(clock);
}

void ShowAsioControlPanel()
{
    ASIOControlPanel();
}
