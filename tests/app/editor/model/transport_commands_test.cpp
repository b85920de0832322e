// Play, Stop and the end message through the real audio controller on the
// null output device, and a recording ended by its own limit.
#include "EditorModelFixture.h"
#include "EndMessageReceiver.h"

#include "editor/RecordCommands.h"
#include "editor/ScrubCommands.h"
#include "editor/TransportCommands.h"
#include "playback/WaveOperation.h"
#include "playback/WaveOperationController.h"

#include "win32/nulldevice.h"
#include "winui/Session.h"

namespace {

class TransportCommandsTest : public EditorModelFixture {
protected:
    void SetUp() override
    {
        EditorModelFixture::SetUp();
        NullDevice_Reset();
        NullDevice_SetClock(NULLCLOCK_INSTANT);
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        output.device = static_cast<int>(waveOutGetNumDevs()) - 1;
        Open(model, 1, 44100);
    }
    void TearDown() override
    {
        controller.StopOperation(kOutputSlot);
        controller.StopOperation(kInputSlot);
        window.DestroyWindow();
        NullDevice_Reset();
        EditorModelFixture::TearDown();
    }

    int Play() { return StartPlayback(model, controller, settings, output, false, 0.0, window.m_hWnd); }

    bool WaitForEnd()
    {
        return winui::PumpUntil([&] { return !window.kinds.empty(); }, 20000);
    }

    EndMessageReceiver window;
    CWaveOperationController controller;
    PlaySettings settings;
    OutputDevice output;
};

TEST_F(TransportCommandsTest, StopLeavesTheCursorWhereTheLoopingPlaybackWas)
{
    model.SetSelection(20000, 24000, SELECT_BOTH);
    model.SetCursorFrame(21000);
    settings.selectStartPlay = false;
    ASSERT_EQ(Play(), 1);
    EXPECT_TRUE(model.transportRunning);
    EXPECT_EQ(model.transportStart, 21000);
    // From the cursor over the playback document, looping.
    std::int64_t start = -1, end = -1;
    ASSERT_TRUE(controller.GetPlayRange(&start, &end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4000);
    CQVTNewImmWaveOperation* out = controller.GetOutputOperation();
    ASSERT_TRUE(winui::PumpUntil([&] { return out->GetFramesPlayed() > 20000; }, 10000));
    EXPECT_TRUE(UpdatePlayCursor(model, controller, false));
    EXPECT_GE(model.playCursor, 20000);
    EXPECT_LE(model.playCursor, 24000);
    EXPECT_EQ(StopTransportRequest(model, controller, nullptr), 1);
    EXPECT_FALSE(model.transportRunning);
    EXPECT_FALSE(model.playbackDocumentBuilt);
    EXPECT_EQ(model.playCursor, -1);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    EXPECT_GE(model.GetCursorFrame(), 20000);
    EXPECT_LE(model.GetCursorFrame(), 24000);
    // Nothing of this editor runs now: the caller is to stop the others.
    EXPECT_EQ(StopTransportRequest(model, controller, nullptr), 0);
}

TEST_F(TransportCommandsTest, TheEndMessageOfAFinishedPlaybackReturnsToTheStart)
{
    model.SetSelection(10000, 11000, SELECT_LEFT);
    settings.selectLoopPlay = false;
    ASSERT_EQ(Play(), 1);
    CQVTNewImmWaveOperation* out = controller.GetOutputOperation();
    const LPARAM serial = static_cast<LPARAM>(out->Serial());
    // A late message of some older operation changes nothing.
    OnOperationEnd(model, controller, nullptr, 0, serial + 1);
    EXPECT_TRUE(model.transportRunning);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(window.serials[0], serial);
    OnOperationEnd(model, controller, nullptr, static_cast<int>(window.kinds[0]), window.serials[0]);
    EXPECT_FALSE(model.transportRunning);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    EXPECT_EQ(model.GetCursorFrame(), 10000);
}

TEST_F(TransportCommandsTest, NothingStartsAtTheEndOrOnARefusedDevice)
{
    model.SetCursorFrame(44100);
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    EXPECT_TRUE(messages.empty());

    model.SetCursorFrame(0);
    NullDevice_RefuseFormat(NULLDIR_OUTPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    EXPECT_EQ(Play(), 0);
    EXPECT_FALSE(model.transportRunning);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TransportCommandsTest, ARecordingEndedByItsLimitIsSplicedByTheEndMessage)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
    DocumentRecording recording;
    RecordSettings record;
    record.inputDevice = static_cast<int>(waveInGetNumDevs()) - 1;
    record.autoStopMilliseconds = 100;
    model.SetCursorFrame(0);
    ASSERT_EQ(recording.Start(model, controller, record, window.m_hWnd), 1);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(window.kinds[0], kEndOfLoneInput);
    OnOperationEnd(model, controller, &recording, static_cast<int>(window.kinds[0]), window.serials[0]);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_FALSE(model.transportRunning);
    EXPECT_EQ(model.GetLength(), 44100 + 4410);
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
}

TEST_F(TransportCommandsTest, ScrubLoopsAWindowAfterTheCursorThatFollowsIt)
{
    model.SetCursorFrame(5000);
    ASSERT_EQ(StartScrub(model, controller, output, 500), 1);
    EXPECT_TRUE(model.scrubbing);
    EXPECT_EQ(model.transportStart, 5000);
    std::int64_t start = -1, end = -1;
    ASSERT_TRUE(controller.GetPlayRange(&start, &end));
    EXPECT_EQ(start, 5000);
    EXPECT_EQ(end, 5000 + 22050);
    // A second start while busy does nothing.
    EXPECT_EQ(StartScrub(model, controller, output, 500), 0);
    // Pause does nothing while only playback runs.
    EXPECT_FALSE(TogglePause(controller));

    model.SetCursorFrame(9000);
    UpdateScrubRange(model, controller, 250);
    ASSERT_TRUE(controller.GetPlayRange(&start, &end));
    EXPECT_EQ(start, 9000);
    EXPECT_EQ(end, 9000 + 11025);
    EXPECT_EQ(model.transportStart, 9000);

    EXPECT_EQ(StopTransportRequest(model, controller, nullptr), 1);
    EXPECT_FALSE(model.scrubbing);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    // Idle: the range is only stored for the next start.
    model.SetCursorFrame(100);
    UpdateScrubRange(model, controller, 500);
    EXPECT_EQ(model.transportStart, 9000);
    EXPECT_TRUE(MovePlayCursorToStart(model));
    EXPECT_EQ(model.GetCursorFrame(), 9000);
    EXPECT_FALSE(MovePlayCursorToStart(model));
}

TEST_F(TransportCommandsTest, PauseTogglesOnlyARecording)
{
    NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
    DocumentRecording recording;
    RecordSettings record;
    record.inputDevice = static_cast<int>(waveInGetNumDevs()) - 1;
    NullDevice_SetClock(NULLCLOCK_STEPPED);
    ASSERT_EQ(recording.Start(model, controller, record, window.m_hWnd), 1);
    EXPECT_FALSE(controller.IsRecordPaused());
    EXPECT_TRUE(TogglePause(controller));
    EXPECT_TRUE(controller.IsRecordPaused());
    EXPECT_TRUE(TogglePause(controller));
    EXPECT_FALSE(controller.IsRecordPaused());
    EXPECT_EQ(StopTransportRequest(model, controller, &recording), 1);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
}

} // namespace
