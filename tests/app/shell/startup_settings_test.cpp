#include "shell/SettingsStore.h"
#include "shell/StartupSettings.h"

#include <gtest/gtest.h>

namespace {

// Each test binary run starts with an empty settings folder (test_main), and
// each test is run in its own process by CTest; these tests write only keys
// of their own or read the main file before any write.
TEST(StartupSettings, FirstRunTakesEveryDefaultAndWritesTheDialogColourBack)
{
    EXPECT_EQ(ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -5, kSettingsFileName, TRUE), -5);
    EXPECT_EQ(ReadUseWindowsDialogColor(), 0);
    EXPECT_EQ(ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -5, kSettingsFileName, TRUE), 0);

    const StartupSettings s = ReadStartupSettings(false);
    const int actual[] = {s.PlayScrollMode, s.ZoomBase,        s.DrawWaveAtRec, s.SelectLoopPlay, s.SaveBackground,
                          s.OverRec,        s.RecPauseMilliSec, s.SelectStartPlay, s.NewFileSkip, s.ToolTipText,
                          s.NoDisplaySleep, s.NoMkaeSES,       s.BurnCD_EngineMode};
    const int expected[] = {0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "setting " << i;
    EXPECT_EQ(ReadStartupSettings(true).OverRec, 0);

    ASSERT_TRUE(WriteIntSetting("EnvironmentSettings", "UseWindowsDialogColor", 1, kSettingsFileName, TRUE));
    EXPECT_EQ(ReadUseWindowsDialogColor(), 1);
    ASSERT_TRUE(WriteIntSetting("CDRSettings", "BurnCD_EngineMode", 0, kSettingsFileName, TRUE));
    ASSERT_TRUE(WriteIntSetting("Settings", "ZoomBase", 5, kSettingsFileName, TRUE));
    EXPECT_EQ(ReadStartupSettings(false).BurnCD_EngineMode, 0);
    EXPECT_EQ(ReadStartupSettings(false).ZoomBase, 5);
}

TEST(WindowPlacement, ShowStatesAreMadeSafeToRestore)
{
    struct Case {
        const char* text;
        int flags;
        int showCmd;
    } cases[] = {
        {"0 2 -1 -1 -8 -8 10 20 800 600", 0, 1}, // minimised: restore normal
        {"0 3 -1 -1 -8 -8 10 20 800 600", 2, 3}, // maximised: stays, restores to maximised
        {"1 1 -1 -1 -8 -8 10 20 800 600", 1, 1},
        {"0 7 -1 -1 -8 -8 10 20 800 600", 0, 1},
    };
    for (const Case& c : cases) {
        const auto placement = ParseWindowPlacement(c.text);
        ASSERT_TRUE(placement) << c.text;
        EXPECT_EQ(placement->flags, c.flags) << c.text;
        EXPECT_EQ(placement->showCmd, c.showCmd) << c.text;
        EXPECT_EQ(placement->left, 10);
        EXPECT_EQ(placement->bottom, 600);
    }
    EXPECT_FALSE(ParseWindowPlacement(""));
    EXPECT_FALSE(ParseWindowPlacement("0 1 2 3 4 5 6 7 8"));
    EXPECT_FALSE(ParseWindowPlacement("0 1 2 3 4 x 6 7 8 9"));

    const WindowPlacementText p{2, 3, -1, -1, -8, -8, 10, 20, 800, 600};
    EXPECT_EQ(FormatWindowPlacement(p), "2 3 -1 -1 -8 -8 10 20 800 600");
}

} // namespace
