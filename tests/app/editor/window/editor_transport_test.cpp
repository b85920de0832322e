// The wave editor's transport in the running program, on the null devices:
// recording into the document with the main frame's recording indicator,
// also while input monitoring runs, and the play cursor followed by the views.
#include "AppFixture.h"
#include "DsfTone.h"
#include "MonitorStateReceiver.h"

#include "editorviews/WaveColours.h"
#include "editorwindow/WaveEditorFrame.h"
#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playback/LoadMonitor.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_mainframe.h"
#include "shell/SettingsStore.h"
#include "shellui/StatusPanes.h"
#include "win32/nulldevice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class EditorTransportTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterWaveEditorFrame();
        NullDevice_Reset();
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
        source = files_.path() + "/tone.wav";
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 2 sine 440 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "sox is not installed";
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetWaveEditorMaker(nullptr);
        NullDevice_Reset();
    }

    CQVTWaveEditFrame* StartWith(const std::string& path)
    {
        if (!Start({path}))
            return nullptr;
        winui::PumpPendingMessages();
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    static std::string Pane(int index)
    {
        return GetMainFrame()->GetStatusBar().GetPaneText(index).GetString();
    }

    std::string source;
};

TEST_F(EditorTransportTest, RecordRunsWithTheIndicatorOnAndStopSplicesTheRecordingIn)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    CQVTMDIFrame* frame = GetMainFrame();
    CWaveOperationController* controller = app_->GetAudioController();
    ASSERT_NE(controller, nullptr);
    const std::int64_t length = editor->GetLength();
    editor->Model().SetCursorFrame(length);

    editor->SendMessage(WM_COMMAND, IDM_PLAY_RECORD, 0);
    ASSERT_TRUE(editor->IsRecording());
    EXPECT_TRUE(frame->m_bRecording);
    EXPECT_EQ(frame->GetStatusState().recordingFlag, 1);
    EXPECT_NE(Pane(3).find("Remaining recordable time"), std::string::npos) << Pane(3);
    ASSERT_TRUE(winui::PumpUntil(
        [&] {
            CQVTNewImmWaveOperation* input = controller->GetRecordingOperation();
            return input && controller->GetInputFramesReceived(input) >= 4410;
        },
        5000));
    // The play cursor runs with the recording.
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->Model().playCursor > length; }, 2000));

    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsRecording());
    EXPECT_FALSE(frame->m_bRecording);
    EXPECT_EQ(frame->GetStatusState().recordingFlag, 0);
    EXPECT_EQ(Pane(3), "");
    EXPECT_GE(editor->GetLength(), length + 4410);
    char text[64] = {};
    editor->Model().Undo().GetUndoText(0, text, sizeof text);
    EXPECT_STREQ(text, "Record");
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

// The monitor gives the input up to Record and takes it again when the
// recording stops.
TEST_F(EditorTransportTest, RecordWhileMonitoringTakesTheMonitorsInputAndItsStopGivesItBack)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    CWaveOperationController* controller = app_->GetAudioController();
    ASSERT_NE(controller, nullptr);
    MonitorStateReceiver monitor;
    ASSERT_TRUE(monitor.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // The transport bar monitors from start-up; this window takes over from it.
    controller->SetMonitoring(FALSE, 0, 0);
    controller->RegisterMonitorWindow(monitor.m_hWnd, TRUE);
    ASSERT_EQ(monitor.TakePosted(), (std::vector<WPARAM>{3}));
    ASSERT_TRUE(controller->IsMonitoringRequested());
    ASSERT_NE(controller->GetInputOperation(), nullptr);
    const std::int64_t length = editor->GetLength();
    editor->Model().SetCursorFrame(length);

    editor->SendMessage(WM_COMMAND, IDM_PLAY_RECORD, 0);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    ASSERT_TRUE(editor->IsRecording());
    EXPECT_EQ(monitor.TakePosted(), (std::vector<WPARAM>{5})) << "the monitor stopped";
    EXPECT_FALSE(controller->IsMonitoringRequested());
    ASSERT_NE(controller->GetRecordingOperation(), nullptr);
    ASSERT_TRUE(winui::PumpUntil(
        [&] {
            CQVTNewImmWaveOperation* input = controller->GetRecordingOperation();
            return input && controller->GetInputFramesReceived(input) >= 4410;
        },
        5000));

    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsRecording());
    EXPECT_GE(editor->GetLength(), length + 4410);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(monitor.TakePosted(), (std::vector<WPARAM>{3})) << "the monitor started again";
    EXPECT_TRUE(controller->IsMonitoringRequested());
    EXPECT_NE(controller->GetInputOperation(), nullptr);
    EXPECT_EQ(controller->GetRecordingOperation(), nullptr);
    controller->RegisterMonitorWindow(monitor.m_hWnd, FALSE);
    monitor.DestroyWindow();
}

// "PlayScrollMode": 0 turns whole pages, 1 keeps the cursor in the middle.
class PlayFollowingTest : public EditorTransportTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayFollowingTest, TheEditWindowFollowsThePlayCursorByTheScrollMode)
{
    const int mode = GetParam();
    WriteIntSetting("Settings", "PlayScrollMode", mode, kSettingsFileName, TRUE);
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < 4; ++i)
        editor->SendMessage(WM_COMMAND, IDM_VIEW_ZOOM_IN, 0);
    CQVTWaveEditWnd* view = editor->EditView();
    view->ScrollToFrame(0, TRUE);
    view->TakeScrollPositions();
    editor->Model().SetCursorFrame(0);
    const std::int64_t width = view->lastVisibleFrame() - view->firstVisibleFrame();
    ASSERT_LT(7 * width, editor->GetLength());
    const RECT wave = view->layout().wave;
    const int middle = (wave.left + wave.right) / 2;

    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(editor->IsPlaying());
    std::vector<std::int64_t> firsts{view->firstVisibleFrame()};
    std::int64_t seen = -1;
    int centred = 0, moves = 0;
    winui::PumpUntil(
        [&] {
            const std::int64_t p = editor->Model().playCursor;
            if (p != seen && p >= 0) {
                seen = p;
                EXPECT_GE(p, view->firstVisibleFrame());
                EXPECT_LE(p, view->lastVisibleFrame());
                if (view->firstVisibleFrame() != firsts.back()) {
                    firsts.push_back(view->firstVisibleFrame());
                    ++moves;
                    centred += std::abs(static_cast<int>(view->FrameToX(p)) - middle) <= 1;
                }
            }
            return p > 6 * width;
        },
        30000); // real-time play: a loaded machine may need far longer than 1.5 s
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    ASSERT_GT(seen, 6 * width);
    ASSERT_GE(moves, 2);
    std::int64_t smallest = editor->GetLength();
    for (std::size_t i = 1; i < firsts.size(); ++i)
        smallest = std::min(smallest, firsts[i] - firsts[i - 1]);
    if (mode == 1) {
        // Every scroll puts the cursor in the middle.
        EXPECT_EQ(centred, moves);
    } else {
        EXPECT_EQ(centred, 0);
        EXPECT_GE(smallest, width);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayFollowingTest, ::testing::Values(0, 1));

TEST_F(EditorTransportTest, RewindAndFastForwardStepAtRestAndWindWhileTheirKeyIsHeld)
{
    // Long enough that winding forward does not reach the end.
    const std::string longer = files_.path() + "/long.wav";
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b 16 '" + longer + "' synth 20 sine 440 2>/dev/null").c_str()), 0);
    CQVTWaveEditFrame* editor = StartWith(longer);
    ASSERT_NE(editor, nullptr);
    CWaveOperationController* controller = app_->GetAudioController();
    editor->Model().SetCursorFrame(44100);
    // At rest each is a step of a pixel column.
    const auto column = static_cast<std::int64_t>(editor->EditView()->framesPerPixel()) + 1;
    editor->SendMessage(WM_COMMAND, IDM_PLAY_FAST_FORWARD, 0);
    EXPECT_GT(editor->GetCursorFrame(), 44100);
    EXPECT_LE(editor->GetCursorFrame(), 44100 + column);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_REWIND, 0);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_REWIND, 0);
    EXPECT_LT(editor->GetCursorFrame(), 44100);
    EXPECT_GE(editor->GetCursorFrame(), 44100 - 2 * column);

    // Playing: the command winds while its key (Right, unassigned) is down.
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(editor->IsPlaying());
    winui::SetSimulatedKeyState(VK_RIGHT, true);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_FAST_FORWARD, 0);
    EXPECT_TRUE(winui::PumpUntil([&] { return controller->GetRateScale() > 0.3 && controller->GetRateScale() < 0.4; },
                                 2000));
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    EXPECT_TRUE(winui::PumpUntil([&] { return controller->GetRateScale() == 0.125; }, 2000));
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    winui::SetSimulatedKeyState(VK_RIGHT, false);
    EXPECT_TRUE(winui::PumpUntil([&] { return controller->GetRateScale() == 1.0; }, 2000));
    // Rewinding plays backwards.
    winui::SetSimulatedKeyState(VK_LEFT, true);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_REWIND, 0);
    EXPECT_TRUE(winui::PumpUntil([&] { return controller->GetRateScale() < -0.3; }, 2000));
    winui::SetSimulatedKeyState(VK_LEFT, false);
    EXPECT_TRUE(winui::PumpUntil([&] { return controller->GetRateScale() == 1.0; }, 2000));
    // Go to Beginning plays on from the start.
    editor->SendMessage(WM_COMMAND, IDM_PLAY_GO_BEGINNING, 0);
    EXPECT_TRUE(editor->IsPlaying());
    EXPECT_EQ(editor->Model().transportStart, 0);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::ClearSimulatedKeyStates();
}


TEST_F(EditorTransportTest, ARecordingDrawnAsItComesInIsFollowedPastTheEndWithOneCursorColumn)
{
    WriteIntSetting("Settings", "DrawWaveAtRec", 1, kSettingsFileName, TRUE);
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* view = editor->EditView();
    for (int i = 0; i < 2; ++i)
        editor->SendMessage(WM_COMMAND, IDM_VIEW_ZOOM_IN, 0);
    const std::int64_t length = editor->GetLength();
    // The document's end in the middle of the view.
    view->ScrollToFrame(length - view->visibleFrames() / 2, TRUE);
    view->TakeScrollPositions();
    view->InvalidateWaveAndRulers();
    winui::PumpPendingMessages();
    editor->Model().SetCursorFrame(length);
    ASSERT_LT(view->firstVisibleFrame(), length);

    editor->SendMessage(WM_COMMAND, IDM_PLAY_RECORD, 0);
    ASSERT_TRUE(editor->IsRecording());
    // Page-wise following turns a page past the end at least once.
    ASSERT_TRUE(winui::PumpUntil([&] { return view->firstVisibleFrame() > length; }, 10000));
    ASSERT_TRUE(winui::PumpUntil(
        [&] { return view->FrameToX(editor->Model().playCursor) > view->layout().wave.left + 60; }, 10000));
    const RECT wave = view->layout().wave;
    // A row through the upper lane's waveform: the recorded tone is drawn
    // left of the cursor, and no column right of it is a cursor line. The
    // drawing may trail the cursor on a loaded machine: looked at until the
    // tone shows, as a user would see it appear.
    const int row = wave.top + (wave.bottom - wave.top) / 4;
    int cursorColumns = 0, recordedColumns = 0;
    const auto drawn = [&] {
        const juce::Image image = winui::RenderWindow(view->m_hWnd);
        const std::int64_t played = editor->Model().playCursor;
        const auto is = [&](int x, int y, WaveColour which) {
            const COLORREF c = PaneColour(view->colourSet, which);
            const juce::Colour p = image.getPixelAt(x, y);
            return p.getRed() == GetRValue(c) && p.getGreen() == GetGValue(c) && p.getBlue() == GetBValue(c);
        };
        cursorColumns = recordedColumns = 0;
        for (int x = wave.left; x < wave.right; ++x) {
            cursorColumns += is(x, row, WaveColour::Cursor);
            recordedColumns += x + 2 < view->FrameToX(played) && is(x, row, WaveColour::LeftWave);
        }
        return recordedColumns > 20 || cursorColumns > 1;
    };
    winui::PumpUntil(drawn, 10000);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpPendingMessages();
    EXPECT_LE(cursorColumns, 1);
    EXPECT_GT(recordedColumns, 20);
}


// A DSD document plays through the low-latency driver, which takes its
// one-bit samples as they are and cannot change their rate.
class DsdTransportTest : public EditorTransportTest {
protected:
    void SetUp() override
    {
        EditorTransportTest::SetUp();
        if (IsSkipped())
            return;
        AsioTestDriverSetup setup;
        setup.type = ASIOSTDSDInt8MSB1;
        setup.bufferSize = 2048;
        setup.rates = {64 * 44100.0};
        AsioRegisterTestDriver("Test", std::make_shared<AsioTestDriverState>(setup));
        dsf = files_.path() + "/tone.dsf";
        // Long enough that playback is still running when the wind begins.
        ASSERT_TRUE(WriteDsfTone(files_.path() + "/tone.pcm", dsf, 16383.0, 5));
    }
    void TearDown() override
    {
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        AsioUnregisterDriver("Test");
        EditorTransportTest::TearDown();
    }
    // Opened as it is (the decode question answered No), played through the driver.
    CQVTWaveEditFrame* OpenNative()
    {
        boxAnswer_ = IDNO;
        CQVTWaveEditFrame* editor = StartWith(dsf);
        if (!editor || !editor->Model().nativeDsd)
            return nullptr;
        CreateAsioDeviceEngine();
        WriteDeviceNameSetting(kOutputDeviceKey, "Test [ASIO]");
        TestAsioOutputDriver(nullptr);
        return editor;
    }
    std::string dsf;
};

TEST_F(DsdTransportTest, FastForwardStopsPlaybackStepsTheCursorWhileHeldAndPlaysOnFromThere)
{
    CQVTWaveEditFrame* editor = OpenNative();
    ASSERT_NE(editor, nullptr);
    CWaveOperationController* controller = app_->GetAudioController();
    const double column = editor->EditView()->framesPerPixel();
    editor->Model().SetCursorFrame(4410);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(editor->IsPlaying()) << (boxes_.empty() ? "" : boxes_.back());

    winui::SetSimulatedKeyState(VK_RIGHT, true);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_FAST_FORWARD, 0);
    EXPECT_TRUE(winui::PumpUntil([&] { return !controller->IsAudioBusy(); }, 2000));
    EXPECT_DOUBLE_EQ(controller->GetRateScale(), 1.0) << "the rate stays as it was";
    // Each tick of the held shortcut moves the cursor 4 columns, 16 with Shift.
    for (const int columns : {4, 16}) {
        winui::SetSimulatedKeyState(VK_SHIFT, columns == 16);
        // The smallest step seen: on a loaded machine two ticks can fall
        // between one look and the next.
        std::int64_t last = editor->GetCursorFrame(), step = INT64_MAX;
        int ticks = 0;
        EXPECT_TRUE(winui::PumpUntil(
            [&] {
                const std::int64_t now = editor->GetCursorFrame();
                if (now != last) {
                    step = std::min(step, now - last);
                    last = now;
                    ++ticks;
                }
                return ticks >= 8;
            },
            10000));
        EXPECT_NEAR(static_cast<double>(step), columns * column, column) << columns;
        EXPECT_FALSE(controller->IsAudioBusy());
    }
    winui::SetSimulatedKeyState(VK_SHIFT, false);

    // Released: playback starts again where the cursor was moved to.
    winui::SetSimulatedKeyState(VK_RIGHT, false);
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() != FALSE; }, 2000));
    const std::int64_t moved = editor->Model().transportStart;
    EXPECT_GT(moved, 4410 + 16 * column);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpPendingMessages();
    EXPECT_GE(editor->GetCursorFrame(), moved);
    winui::ClearSimulatedKeyStates();
    // Only the question at open: the driver plays DSD, so no refusal.
    EXPECT_EQ(boxes_, std::vector<std::string>{"Do you want to decord to PCM?"});
}

TEST_F(DsdTransportTest, AnArrowPressedWhilePlayingWindsTheSameWay)
{
    CQVTWaveEditFrame* editor = OpenNative();
    ASSERT_NE(editor, nullptr);
    CWaveOperationController* controller = app_->GetAudioController();
    editor->Model().SetCursorFrame(30000);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(editor->IsPlaying());
    winui::SetSimulatedKeyState(VK_LEFT, true);
    editor->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_TRUE(winui::PumpUntil([&] { return !controller->IsAudioBusy(); }, 2000));
    const std::int64_t stopped = editor->GetCursorFrame();
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->GetCursorFrame() < stopped; }, 2000)) << "rewinds";
    winui::SetSimulatedKeyState(VK_LEFT, false);
    editor->SendMessage(WM_KEYUP, VK_LEFT, 0);
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() != FALSE; }, 2000));
    EXPECT_LT(editor->Model().transportStart, stopped);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    winui::PumpPendingMessages();
    winui::ClearSimulatedKeyStates();
}

} // namespace

TEST_F(EditorTransportTest, AnOverrunWhilePlayingIsToldOncePerStart)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    const auto told = [&] {
        return std::count_if(boxes_.begin(), boxes_.end(), [](const std::string& box) {
            return box.find("does not have enough free space") != std::string::npos;
        });
    };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
        ASSERT_TRUE(editor->IsPlaying());
        SetOutputOverrun(TRUE);
        EXPECT_TRUE(winui::PumpUntil([&] { return told() >= start; }, 2000)) << "the timer reads the flag";
        // More ticks with the flag still up.
        winui::PumpUntil([] { return false; }, 100);
        EXPECT_EQ(told(), start) << "once per start";
        editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
        EXPECT_FALSE(IsOutputOverrun()) << "the stop clears it";
    }
}

TEST_F(EditorTransportTest, AddMarkerStaysEnabledOverAMarkerWhileAudioRuns)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    editor->Model().SetCursorFrame(0);
    ASSERT_GE(editor->Model().AddMarker(0, MARK_GENERIC, false), 0);
    const auto enabled = [editor](UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        state.DoUpdate(editor, TRUE);
        return state.m_bEnabled != FALSE;
    };
    const UINT ids[] = {IDM_MARKER_ADD, IDM_MARKER_ADD_DIVISION};
    for (UINT id : ids)
        EXPECT_FALSE(enabled(id)) << id << ": a marker lies at the cursor";
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(editor->IsPlaying());
    for (UINT id : ids)
        EXPECT_TRUE(enabled(id)) << id << " while playing";
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
}
