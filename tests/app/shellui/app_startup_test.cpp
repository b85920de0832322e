// The start-up of the application object: settings read and written back,
// the services it creates, the work folder, the frame's placement and the
// files of the command line.
#include "AppFixture.h"
#include "OddFiles.h"

#include "editorwindow/WaveEditorFrame.h"

#include "shellui/WindowUtilities.h"
#include "playback/FileUseRegistry.h"
#include "shellui/TouchInput.h"
#include "shellui/WaveEditor.h"
#include "playback/WaveOperationController.h"

#include "playback/AudioFileMemoryCache.h"
#include "shell/IdleTaskList.h"
#include "shell/WorkFolder.h"

#include "resource_app.h"

#include <chrono>
#include <filesystem>
#include <future>


namespace {

using AppStartupTest = AppFixture;

TEST_F(AppStartupTest, FirstRunWritesTheDialogColourAndTakesEveryDefault)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -1, kSettingsFileName, TRUE), 0);

    const StartupSettings& s = app_->GetStartupSettings();
    const std::pair<int, int> values[] = {
        {s.PlayScrollMode, 0}, {s.ZoomBase, 2},       {s.DrawWaveAtRec, 0},  {s.SelectLoopPlay, 1},
        {s.SaveBackground, 0}, {s.OverRec, 1},        {s.RecPauseMilliSec, 0}, {s.SelectStartPlay, 1},
        {s.NewFileSkip, 0},    {s.ToolTipText, 1},    {s.NoDisplaySleep, 1}, {s.NoMkaeSES, 0},
        {s.BurnCD_EngineMode, 1}};
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i].first, values[i].second) << "setting " << i;
    EXPECT_TRUE(app_->IsCdWriterEngine());
    EXPECT_FALSE(app_->IsWmpCdEngine());

    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app_->m_pMainWnd, frame);
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(boxes_.empty());
}

// Cancels the audio device settings dialog once it is up, from a timer of
// its own window: the start-up runs the dialog's modal loop.
class DeviceDialogCanceller : public CWnd {
public:
    bool cancelled = false;

protected:
    afx_msg void OnTimer(UINT_PTR)
    {
        HWND active = ::GetActiveWindow();
        char title[64] = {};
        if (active && ::GetWindowText(active, title, sizeof title) > 0 && std::string(title) == "Audio Device Settings") {
            cancelled = true;
            ::SendMessage(active, WM_COMMAND, IDCANCEL, 0);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DeviceDialogCanceller, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(AppStartupTest, AStartWithoutAWorkingSavedDeviceTakesOneThatExistsAndSaysSoAtMostOnce)
{
    // No JACK server answers under this name; the null device always exists.
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    ::setenv("JACK_DEFAULT_SERVER", "qa-startup-none", 1);
    struct Case {
        const char* output; // saved; nullptr for none
        const char* input;
        std::size_t messages;
        const char* gone; // named by the one message
    };
    for (const Case& c : {Case{nullptr, nullptr, 0, ""}, Case{nullptr, "\"JACK [ASIO]\"", 0, ""},
                          Case{"\"Gone Card\"", "\"Null Audio Device\"", 1, "Gone Card"}}) {
        SCOPED_TRACE(c.output ? c.output : "(no output saved)");
        WriteStringSetting("Settings", "WavOutputDevice1", c.output, kSettingsFileName, TRUE);
        WriteStringSetting("Settings", "WavInputDevice", c.input, kSettingsFileName, TRUE);
        boxes_.clear();
        // The device settings must not open: a device was found.
        DeviceDialogCanceller canceller;
        ASSERT_TRUE(canceller.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        canceller.SetTimer(1, 20);
        ASSERT_TRUE(Start());
        EXPECT_FALSE(canceller.cancelled);
        canceller.DestroyWindow();
        ASSERT_EQ(boxes_.size(), c.messages);
        if (c.messages)
            EXPECT_NE(boxes_[0].find(std::string("[ ") + c.gone + " ]"), std::string::npos) << boxes_[0];
        const std::string output = ReadStringSettingCString("Settings", "WavOutputDevice1", "", kSettingsFileName, TRUE);
        EXPECT_FALSE(output.empty() || output == "Gone Card") << output;
        Quit();
        app_.reset();
    }
    ::unsetenv("JACK_NO_START_SERVER");
    ::unsetenv("JACK_DEFAULT_SERVER");
}

TEST_F(AppStartupTest, StoredSettingsAreReadAndTheServicesExist)
{
    WriteIntSetting("Settings", "ZoomBase", 5, kSettingsFileName, TRUE);
    WriteIntSetting("CDRSettings", "BurnCD_EngineMode", 0, kSettingsFileName, TRUE);
    WriteIntSetting("EnvironmentSettings", "UseWindowsDialogColor", 1, kSettingsFileName, TRUE);
    ASSERT_TRUE(Start());
    EXPECT_EQ(app_->GetStartupSettings().ZoomBase, 5);
    EXPECT_TRUE(app_->IsWmpCdEngine());
    EXPECT_EQ(ReadIntSetting("EnvironmentSettings", "UseWindowsDialogColor", -1, kSettingsFileName, TRUE), 1);

    ASSERT_NE(app_->m_pRecentFileList, nullptr);
    EXPECT_EQ(app_->m_pRecentFileList->GetSize(), 15);
    ASSERT_NE(app_->GetIdleTaskList(), nullptr);
    ASSERT_NE(app_->GetAudioController(), nullptr);
    EXPECT_FALSE(IsAudioBusy(app_->GetAudioController()));
    ASSERT_NE(app_->GetFileUseRegistry(), nullptr);
    CAudioFileMemoryCache* cache = app_->GetMemoryCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(AppAudioFileMemoryCache(), cache);
    EXPECT_EQ(cache->DefaultFormat().nChannels, 2);
    EXPECT_EQ(cache->DefaultFormat().nSamplesPerSec, 44100u);
    EXPECT_EQ(cache->DefaultFormat().wBitsPerSample, 16);
    for (int font = 0; font < kAppFontCount; ++font)
        EXPECT_NE(app_->GetFont(font), nullptr) << font;
    EXPECT_EQ(app_->GetFont(kAppFontCount), nullptr);
    EXPECT_NE(app_->GetSongContainer(), app_->GetSecondSongContainer());

    char folder[MAX_PATH];
    app_->GetWorkFolder(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), work_.path() + "/");
}

int idleRuns = 0;

TEST_F(AppStartupTest, IdleTimeRunsTheIdleTasks)
{
    ASSERT_TRUE(Start());
    const IdleTaskList::Function task = [] { ++idleRuns; };
    idleRuns = 0;
    app_->GetIdleTaskList()->AddFunction(task);
    // Other services' tasks share the time budget, so one cycle may take
    // several idle calls; each cycle runs the task exactly once.
    const auto cycle = [&] {
        EXPECT_TRUE(app_->OnIdle(0));
        for (LONG count = 1; count < 50; ++count)
            app_->OnIdle(count);
    };
    cycle();
    EXPECT_EQ(idleRuns, 1);
    cycle();
    EXPECT_EQ(idleRuns, 2);
    app_->GetIdleTaskList()->RemoveFunction(task);
}

TEST_F(AppStartupTest, AnUnusableWorkFolderFallsBackToTheTempFolderAndOffersAnother)
{
    // A file stands where the folder would be made.
    WriteAllBytes(work_.path() + "/file", {1});
    const std::string blocked = work_.path() + "/file/sub";
    WriteStringSetting("Settings", "WaveTempFilePath", blocked.c_str(), kSettingsFileName, TRUE);
    boxAnswer_ = IDNO;
    ASSERT_TRUE(Start());

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind(winui::LoadResourceString(21516) + "\n\n", 0), 0u) << boxes_[0];
    EXPECT_EQ(boxes_[0].find(winui::LoadResourceString(21112)) + winui::LoadResourceString(21112).size(),
              boxes_[0].size());
    char folder[MAX_PATH], temp[MAX_PATH];
    app_->GetWorkFolder(folder, sizeof folder);
    ASSERT_GT(GetLongTempPath(sizeof temp, temp), 0u);
    EXPECT_STREQ(folder, temp);
    // The user's choice stays for the next run.
    EXPECT_EQ(ReadStringSettingCString("Settings", "WaveTempFilePath", "", kSettingsFileName, TRUE), blocked);
}

// Placement texts as a previous run left them, and how the frame comes up.
struct PlacementCase {
    const char* name;
    const char* text;
    bool maximised;
    RECT normal; // where the frame is, or restores to
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppPlacementTest : public AppFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(AppPlacementTest, TheFrameComesUpAsRecorded)
{
    const PlacementCase& c = GetParam();
    Make().SetRegistryKey("Brannox");
    if (*c.text)
        app_->WriteProfileString("WindowSettings", "QVTWaveEditApp", c.text);
    ASSERT_TRUE(Start());
    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->IsZoomed() != FALSE, c.maximised);
    EXPECT_FALSE(frame->IsIconic());
    if (c.normal.right == 0)
        return;
    frame->ShowWindow(SW_RESTORE);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(c.normal));
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, AppPlacementTest,
    ::testing::Values(PlacementCase{"MinimisedRestoresNormal", "0 2 -1 -1 -1 -1 40 30 840 630", false,
                                    {40, 30, 840, 630}},
                      PlacementCase{"Maximised", "0 3 -1 -1 -1 -1 50 60 700 560", true, {50, 60, 700, 560}},
                      PlacementCase{"Normal", "0 1 -1 -1 -1 -1 10 20 610 420", false, {10, 20, 610, 420}},
                      PlacementCase{"NineNumbersAreNone", "0 1 -1 -1 -1 -1 10 20 610", true, {0, 0, 0, 0}},
                      PlacementCase{"None", "", true, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(AppStartupTest, APlacementOffThePresentScreensComesBackOntoThem)
{
    Make().SetRegistryKey("Brannox");
    app_->WriteProfileString("WindowSettings", "QVTWaveEditApp", "0 1 -1 -1 -1 -1 9000 7000 9600 7400");
    ASSERT_TRUE(Start());
    CRect rect;
    GetMainFrame()->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(600, 400));
    bool onScreen = false;
    for (const CRect& monitor : MonitorRects(TRUE))
        onScreen = onScreen || (rect.left >= monitor.left && rect.top >= monitor.top && rect.right <= monitor.right &&
                                rect.bottom <= monitor.bottom);
    EXPECT_TRUE(onScreen) << rect.left << "," << rect.top;
}

TEST_F(AppStartupTest, ClosingRecordsThePlacementForTheNextRun)
{
    Make().SetRegistryKey("Brannox");
    app_->WriteProfileString("WindowSettings", "QVTWaveEditApp", "0 1 -1 -1 -1 -1 10 20 610 420");
    ASSERT_TRUE(Start());
    CQVTMDIFrame* frame = GetMainFrame();
    frame->MoveWindow(30, 40, 500, 300);
    app_->OnIdle(0);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(std::string(app_->GetProfileString("WindowSettings", "QVTWaveEditApp", "")),
              "0 3 -1 -1 -1 -1 30 40 530 340");
}

TEST_F(AppStartupTest, CommandLineFilesOpenInOrderAndSwitchesNever)
{
    const std::string first = MakeWave("first.wav");
    const std::string second = MakeWave("second.wav");
    ASSERT_TRUE(Start({"-x", first, "/p", second}));
    EXPECT_TRUE(boxes_.empty());
    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_EQ(frame->CountWaveEditors(), 2);
    CQVTWaveEditMan* bottom = frame->FindBottomWaveEditor();
    ASSERT_NE(bottom, nullptr);
    EXPECT_STREQ(bottom->GetDocumentPath(), first.c_str());
    EXPECT_STREQ(GetActiveWaveEditor()->GetDocumentPath(), second.c_str());
    EXPECT_EQ(app_->GetCommandLinePaths(), (std::vector<std::string>{first, second}));
    // The newest first in the recent-file list.
    EXPECT_EQ(std::string((*app_->m_pRecentFileList)[0]), second);
    EXPECT_EQ(std::string((*app_->m_pRecentFileList)[1]), first);
}

// Each refusal names the path and says what stands there; none holds the start.
TEST_F(AppStartupTest, CommandLinePathsThatCannotOpenAreNamedAndTheNextStillOpens)
{
    const std::string present = MakeWave("present.wav");
    const std::string missing = files_.path() + "/missing.wav";
    const OddFiles odd(files_.path(), "x.wav");
    ASSERT_TRUE(odd.Made());
    const std::string folder = files_.path();
    // A start held by the named pipe is let go and fails here, not in a hang.
    std::promise<void> started;
    auto watchdog = std::async(std::launch::async, [&odd, done = started.get_future()] {
        // A loaded machine can take half a minute for an ordinary start.
        const bool held = done.wait_for(std::chrono::seconds(60)) != std::future_status::ready;
        if (held)
            odd.ReleasePipeReaders();
        return held;
    });
    const BOOL ok = Start({missing, odd.Pipe(), folder, odd.Socket(), odd.Device(), present});
    started.set_value();
    EXPECT_FALSE(watchdog.get()) << "the named pipe held the start";
    ASSERT_TRUE(ok);
    const auto text = [](UINT id, const std::string& path) {
        CString message;
        message.Format(id, path.c_str());
        return std::string(message.GetString());
    };
    EXPECT_EQ(boxes_, (std::vector<std::string>{text(IDS_FILE_NOT_FOUND, missing), text(IDS_OPEN_NOT_A_FILE, odd.Pipe()),
                                                text(IDS_OPEN_FOLDER, folder), text(IDS_OPEN_NOT_A_FILE, odd.Socket()),
                                                text(IDS_OPEN_NOT_A_FILE, odd.Device())}));
    EXPECT_NE(boxes_[0].find(missing), std::string::npos) << boxes_[0];
    EXPECT_EQ(GetMainFrame()->CountWaveEditors(), 1);
}

// Real files whose paths hold MAX_PATH - 1 and MAX_PATH bytes: the first opens
// from the command line and from the recent-file list; the command line and
// the list each refuse the second by name, and the list keeps it.
TEST_F(AppStartupTest, APathOverTheLimitIsRefusedByNameOnTheCommandLineAndFromTheRecentList)
{
    const auto waveOfSize = [this](std::size_t size, char fill) {
        std::string relative(1, fill);
        while (size - (files_.path().size() + 1 + relative.size()) > 200)
            relative += std::string(199, fill) + "/";
        std::filesystem::create_directories(files_.path() + "/" + relative);
        relative += std::string(size - (files_.path().size() + 1 + relative.size()) - 4, fill) + ".wav";
        return MakeWave(relative);
    };
    const std::string fits = waveOfSize(MAX_PATH - 1, 'f');
    const std::string longPath = waveOfSize(MAX_PATH, 'l');
    ASSERT_EQ(fits.size(), static_cast<size_t>(MAX_PATH - 1));
    ASSERT_EQ(longPath.size(), static_cast<size_t>(MAX_PATH));
    CString told;
    told.Format(IDS_OPEN_PATH_TOO_LONG, longPath.c_str());
    const std::string expected = told.GetString();

    ASSERT_TRUE(Start({longPath, fits}));
    EXPECT_EQ(boxes_, std::vector<std::string>{expected});
    ASSERT_EQ(GetMainFrame()->CountWaveEditors(), 1);
    EXPECT_STREQ(GetActiveWaveEditor()->GetDocumentPath(), fits.c_str());
    GetActiveWaveEditor()->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    ASSERT_EQ(GetMainFrame()->CountWaveEditors(), 0);

    const auto openRecent = [this](const std::string& path) {
        boxes_.clear();
        app_->m_pRecentFileList->Add(path.c_str());
        GetMainFrame()->SendMessage(WM_COMMAND, kRecentFileFirstCommand, 0);
        winui::PumpPendingMessages();
        EXPECT_EQ(std::string((*app_->m_pRecentFileList)[0]), path) << "the entry stays";
    };
    openRecent(longPath);
    EXPECT_EQ(boxes_, std::vector<std::string>{expected});
    EXPECT_EQ(GetMainFrame()->CountWaveEditors(), 0);
    openRecent(fits);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    ASSERT_EQ(GetMainFrame()->CountWaveEditors(), 1);
    EXPECT_STREQ(GetActiveWaveEditor()->GetDocumentPath(), fits.c_str());
}

TEST_F(AppStartupTest, ACommandLineFileTakesTouchWhenTheLayerReportsATouchScreen)
{
    winui::SetReportedDigitizer(winui::Digitizer{NID_INTEGRATED_TOUCH | NID_READY | NID_MULTI_INPUT, 10});
    const std::string file = MakeWave("touched.wav");
    const BOOL started = Start({file});
    winui::SetReportedDigitizer(std::nullopt);
    ASSERT_TRUE(started);
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::IsTouchWindow(editor->EditView()->m_hWnd, nullptr));
    ASSERT_NE(GetTouchPointMap(), nullptr);
    EXPECT_EQ(GetTouchPointMap()->GetTargetWindow(), editor->EditView());
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(GetTouchPointMap(), nullptr);
    TouchInputEnabled = 0;
}

} // namespace
