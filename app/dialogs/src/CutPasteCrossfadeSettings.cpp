#include "dialogs/CutPasteCrossfadeSettings.h"

#include "shell/SettingsStore.h"

namespace {

// -1: not read yet.
int g_time = -1;
int g_type = -1;

} // namespace

int GetCutPasteCrossfadeTime()
{
    if (g_time == -1)
        g_time = ReadIntSetting("Settings", "CutPasteCrossfadeTime", 30, kSettingsFileName, TRUE);
    return g_time;
}

int GetCutPasteCrossfadeType()
{
    if (g_type == -1)
        g_type = ReadIntSetting("Settings", "CutPasteCrossfadeType", 0, kSettingsFileName, TRUE);
    return g_type;
}

void SetCutPasteCrossfadeTime(int milliseconds)
{
    g_time = milliseconds;
}

void SetCutPasteCrossfadeType(int type)
{
    g_type = type;
}

void SaveCutPasteCrossfadeSettings()
{
    WriteIntSetting("Settings", "CutPasteCrossfadeTime", GetCutPasteCrossfadeTime(), kSettingsFileName, TRUE);
    WriteIntSetting("Settings", "CutPasteCrossfadeType", GetCutPasteCrossfadeType(), kSettingsFileName, TRUE);
}
