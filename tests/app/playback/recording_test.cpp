// Recording from the input device (the null device's tone): the length
// limit, the record format, pause with and without the pre-record ring.
#include "FileSizeLimit.h"
#include "PlaybackFixture.h"

#include "playback/WaveOperation.h"

#include "document/PeakCache.h"
#include "document/PeakRecordTap.h"

#include "VxWaveCore/RecordingBuffer.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/nulldevice.h"
#include "winui/Session.h"
#include "winui/afxwin.h"

#include <cmath>
#include <filesystem>

namespace {

class RecordingTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, 441);
    }
    void TearDown() override
    {
        controller.StopOperation(kInputSlot);
        NullDevice_Reset();
    }

    static int NullInput() { return static_cast<int>(waveInGetNumDevs()) - 1; }

    int Record(const std::string& target, const WAVEFORMATEX& recordFormat, std::int64_t limit, int paused,
               int preRecordMs)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.targetFile = target.c_str();
        request.recordFormat = &recordFormat;
        request.format = &recordFormat;
        request.deviceIndex = NullInput();
        request.recordLimit = limit;
        request.rangeEnd = kOpenEnd;
        request.isInput = 1;
        request.startPaused = paused;
        request.preRecordMs = preRecordMs;
        return controller.StartInputOperation(&request, 1);
    }

    // Moves the device clock in steps the worker keeps up with, so every
    // buffer is handled before the next comes due.
    void Advance(int milliseconds)
    {
        for (int t = 0; t < milliseconds; t += 100) {
            NullDevice_AdvanceClock(100);
            elapsed_ += 100;
            ASSERT_TRUE(WaitForFrames(elapsed_ * 44100 / 1000 / 10240 * 10240));
        }
    }

    // Waits until the worker has taken this many frames from the device.
    bool WaitForFrames(std::int64_t frames)
    {
        CQVTNewImmWaveOperation* input = controller.GetInputOperation();
        return winui::PumpUntil([&] { return controller.GetInputFramesReceived(input) >= frames; }, 10000);
    }

    std::int64_t elapsed_ = 0;
};

} // namespace

TEST_F(RecordingTest, ALengthLimitWritesExactlyThatManyFramesInTheRecordFormat)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    const WAVEFORMATEX mono8 = Pcm(1, 22050, 8);
    ASSERT_EQ(Record(Path("rec.wav"), mono8, 30000, 0, 0), kOperationStarted);
    EXPECT_TRUE(controller.IsAudioBusy());
    EXPECT_EQ(controller.GetRecordingEndFrame(), 30000);
    // The device records 16-bit stereo; the file gets what was asked.
    ASSERT_TRUE(winui::PumpUntil([&] { return controller.GetInputOperation()->GetFramesWritten() >= 30000; }, 10000));
    int writeOk = 0;
    controller.StopOperationAndReport(1, kInputSlot, &writeOk);
    EXPECT_EQ(writeOk, 1);
    EXPECT_EQ(Soxi("-s", Path("rec.wav")), "30000");
    EXPECT_EQ(Soxi("-c", Path("rec.wav")), "1");
    EXPECT_EQ(Soxi("-b", Path("rec.wav")), "8");
    // The tone is there: its peak near half of full scale.
    const std::vector<std::int16_t> got = SoxSamples16(Path("rec.wav"));
    int peak = 0;
    for (std::int16_t s : got)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 16384, 600);
}

TEST_F(RecordingTest, PausedTimeIsCutAndThePreRecordRingKeepsTheLastBlocksBeforeTheResume)
{
    const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
    for (const int preRecordMs : {0, 500}) {
        SCOPED_TRACE(preRecordMs);
        NullDevice_SetClock(NULLCLOCK_STEPPED);
        const std::string target = Path("paused" + std::to_string(preRecordMs) + ".wav");
        ASSERT_EQ(Record(target, stereo, kOpenEnd, 1, preRecordMs), kOperationStarted);
        EXPECT_TRUE(controller.IsRecordPaused());
        // Two seconds paused: blocks of 10240 frames arrive and only the ring keeps any.
        elapsed_ = 0;
        Advance(2000);
        EXPECT_EQ(controller.GetPosition(controller.GetInputOperation()), 0);
        EXPECT_EQ(controller.SetRecordPause(FALSE), 1);
        EXPECT_EQ(controller.SetRecordPause(FALSE), 0);
        Advance(1000);
        EXPECT_EQ(controller.GetPosition(controller.GetInputOperation()), 4 * 10240);
        controller.StopOperationAndReport(1, kInputSlot, nullptr);
        // 500 ms at 10240-frame blocks is three whole blocks.
        const int held = preRecordMs ? 3 * 10240 : 0;
        EXPECT_EQ(Soxi("-s", target), std::to_string(held + 4 * 10240));
    }
}

TEST_F(RecordingTest, NoInputDeviceAndRefusedFormatsGiveTheirCodes)
{
    const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.isInput = 1;
    request.format = &stereo;
    request.deviceIndex = -2;
    EXPECT_EQ(controller.StartInputOperation(&request, 0), kOperationNoInputDevice);
    NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    request.deviceIndex = NullInput();
    EXPECT_EQ(controller.StartInputOperation(&request, 0), kOperationInputFormat);
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
}

TEST_F(RecordingTest, AMemoryRecordingFeedsThePeakCacheOnlyWhileTheTapIsOn)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
    PeakCache cache(nullptr);
    PeakCache* previous = AppPeakCache();
    AppPeakCache() = &cache;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        cache.ResetRecordedPeaks();
        EnablePeakRecordTap(on);
        CQVTAudioMemoryBufferManager memory;
        ASSERT_EQ(memory.Create(&stereo, Path("spill.wav").c_str(), 0, 4096, kOpenEnd, nullptr, nullptr), 1);
        ASSERT_EQ(controller.StartRecording(&memory, NullInput(), &stereo, 30000, nullptr, 0, kOpenEnd, nullptr, 0, 0),
                  kOperationStarted);
        ASSERT_TRUE(
            winui::PumpUntil([&] { return controller.GetInputOperation()->GetFramesWritten() >= 30000; }, 10000));
        controller.StopOperation(kInputSlot);
        // One peak per 256 frames, the last block partly filled.
        EXPECT_EQ(cache.GetCoveredFrames(), on ? (30000 + 255) / 256 * 256 : 0);
    }
    EnablePeakRecordTap(false);
    AppPeakCache() = previous;
}

// Only one-bit input goes to a DSF file: a DSD-native document recorded from
// a PCM device keeps the PCM in memory instead of writing it as one-bit audio.
TEST_F(RecordingTest, ADsdDocumentRecordedFromAPcmDeviceIsHeldAsPcm)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
    WaveDocument document("", 0, 44100, 16, 2);
    document.Dsd().dsdRate = 64 * 44100 / 16;
    CQVTAudioMemoryBufferManager memory;
    ASSERT_EQ(memory.Create(&stereo, Path("spill.wav").c_str(), 0, 4096, kOpenEnd, nullptr, Path("take.dsf").c_str()),
              1);
    ASSERT_EQ(controller.StartRecording(&memory, NullInput(), &stereo, 30000, &document, 0, kOpenEnd, nullptr, 0, 0),
              kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return controller.GetInputOperation()->GetFramesWritten() >= 30000; }, 10000));
    controller.StopOperation(kInputSlot);
    EXPECT_EQ(memory.m_bDSD, 0);
    EXPECT_EQ(memory.GetMaxBufferSample(), 30000);
    EXPECT_FALSE(std::filesystem::exists(Path("take.dsf")));
}

TEST_F(RecordingTest, AFailedWriteKeepsARecordingThatHoldsFramesAndWarnsEitherWay)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
    std::vector<std::string> boxes;
    const auto previous = winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& box) {
        boxes.push_back(box.text);
        return IDOK;
    });
    // How many bytes an empty recording's header takes.
    ASSERT_EQ(Record(Path("probe.wav"), stereo, 1000, 0, 0), kOperationStarted);
    ASSERT_TRUE(controller.GetInputOperation()->WaitForCompletion(10000));
    controller.StopOperationAndReport(1, kInputSlot, nullptr);
    std::int64_t header = 0;
    ASSERT_EQ(GetWaveAttr_D(Path("probe.wav").c_str(), nullptr, nullptr, nullptr, nullptr, &header, nullptr, nullptr),
              WAVEEDOPEN_OK);
    EXPECT_TRUE(boxes.empty());

    const struct {
        std::int64_t room;
        bool kept;
    } cases[] = {{10000, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const std::string target = Path("full" + std::to_string(c.room) + ".wav");
        {
            FileSizeLimit limit(static_cast<rlim_t>(header + c.room));
            ASSERT_EQ(Record(target, stereo, kOpenEnd, 0, 0), kOperationStarted);
            // The failed write ends the recording by itself.
            ASSERT_TRUE(controller.GetInputOperation()->WaitForCompletion(10000));
        }
        boxes.clear();
        int writeOk = -1;
        controller.StopOperationAndReport(1, kInputSlot, &writeOk);
        EXPECT_EQ(writeOk, c.kept ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(target), c.kept);
        if (c.kept) {
            const long frames = std::stol(Soxi("-s", target));
            EXPECT_GT(frames, 0);
            EXPECT_LE(frames, c.room / 4);
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Failed to write while recording"), std::string::npos);
    }
    winui::SetMessageBoxResponder(previous);
}
