// The settings the application object reads at start-up, and the window
// placement text it keeps in the registry profile.
#pragma once

#include <optional>
#include <string>

struct StartupSettings {
    int PlayScrollMode;
    int ZoomBase;
    int DrawWaveAtRec;
    int SelectLoopPlay;
    int SaveBackground;
    int OverRec;
    int RecPauseMilliSec;
    int SelectStartPlay;
    int NewFileSkip;
    int ToolTipText;
    int NoDisplaySleep;
    int NoMkaeSES;
    int BurnCD_EngineMode;
};

// From the per-user settings file, each key with its default.
StartupSettings ReadStartupSettings(bool isJapaneseUi);

// "EnvironmentSettings"/"UseWindowsDialogColor"; a missing key is written
// back as 0 so it exists from the first run on.
int ReadUseWindowsDialogColor();

// The ten numbers of "WindowSettings"/"QVTWaveEditApp".
struct WindowPlacementText {
    int flags;
    int showCmd;
    int minX, minY;
    int maxX, maxY;
    int left, top, right, bottom;
};

// nullopt unless the text holds ten numbers. A minimised show state restores
// as normal; a maximised one stays, restoring to maximised; others become normal.
std::optional<WindowPlacementText> ParseWindowPlacement(const std::string& text);
// The numbers in the same order, separated by single blanks.
std::string FormatWindowPlacement(const WindowPlacementText& placement);
