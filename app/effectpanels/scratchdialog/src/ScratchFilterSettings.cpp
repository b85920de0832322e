#include "effectpanels/ScratchFilterSettings.h"

#include "shell/SettingsStore.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Settings";

} // namespace

// Values out of the sliders' and the spin's ranges are brought into them.
ScratchFilterSettings ReadScratchFilterSettings()
{
    const ScratchFilterSettings fallback;
    ScratchFilterSettings s;
    s.threshold = std::clamp(ReadIntSetting(kSection, "ScratchFilterLevel", fallback.threshold, kSettingsFileName, TRUE), 0, 20);
    s.depth = std::clamp(ReadIntSetting(kSection, "ScratchFilterDepth", fallback.depth, kSettingsFileName, TRUE), 0, 40);
    s.playTime =
        std::clamp(ReadIntSetting(kSection, "ScratchFilterPlayTime", fallback.playTime, kSettingsFileName, TRUE), 10, 60);
    return s;
}

void WriteScratchFilterSettings(const ScratchFilterSettings& settings)
{
    WriteIntSetting(kSection, "ScratchFilterLevel", settings.threshold, kSettingsFileName, TRUE);
    WriteIntSetting(kSection, "ScratchFilterDepth", settings.depth, kSettingsFileName, TRUE);
    WriteIntSetting(kSection, "ScratchFilterPlayTime", settings.playTime, kSettingsFileName, TRUE);
}
