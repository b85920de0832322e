// The cursor timer's document side with the real controller and the null
// input device: the tenth-tick refresh, the overflow message once per
// recording, and the watchdog that stops a recording that receives nothing.
#include "EditorModelFixture.h"

#include "editor/CursorTimer.h"
#include "editor/DocumentCommands.h"
#include "editor/RecordCommands.h"
#include "playback/WaveOperationController.h"

#include "win32/nulldevice.h"
#include "winui/Session.h"

namespace {

class CursorTimerTest : public EditorModelFixture {
protected:
    void SetUp() override
    {
        EditorModelFixture::SetUp();
        NullDevice_Reset();
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
        settings.inputDevice = static_cast<int>(waveInGetNumDevs()) - 1;
        settings.autoStopMilliseconds = 60000;
        NewDocument(model, NewDocumentFormat{});
    }
    void TearDown() override
    {
        if (recording.IsRecording())
            recording.Stop(model, controller);
        NullDevice_Reset();
        EditorModelFixture::TearDown();
    }

    // Ticks until the watchdog asks for Stop; the tick count, or 0 within limit.
    int TicksUntilStop(int limit)
    {
        for (int n = 1; n <= limit; ++n)
            if (TickCursorTimer(model, controller, false).stopRecording)
                return n;
        return 0;
    }

    CWaveOperationController controller;
    DocumentRecording recording;
    RecordSettings settings;
};

TEST_F(CursorTimerTest, HeavierDisplaysRefreshOnEveryTenthTick)
{
    std::vector<int> refreshed;
    for (int n = 1; n <= 30; ++n)
        if (TickCursorTimer(model, controller, false).refreshDisplays)
            refreshed.push_back(n);
    EXPECT_EQ(refreshed, (std::vector<int>{11, 21}));
}

TEST_F(CursorTimerTest, AnOverflowIsToldOncePerRecording)
{
    TickCursorTimer(model, controller, true);
    TickCursorTimer(model, controller, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("The recording buffer does not have enough free space.", 0), 0u);
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    ASSERT_EQ(recording.Start(model, controller, settings, nullptr), 1);
    EXPECT_TRUE(model.recording);
    TickCursorTimer(model, controller, true);
    EXPECT_EQ(messages.size(), 2u) << "a new recording tells again";
    recording.Stop(model, controller);
    EXPECT_FALSE(model.recording);
}

TEST_F(CursorTimerTest, ASilentDeviceStopsTheRecordingAfterOneSecond)
{
    // The stepped clock delivers no input until it is advanced.
    NullDevice_SetClock(NULLCLOCK_STEPPED);
    ASSERT_EQ(recording.Start(model, controller, settings, nullptr), 1);
    EXPECT_EQ(TicksUntilStop(150), kWatchdogTicks);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().rfind("Error with recording device .", 0), 0u);
    EXPECT_EQ(TicksUntilStop(150), 0) << "the watchdog fires once";
}

TEST_F(CursorTimerTest, ADeliveringDeviceKeepsRecording)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    ASSERT_EQ(recording.Start(model, controller, settings, nullptr), 1);
    CQVTNewImmWaveOperation* input = controller.GetRecordingOperation();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(winui::PumpUntil([&] { return controller.GetInputFramesReceived(input) > 0; }, 5000));
    EXPECT_EQ(TicksUntilStop(150), 0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
