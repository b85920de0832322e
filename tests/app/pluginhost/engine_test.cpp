// The host inside the audio controller: renders and playback go through the
// rack and the preview slot, with a plug-in's latency trimmed.
#include "HostFixture.h"
#include "PlaybackFixture.h"

#include "pluginhost/EngineHost.h"

#include "playback/SpectrumFeed.h"
#include "playback/WaveOperation.h"
#include "win32/nulldevice.h"

#include <cmath>

namespace {

class EndCounter : public CWnd {
public:
    int ends = 0;

protected:
    afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM)
    {
        ends += wParam == kEndOfOutput ? 1 : 0;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EndCounter, CWnd)
ON_MESSAGE(kWaveOperationEndMessage, &EndCounter::OnEnd)
END_MESSAGE_MAP()

class EngineTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        engineHost = std::make_unique<EngineHost>(*host);
        SetOperationPluginHost(engineHost.get());
        controller = std::make_unique<CWaveOperationController>();
        controller->SetMainEffect(GUID{});
    }
    void TearDown() override
    {
        controller.reset();
        SetOperationPluginHost(nullptr);
        engineHost.reset();
        HostTest::TearDown();
    }
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    std::unique_ptr<WaveDocument> Document(int frames)
    {
        WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(frames, -30000, 30000));
        auto document = std::make_unique<WaveDocument>("", 0, 44100, 16, 2);
        document->AppendFileRange(Path("a.wav").c_str(), frames, 44100, 0, frames, 16, 2, false, nullptr);
        return document;
    }
    int Render(WaveDocument* document, const std::string& target, int useMainEffect, int hostChain)
    {
        const WAVEFORMATEX format = Pcm(2, 44100, 16);
        return controller->RenderDocument(target.c_str(), &format, document, useMainEffect, 1, 0, kOpenEnd, 204, 204,
                                          nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, hostChain, 0, 0);
    }

    std::unique_ptr<EngineHost> engineHost;
    std::unique_ptr<CWaveOperationController> controller;
};

} // namespace

TEST_F(EngineTest, ARenderThroughARackSlotCarriesThePluginsGain)
{
    const int frames = 30000;
    auto document = Document(frames);
    AddEntry("Gain", kGainModule);
    PluginInstance* gain = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(gain, nullptr);
    gain->SetParameter(1, GainParameter(-20.0 * std::log10(2.0)));
    ASSERT_EQ(Render(document.get(), Path("out.wav"), 1, 0), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; i += 97) {
        ASSERT_NEAR(got[2 * static_cast<std::size_t>(i)], (-30000 + i) / 2.0, 1.0) << i;
        ASSERT_NEAR(got[2 * static_cast<std::size_t>(i) + 1], (30000 - i) / 2.0, 1.0) << i;
    }
}

TEST_F(EngineTest, ABypassedSlotWithLatencyRendersTheSourceUnmovedAndUnchanged)
{
    // The delay line holds the dry signal back by the latency the engine trims.
    const int frames = 20000;
    auto document = Document(frames);
    AddEntry("Delay", kLatencyModule);
    PluginInstance* delay = LoadRack(6, "Delay", kLatencyModule);
    ASSERT_NE(delay, nullptr);
    delay->SetParameter(1, GainParameter(12.0));
    delay->SetBypass(1);
    ASSERT_EQ(Render(document.get(), Path("out.wav"), 1, 0), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; i += 89)
        ASSERT_EQ(got[2 * static_cast<std::size_t>(i)], -30000 + i) << i;
}

TEST_F(EngineTest, ThePreviewSlotRendersTheEffectDialogsPlugin)
{
    const int frames = 12000;
    auto document = Document(frames);
    AddEntry("Gain", kGainModule);
    ASSERT_EQ(host->LoadPreviewPlugin(kGainModule, "Gain", 44100), 1);
    host->GetSlot(kPreviewSlot).instance->SetParameter(1, GainParameter(-20.0 * std::log10(4.0)));
    ASSERT_EQ(Render(document.get(), Path("out.wav"), 0, kPluginPreviewSlot), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; i += 101)
        ASSERT_NEAR(got[2 * static_cast<std::size_t>(i) + 1], (30000 - i) / 4.0, 1.0) << i;
}

// The two-engine reverb scales its input block in place, as a plug-in may:
// at -6 dB in, +6 dB out and dry only it writes half the input there and
// puts out the input itself, so the slot after it must hear its output.
TEST_F(EngineTest, APluginThatWritesItsInputFeedsTheNextSlotOnlyWithItsOutput)
{
    const int frames = 12000;
    auto document = Document(frames);
    AddEntry("ReverbB", QA_REVERBB_MODULE);
    AddEntry("Gain", kGainModule);
    PluginInstance* reverb = LoadRack(0, "ReverbB", QA_REVERBB_MODULE);
    PluginInstance* gain = LoadRack(1, "Gain", kGainModule);
    ASSERT_NE(reverb, nullptr);
    ASSERT_NE(gain, nullptr);
    reverb->SetParameter(1, 1.0f);
    reverb->SetParameter(2, 533.0f / 593.0f);
    reverb->SetParameter(7, 0.0f);
    gain->SetParameter(1, GainParameter(-20.0 * std::log10(2.0)));
    ASSERT_EQ(Render(document.get(), Path("out.wav"), 1, 0), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("out.wav"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(frames) * 2);
    // the reverb's gain records read 0.50005 and 2.00005
    for (int i = 0; i < frames; i += 103) {
        ASSERT_NEAR(got[2 * static_cast<std::size_t>(i)], (-30000 + i) / 2.0, 2.0) << i;
        ASSERT_NEAR(got[2 * static_cast<std::size_t>(i) + 1], (30000 - i) / 2.0, 2.0) << i;
    }
}

TEST_F(EngineTest, PlaybackOnTheNullDeviceGoesThroughTheRack)
{
    NullDevice_Reset();
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    // The newest run the monitor holds is the last block: a long one.
    const int frames = 60000;
    auto document = Document(frames);
    AddEntry("Gain", kGainModule);
    PluginInstance* gain = LoadRack(2, "Gain", kGainModule);
    ASSERT_NE(gain, nullptr);
    gain->SetParameter(1, GainParameter(-20.0 * std::log10(2.0)));
    SetSpectrumFeedPosition(kSpectrumFeedLate);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = static_cast<int>(waveOutGetNumDevs()) - 1;
    request.format = &format;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.useMainEffect = 1;
    EndCounter window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    request.notifyWindow = window.m_hWnd;
    ASSERT_EQ(controller->StartOutputOperation(&request), kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.ends == 1; }, 10000));
    std::vector<float> left(1000), right(1000);
    ASSERT_TRUE(controller->ReadOutputAnalysisSamples(std::int64_t{1} << 40, 1000, left.data(), right.data()));
    for (int i = 0; i < 1000; i += 37) {
        const int frame = frames - 1000 + i;
        ASSERT_NEAR(left[static_cast<std::size_t>(i)], 0.5 * (-30000 + frame) / 32768.0, 1e-3) << i;
        ASSERT_NEAR(right[static_cast<std::size_t>(i)], 0.5 * (30000 - frame) / 32768.0, 1e-3) << i;
    }
    controller->StopOperationAndReport(0, kOutputSlot, nullptr);
    SetSpectrumFeedPosition(kSpectrumFeedEarly);
    window.DestroyWindow();
    NullDevice_Reset();
}
