// Shutdown: what the run made goes, the settings that outlive it are written,
// and a later start is a first instance again.
#include "AppFixture.h"

#include "shellui/PluginHost.h"

#include "document/ImportProgress.h"
#include "shell/SingleInstance.h"

#include <unistd.h>

namespace {

using AppShutdownTest = AppFixture;

TEST_F(AppShutdownTest, ExitTearsDownTheRunAndKeepsItsSettings)
{
    const std::string take = MakeWave("take.wav");
    ASSERT_TRUE(Start({take}));
    EXPECT_NE(GetPluginHost(), nullptr);
    // A work file of this run, and a file of another program's in the same folder.
    const std::string workFile = work_.path() + "/QR_0001.tmp.wav";
    const std::string foreign = work_.path() + "/other.tmp.wav";
    WriteAllBytes(workFile, {1});
    WriteAllBytes(foreign, {1});
    SingleInstanceMutex probe;
    EXPECT_TRUE(AcquireSingleInstanceMutex(probe, kInstanceMutexName));

    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(app_->m_pMainWnd, nullptr);
    EXPECT_EQ(GetPluginHost(), nullptr);
    EXPECT_EQ(SetImportProgressDisplays(nullptr), nullptr);
    EXPECT_NE(::access(workFile.c_str(), F_OK), 0);
    EXPECT_EQ(::access(foreign.c_str(), F_OK), 0);
    EXPECT_FALSE(AcquireSingleInstanceMutex(probe, kInstanceMutexName));
    probe.Release();

    // The recent-file list and the placement are there for the next run.
    EXPECT_EQ(std::string(app_->GetProfileString("Recent File List", "File1", "")), take);
    EXPECT_FALSE(std::string(app_->GetProfileString("WindowSettings", "QVTWaveEditApp", "")).empty());
    // The objects the windows share stay until the application object goes.
    EXPECT_NE(app_->GetIdleTaskList(), nullptr);
    EXPECT_NE(app_->GetAudioController(), nullptr);
}

} // namespace
