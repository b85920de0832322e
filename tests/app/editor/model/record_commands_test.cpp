// Recording into the document through the real audio controller, from the
// null input device's tone: insert and replace splices, the limits, the
// markers and the undo record.
#include "ActiveDocumentScope.h"
#include "EditorModelFixture.h"
#include "MonitorDuringProgress.h"
#include "MonitorStateReceiver.h"

#include "editor/DocumentCommands.h"
#include "editor/RecordCommands.h"
#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playback/DsdBlockReader.h"
#include "playback/WaveOperation.h"
#include "playback/WaveOperationController.h"
#include "playback/WorkDriveSpace.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/SettingsStore.h"

#include "win32/nulldevice.h"
#include "winui/Session.h"

#include <algorithm>
#include <cstdlib>

namespace {

class RecordCommandsTest : public EditorModelFixture {
protected:
    void SetUp() override
    {
        EditorModelFixture::SetUp();
        NullDevice_Reset();
        NullDevice_SetClock(NULLCLOCK_INSTANT);
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
        settings.inputDevice = static_cast<int>(waveInGetNumDevs()) - 1;
    }
    void TearDown() override
    {
        controller.StopOperation(kInputSlot);
        SetWorkDriveFreeBytesFunction(nullptr);
        NullDevice_Reset();
        EditorModelFixture::TearDown();
    }

    // Records until the controller's frame limit stops the input, then finishes.
    std::int64_t RecordToLimit()
    {
        EXPECT_EQ(recording.Start(model, controller, settings, nullptr), 1);
        EXPECT_TRUE(recording.IsRecording());
        const std::int64_t limit = recording.FrameLimit();
        CQVTNewImmWaveOperation* input = controller.GetInputOperation();
        EXPECT_TRUE(winui::PumpUntil([&] { return input->GetFramesWritten() >= limit; }, 20000));
        return recording.Stop(model, controller);
    }

    static int Peak(const std::vector<std::int32_t>& samples)
    {
        int peak = 0;
        for (std::int32_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    CWaveOperationController controller;
    DocumentRecording recording;
    RecordSettings settings;
};

TEST_F(RecordCommandsTest, AnEmptyDocumentTakesTheWholeRecordingAtTheAutoStopLength)
{
    NewDocument(model, NewDocumentFormat{});
    settings.autoStopMilliseconds = 500;
    EXPECT_EQ(RecordToLimit(), 22050);
    EXPECT_EQ(recording.FrameLimit(), 22050);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_FALSE(model.transportRunning);
    EXPECT_EQ(model.GetLength(), 22050);
    EXPECT_EQ(TopText(model), "Record");
    EXPECT_TRUE(model.modified);
    const Channels got = Render(model.Document());
    // The tone at half full scale in both channels.
    EXPECT_NEAR(Peak(got[0]), 16384, 600);
    EXPECT_NEAR(Peak(got[1]), 16384, 600);
    UndoEdits(model, 0);
    EXPECT_EQ(model.GetLength(), 0);
}

TEST_F(RecordCommandsTest, InsertingAtTheCursorMovesOlderMarkersButNotThoseSetWhileRecording)
{
    Open(model, 1, 10000);
    model.AddMarker(2000, MARK_GENERIC, false);
    model.AddMarker(6000, MARK_GENERIC, false);
    model.SetCursorFrame(4000);
    settings.autoStopMilliseconds = 100;
    ASSERT_EQ(recording.Start(model, controller, settings, nullptr), 1);
    model.AddMarker(4500, MARK_GENERIC, true);
    CQVTNewImmWaveOperation* input = controller.GetInputOperation();
    ASSERT_TRUE(winui::PumpUntil([&] { return input->GetFramesWritten() >= 4410; }, 20000));
    ASSERT_EQ(recording.Stop(model, controller), 4410);

    EXPECT_EQ(model.GetLength(), 14410);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{2000, 4500, 10410}));
    for (int i = 0; i < model.Markers().GetCount(); ++i)
        EXPECT_EQ(model.Markers().At(i)->state, MARKSTATE_NORMAL);
    const Channels source = SourceSamples(1, 10000);
    const Channels got = Render(model.Document());
    for (int c = 0; c < 2; ++c) {
        const auto& out = got[static_cast<std::size_t>(c)];
        const auto& in = source[static_cast<std::size_t>(c)];
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 4000, out.begin()));
        EXPECT_TRUE(std::equal(in.begin() + 4000, in.end(), out.begin() + 14410 - 6000));
        EXPECT_NEAR(Peak(std::vector<std::int32_t>(out.begin() + 4000, out.begin() + 8410)), 16384, 600);
    }
    UndoEdits(model, 0);
    EXPECT_EQ(Render(model.Document()), source);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{2000, 6000}));
}

TEST_F(RecordCommandsTest, ASpilledRecordingFollowsItsMemoryPartAndMovesMarkersByTheWhole)
{
    Open(model, 1, 10000);
    model.AddMarker(6000, MARK_GENERIC, false);
    model.SetCursorFrame(5000);
    settings.memoryFrames = 1; // one block in memory
    settings.autoStopMilliseconds = 7000;
    EXPECT_EQ(RecordToLimit(), 308700);
    EXPECT_EQ(SegmentCount(model.Document(), DOC_CHANNEL_LEFT), 4);
    EXPECT_EQ(model.GetLength(), 318700);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{314700}));
    const Channels source = SourceSamples(1, 10000);
    const Channels got = Render(model.Document());
    EXPECT_TRUE(std::equal(source[0].begin() + 5000, source[0].end(), got[0].begin() + 313700));
    // The tone runs on across the joint of the two files.
    EXPECT_NEAR(Peak(std::vector<std::int32_t>(got[0].begin() + 5000 + 0x40000, got[0].begin() + 313700)), 16384, 600);
}

TEST_F(RecordCommandsTest, OverRecordingRunsOnPastTheEndAndFromTheEndAppends)
{
    struct Case {
        std::int64_t cursor;
        std::int64_t memoryFrames; // a spill file beyond one block
    };
    for (const Case c : {Case{6000, 0x40000}, Case{10000, 0x40000}, Case{10000, 1}}) {
        SCOPED_TRACE(c.cursor);
        Open(model, 1, 10000);
        model.SetCursorFrame(c.cursor);
        settings.overRecord = true;
        settings.memoryFrames = c.memoryFrames;
        settings.autoStopMilliseconds = c.memoryFrames == 1 ? 7000 : 100;
        const std::int64_t recorded = RecordToLimit();
        EXPECT_EQ(recorded, settings.autoStopMilliseconds * 441 / 10);
        EXPECT_EQ(model.GetLength(), c.cursor + recorded);
        const Channels source = SourceSamples(1, 10000);
        const Channels got = Render(model.Document());
        EXPECT_TRUE(std::equal(source[0].begin(), source[0].begin() + c.cursor, got[0].begin()));
        EXPECT_NEAR(Peak(std::vector<std::int32_t>(got[0].begin() + c.cursor, got[0].end())), 16384, 600);
    }
}

TEST_F(RecordCommandsTest, ASelectionIsReplacedAndLimitsTheRecording)
{
    Open(model, 1, 10000);
    model.AddMarker(6000, MARK_GENERIC, false);
    model.SetSelection(3000, 4000, SELECT_RIGHT);
    EXPECT_EQ(RecordToLimit(), 1000);
    EXPECT_EQ(model.GetLength(), 10000);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{6000}));
    const Channels source = SourceSamples(1, 10000);
    const Channels got = Render(model.Document());
    // Only the right channel of the selection holds the tone.
    EXPECT_EQ(got[0], source[0]);
    EXPECT_TRUE(std::equal(source[1].begin(), source[1].begin() + 3000, got[1].begin()));
    EXPECT_TRUE(std::equal(source[1].begin() + 4000, source[1].end(), got[1].begin() + 4000));
    EXPECT_NEAR(Peak(std::vector<std::int32_t>(got[1].begin() + 3000, got[1].begin() + 4000)), 16384, 600);
}

TEST_F(RecordCommandsTest, RefusedStartsChangeNothingOrKeepOnlyTheRecord)
{
    Open(model, 1, 1000);
    SetWorkDriveFreeBytesFunction([]() -> std::int64_t { return 4000; });
    EXPECT_EQ(recording.Start(model, controller, settings, nullptr), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("does not have enough space"), std::string::npos);
    EXPECT_EQ(TopText(model), "Open");
    EXPECT_FALSE(model.modified);

    SetWorkDriveFreeBytesFunction(nullptr);
    settings.inputDevice = -1;
    EXPECT_EQ(recording.Start(model, controller, settings, nullptr), 0);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    // The controller's refusal comes after the record was taken.
    EXPECT_EQ(TopText(model), "Record");
    EXPECT_EQ(recording.Finish(model, controller), 0);
    EXPECT_EQ(model.GetLength(), 1000);
}

// A native DSD document records from the low-latency driver's one-bit input.
class DsdRecordCommandsTest : public RecordCommandsTest {
protected:
    static constexpr int kDsd64 = 64 * 44100;

    void TearDown() override
    {
        controller.StopOperation(kInputSlot);
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        AsioUnregisterDriver("Test");
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
        RecordCommandsTest::TearDown();
    }
    // The driver presents native DSD, first sample in bit 7, a different byte
    // pattern per channel; its device name is chosen when asked.
    void UseDriver(bool choose, long inputs = 2)
    {
        AsioTestDriverSetup setup;
        setup.type = ASIOSTDSDInt8MSB1;
        setup.bufferSize = 2048;
        setup.rates = {kDsd64};
        setup.channels = inputs;
        for (int ch = 0; ch < 2; ++ch) {
            setup.inputPatterns.emplace_back();
            for (int k = 0; k < 256; ++k)
                setup.inputPatterns.back().push_back(static_cast<unsigned char>(k * (ch ? 53 : 37) + ch * 90 + 11));
        }
        pattern[0] = setup.inputPatterns[0];
        pattern[1] = setup.inputPatterns[1];
        AsioRegisterTestDriver("Test", std::make_shared<AsioTestDriverState>(setup));
        CreateAsioDeviceEngine();
        if (choose) {
            // As at start-up: the chosen driver is tried once, which finds its channels.
            WriteDeviceNameSetting(kOutputDeviceKey, "Test [ASIO]");
            TestAsioOutputDriver(nullptr);
        }
    }
    std::vector<unsigned char> pattern[2];
};

TEST_F(DsdRecordCommandsTest, TheDocumentPlaysTheDriversBytesFromItsRecordedDsfFile)
{
    UseDriver(true);
    NewDocumentFormat format;
    format.dsdRate = kDsd64;
    NewDocument(model, format);
    settings.autoStopMilliseconds = 500;
    const std::int64_t frames = RecordToLimit();
    // Half a second: 22050 frames of the PCM side, 8 bytes of each channel a frame.
    EXPECT_EQ(recording.FrameLimit(), 22050 * 8);
    EXPECT_NEAR(static_cast<double>(frames), 22050.0, 64.0);
    EXPECT_EQ(model.GetLength(), frames);
    const WaveDocumentDsd& dsd = model.Document().Dsd();
    EXPECT_EQ(dsd.text, recording.DsfFilePath());
    EXPECT_EQ(dsd.dsdLength, 22050u * 64);
    EXPECT_EQ(dsd.dsdRate, static_cast<DWORD>(kDsd64 / 16));

    DsdBlockReader reader;
    ASSERT_TRUE(reader.Open(model.Document(), 0, kOpenEnd, 1));
    const int bytes = static_cast<int>(frames) * reader.BytesPerFrame();
    std::vector<unsigned char> left(static_cast<std::size_t>(bytes)), right(left.size());
    ASSERT_EQ(reader.Read(left.data(), right.data(), bytes), bytes);
    // The recording starts where the driver stood when the input started.
    const auto start = static_cast<std::size_t>(std::find(pattern[0].begin(), pattern[0].end(), left[0]) -
                                                pattern[0].begin());
    ASSERT_LT(start, 256u);
    for (std::size_t k = 0; k < left.size(); ++k) {
        ASSERT_EQ(left[k], pattern[0][(start + k) % 256]) << "left byte " << k;
        ASSERT_EQ(right[k], pattern[1][(start + k) % 256]) << "right byte " << k;
    }
}

// Input monitoring follows the active document's format: it stops while a DSD
// document is made and while the recording's DSF file is decoded, and runs
// again, one-bit, afterwards.
TEST_F(DsdRecordCommandsTest, InputMonitoringPausesWhileTheDocumentIsMadeAndTheRecordingDecoded)
{
    UseDriver(true);
    // Any input device: with the low-latency driver chosen the input is its own.
    WriteDeviceNameSetting(kInputDeviceKey, NULLDEVICE_NAME);
    const ActiveDocumentScope active(&model.Document());
    MonitorStateReceiver monitor;
    ASSERT_TRUE(monitor.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    NewDocumentFormat format;
    format.dsdRate = kDsd64;
    NewDocument(model, format);
    controller.RegisterMonitorWindow(monitor.m_hWnd, TRUE);
    ASSERT_EQ(monitor.TakePosted(), (std::vector<WPARAM>{3}));
    ASSERT_NE(controller.GetInputOperation(), nullptr);

    NewDocument(model, format, &controller);
    EXPECT_EQ(monitor.TakePosted(), (std::vector<WPARAM>{5, 3})) << "stopped and started again";
    EXPECT_NE(controller.GetInputOperation(), nullptr);

    MonitorDuringProgress displays(controller);
    ImportProgressDisplays* previous = SetImportProgressDisplays(&displays);
    // The recording takes the monitor's input; its end starts monitoring again.
    settings.autoStopMilliseconds = 200;
    const std::int64_t frames = RecordToLimit();
    SetImportProgressDisplays(previous);
    EXPECT_GT(frames, 0);
    ASSERT_FALSE(displays.monitoring.empty()) << "the decode showed its progress";
    EXPECT_EQ(std::count(displays.monitoring.begin(), displays.monitoring.end(), true), 0)
        << "no monitoring during the decode";
    EXPECT_TRUE(controller.IsMonitoringRequested());
    ASSERT_NE(controller.GetInputOperation(), nullptr);
    EXPECT_TRUE(IsAsioDsdMode()) << "the monitor follows the DSD document";
    controller.RegisterMonitorWindow(monitor.m_hWnd, FALSE);
    monitor.DestroyWindow();
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
}

TEST_F(DsdRecordCommandsTest, WithoutTheLowLatencyDriverOrItsInputsNothingStarts)
{
    NewDocumentFormat format;
    format.dsdRate = kDsd64;
    NewDocument(model, format);
    UseDriver(false);
    EXPECT_EQ(recording.Start(model, controller, settings, nullptr), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("using Windows driver"), std::string::npos);
    CloseAsioDriver();
    AsioUnregisterDriver("Test");
    UseDriver(true, 0);
    EXPECT_EQ(recording.Start(model, controller, settings, nullptr), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("doesn't support DSD native recording"), std::string::npos);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
}

TEST(RecordingByteLimit, HalfOfTheFreeSpaceAfterTheDocumentLessPeaksAndAReserve)
{
    // 100 MB free, a 10 MB stereo 16-bit document: half of 90 MB in whole
    // frames with their peak data, less 10240 bytes.
    const std::int64_t limit = RecordingByteLimit(100'000'000, 2'500'000, 2, 16);
    EXPECT_EQ(limit % 4, (4 - 10240 % 4) % 4);
    EXPECT_LT(limit, 45'000'000 - 10240);
    EXPECT_GT(limit, 45'000'000 * 0.98);
    EXPECT_LE(RecordingByteLimit(10'000'000, 2'500'000, 2, 16), 0);
}

} // namespace
