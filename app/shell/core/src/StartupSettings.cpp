#include "shell/StartupSettings.h"

#include "shell/SettingsStore.h"

#include <cstdio>

namespace {

constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
constexpr int kRestoreToMaximized = 2;

int Setting(const char* key, int defaultValue)
{
    return ReadIntSetting("Settings", key, defaultValue, kSettingsFileName, TRUE);
}

} // namespace

StartupSettings ReadStartupSettings(bool isJapaneseUi)
{
    StartupSettings s{};
    s.PlayScrollMode = Setting("PlayScrollMode", 0);
    s.ZoomBase = Setting("ZoomBase", 2);
    s.DrawWaveAtRec = Setting("DrawWaveAtRec", 0);
    s.SelectLoopPlay = Setting("SelectLoopPlay", 1);
    s.SaveBackground = Setting("SaveBackground", 0);
    s.OverRec = Setting("OverRec", isJapaneseUi ? 0 : 1);
    s.RecPauseMilliSec = Setting("RecPauseMilliSec", 0);
    s.SelectStartPlay = Setting("SelectStartPlay", 1);
    s.NewFileSkip = Setting("NewFileSkip", 0);
    s.ToolTipText = Setting("ToolTipText", 1);
    s.NoDisplaySleep = Setting("NoDisplaySleep", 1);
    s.NoMkaeSES = Setting("NoMkaeSES", 0);
    s.BurnCD_EngineMode = ReadIntSetting("CDRSettings", "BurnCD_EngineMode", 1, kSettingsFileName, TRUE);
    return s;
}

int ReadUseWindowsDialogColor()
{
    const int value = ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -1, kSettingsFileName, TRUE);
    if (value != -1)
        return value;
    WriteIntSetting("EnvironmentSettings", "UseWindowsDialogColor", 0, kSettingsFileName, TRUE);
    return 0;
}

std::optional<WindowPlacementText> ParseWindowPlacement(const std::string& text)
{
    WindowPlacementText p{};
    if (std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %d %d", &p.flags, &p.showCmd, &p.minX, &p.minY, &p.maxX,
                    &p.maxY, &p.left, &p.top, &p.right, &p.bottom) != 10)
        return std::nullopt;
    if (p.showCmd == kShowMaximized)
        p.flags = kRestoreToMaximized;
    else
        p.showCmd = kShowNormal; // minimised (2) and anything else: never start minimised
    return p;
}

std::string FormatWindowPlacement(const WindowPlacementText& p)
{
    char text[160];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d %d %d", p.flags, p.showCmd, p.minX, p.minY, p.maxX,
                  p.maxY, p.left, p.top, p.right, p.bottom);
    return text;
}
