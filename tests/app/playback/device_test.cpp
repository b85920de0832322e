// Playback to the audio device through the null device: the end message once
// the device has played everything, positions, and the device's refusals.
#include "PlaybackFixture.h"

#include "playback/LibraryFilter.h"
#include "playback/SpectrumFeed.h"
#include "playback/WaveOperation.h"

#include "VxWaveCore/FileConversion.h"
#include "win32/nulldevice.h"
#include "winui/Session.h"
#include "winui/afxwin.h"

#include <algorithm>
#include <cmath>

namespace {

class EndCounter : public CWnd {
public:
    int ends = 0;

protected:
    afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM)
    {
        if (wParam == kEndOfOutput)
            ++ends;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EndCounter, CWnd)
ON_MESSAGE(kWaveOperationEndMessage, &EndCounter::OnEnd)
END_MESSAGE_MAP()

class DeviceTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        NullDevice_SetClock(NULLCLOCK_INSTANT);
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        window.DestroyWindow();
        NullDevice_Reset();
    }

    static int NullDeviceIndex() { return static_cast<int>(waveOutGetNumDevs()) - 1; }

    int Play(WaveDocument* document, std::int64_t start, std::int64_t end, int loopCount, int device)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document;
        request.deviceIndex = device;
        request.format = &format;
        request.rangeStart = start;
        request.rangeEnd = end;
        request.loopCount = loopCount;
        request.notifyWindow = window.m_hWnd;
        return controller.StartOutputOperation(&request);
    }

    EndCounter window;
    WAVEFORMATEX format = Pcm(2, 44100, 16);
};

} // namespace

TEST_F(DeviceTest, ARangePlaysToTheEndAndPostsOneEndMessage)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(60000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 60000);
    ASSERT_EQ(Play(document.get(), 1000, 51000, 1, NullDeviceIndex()), kOperationStarted);
    EXPECT_TRUE(controller.IsAudioBusy());
    ASSERT_TRUE(winui::PumpUntil([&] { return window.ends == 1; }, 10000));
    EXPECT_EQ(controller.GetPosition(controller.GetOutputOperation()), 50000);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    EXPECT_FALSE(controller.IsAudioBusy());
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
    winui::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(window.ends, 1);
}

TEST_F(DeviceTest, TheOutputMeterReadsWhatPlaysAndNothingOnceTheDocumentHasPlayedOut)
{
    NullDevice_SetClock(NULLCLOCK_STEPPED);
    const int frames = 22050;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, std::vector<std::int32_t>(2 * frames, 16384));
    auto document = DocumentOf(Path("a.wav"), frames);
    ASSERT_EQ(Play(document.get(), 0, kOpenEnd, 1, NullDeviceIndex()), kOperationStarted);
    QVTFLOATMETER meter{};
    ASSERT_TRUE(NullDevice_AdvanceClock(100));
    ASSERT_TRUE(winui::PumpUntil([&] { return controller.GetOutputMeter(&meter) && meter.left > 0.0f; }, 10000));
    EXPECT_NEAR(meter.left, 0.5f, 0.001f);
    EXPECT_NEAR(meter.right, 0.5f, 0.001f);
    // Played to its end, the device still runs until the end is handled.
    for (int step = 0; step < 50 && window.ends == 0; ++step) {
        NullDevice_AdvanceClock(100);
        winui::PumpUntil([&] { return window.ends > 0; }, 100);
    }
    ASSERT_EQ(window.ends, 1);
    ASSERT_NE(controller.GetOutputOperation(), nullptr);
    EXPECT_TRUE(controller.GetOutputMeter(&meter));
    EXPECT_EQ(meter.left, 0.0f);
    EXPECT_EQ(meter.right, 0.0f);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    EXPECT_FALSE(controller.GetOutputMeter(&meter));
}

TEST_F(DeviceTest, EndlessLoopPlaysUntilStopped)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    ASSERT_EQ(Play(document.get(), 0, 4000, 0, NullDeviceIndex()), kOperationStarted);
    CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
    ASSERT_TRUE(winui::PumpUntil([&] { return operation->GetFramesPlayed() > 40000; }, 10000));
    // Positions stay inside the looped range.
    const LONGLONG position = controller.GetPosition(operation);
    EXPECT_GE(position, 0);
    EXPECT_LE(position, 4000);
    EXPECT_EQ(window.ends, 0);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
}

TEST_F(DeviceTest, DeviceRefusalsAndMissingDevicesGiveTheirCodes)
{
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    // A device that refuses every format, the fallbacks too.
    NullDevice_RefuseFormat(NULLDIR_OUTPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    EXPECT_EQ(Play(document.get(), 0, kOpenEnd, 1, NullDeviceIndex()), kOperationOutputFormat);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    NullDevice_Reset();
    NullDevice_SetNoDriver(NULLNODRIVER_OPEN, NULLDIR_OUTPUT);
    EXPECT_EQ(Play(document.get(), 0, kOpenEnd, 1, NullDeviceIndex()), kOperationOutputBusy);
    EXPECT_EQ(Play(document.get(), 0, kOpenEnd, 1, -1), kOperationNoOutputDevice);
    EXPECT_FALSE(controller.IsAudioBusy());
}

TEST_F(DeviceTest, TheSpectrumMonitorHoldsTheNewestPlayedSamples)
{
    const int frames = 60000;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, -30000, 30000));
    auto document = DocumentOf(Path("a.wav"), frames);
    WAVEFORMATEX seen{};
    EXPECT_FALSE(controller.GetOutputFormat(&seen));
    ASSERT_EQ(Play(document.get(), 0, kOpenEnd, 1, NullDeviceIndex()), kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.ends == 1; }, 10000));
    ASSERT_TRUE(controller.GetOutputFormat(&seen));
    EXPECT_EQ(seen.wFormatTag, WAVE_FORMAT_IEEE_FLOAT);
    EXPECT_EQ(seen.nSamplesPerSec, 44100u);
    // A position not queued (any more) gives the newest run: the document's end.
    std::vector<float> left(1000), right(1000);
    ASSERT_TRUE(controller.ReadOutputAnalysisSamples(std::int64_t{1} << 40, 1000, left.data(), right.data()));
    for (int i = 0; i < 1000; i += 37) {
        const int frame = frames - 1000 + i;
        ASSERT_NEAR(left[static_cast<std::size_t>(i)], (-30000 + frame) / 32768.0, 1e-4) << i;
        ASSERT_NEAR(right[static_cast<std::size_t>(i)], (30000 - frame) / 32768.0, 1e-4) << i;
    }
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    EXPECT_FALSE(controller.ReadOutputAnalysisSamples(0, 1000, left.data(), right.data()));
}

TEST_F(DeviceTest, ALateSpectrumFeedSeesTheLiveEffectsOutput)
{
    // The live equaliser halves the level at its output: an early feed sees
    // the block as read, a late one the block as it goes to the device.
    const int frames = 60000;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, -30000, 30000));
    auto document = DocumentOf(Path("a.wav"), frames);
    controller.SetMainEffect(GUID{});
    CLibraryFilter* equaliser = controller.GetMainEffect();
    ASSERT_EQ(equaliser->CreateByKind(FILTERKIND_GRAPHIC_EQ), 1);
    equaliser->SetParameter(FILTERKIND_GRAPHIC_EQ, 0, 1);
    equaliser->SetParameter(FILTERKIND_GRAPHIC_EQ, 2, static_cast<int>(std::lround(-20 * std::log10(2.0) * 65536)));
    const struct {
        int position;
        double scale;
    } cases[] = {{kSpectrumFeedEarly, 1.0}, {kSpectrumFeedLate, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SetSpectrumFeedPosition(c.position);
        window.ends = 0;
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document.get();
        request.deviceIndex = NullDeviceIndex();
        request.format = &format;
        request.rangeEnd = kOpenEnd;
        request.loopCount = 1;
        request.useMainEffect = 1;
        request.notifyWindow = window.m_hWnd;
        ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
        ASSERT_TRUE(winui::PumpUntil([&] { return window.ends == 1; }, 10000));
        std::vector<float> left(1000), right(1000);
        ASSERT_TRUE(controller.ReadOutputAnalysisSamples(std::int64_t{1} << 40, 1000, left.data(), right.data()));
        for (int i = 0; i < 1000; i += 37) {
            const int frame = frames - 1000 + i;
            ASSERT_NEAR(left[static_cast<std::size_t>(i)], c.scale * (-30000 + frame) / 32768.0, 1e-3) << i;
            ASSERT_NEAR(right[static_cast<std::size_t>(i)], c.scale * (30000 - frame) / 32768.0, 1e-3) << i;
        }
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    }
    SetSpectrumFeedPosition(kSpectrumFeedLate);
}

TEST_F(DeviceTest, AnImmediateRangeChangeMovesTheLoopingPlaybackThere)
{
    // Left samples -20000 + frame: the first range plays negative values, the second positive.
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(40000, -20000, 20000));
    auto document = DocumentOf(Path("a.wav"), 40000);
    ASSERT_EQ(Play(document.get(), 0, 5000, 0, NullDeviceIndex()), kOperationStarted);
    CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
    ASSERT_TRUE(winui::PumpUntil([&] { return operation->GetFramesPlayed() > 60000; }, 10000));
    std::vector<float> left(2000), right(2000);
    ASSERT_TRUE(controller.ReadOutputAnalysisSamples(std::int64_t{1} << 40, 2000, left.data(), right.data()));
    EXPECT_LT(*std::max_element(left.begin(), left.end()), -14000 / 32768.0);

    controller.UpdatePlayRange(30000, 35000, TRUE);
    std::int64_t start = 0, end = 0;
    ASSERT_TRUE(controller.GetPlayRange(&start, &end));
    EXPECT_EQ(start, 30000);
    EXPECT_EQ(end, 35000);
    const std::int64_t played = operation->GetFramesPlayed();
    ASSERT_TRUE(winui::PumpUntil([&] { return operation->GetFramesPlayed() > played + 100000; }, 10000));
    ASSERT_TRUE(controller.ReadOutputAnalysisSamples(std::int64_t{1} << 40, 2000, left.data(), right.data()));
    EXPECT_GE(*std::min_element(left.begin(), left.end()), 9999 / 32768.0);
    EXPECT_LT(*std::max_element(left.begin(), left.end()), 15001 / 32768.0);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
}
