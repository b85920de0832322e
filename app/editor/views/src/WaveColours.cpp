#include "editorviews/WaveColours.h"

#include "shell/SettingsStore.h"
#include "shellui/ColourSettings.h"

#include <string>

namespace {

constexpr char kColourSection[] = "WINDOW_COLOR";
constexpr int kKeysPerSet = 11;
constexpr int kVolumeEntry = 22;
constexpr int kPanEntry = 23;

} // namespace

COLORREF PaneColour(int colourSet, WaveColour which)
{
    const int set = colourSet == 1 ? 1 : 0;
    return WaveColorTable[static_cast<std::size_t>(set * kKeysPerSet + static_cast<int>(which))];
}

COLORREF VolumeEnvelopeColour()
{
    return WaveColorTable[kVolumeEntry];
}

COLORREF PanEnvelopeColour()
{
    return WaveColorTable[kPanEntry];
}

void LoadWaveColourTable()
{
    for (std::size_t i = 0; i < kWaveColorEntries.size(); ++i)
        WaveColorTable[i] = static_cast<COLORREF>(ReadIntSetting(
            kColourSection, kWaveColorEntries[i].key, static_cast<int>(WaveColorTable[i]), kSettingsFileName, TRUE));
    for (std::size_t i = 0; i < kWaveColorEntries.size(); ++i)
        WriteStringSetting(kColourSection, kWaveColorEntries[i].key,
                           std::to_string(static_cast<int>(WaveColorTable[i])).c_str(), kSettingsFileName, TRUE);
}
