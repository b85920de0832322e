// Playback on the JACK driver of a private dummy server goes through the
// rack: the port hears the document at the gain plug-in's level.
#include "EndMessageReceiver.h"
#include "JackServerFixture.h"
#include "PlaybackFixture.h"

#include "pluginhost/EngineHost.h"
#include "pluginhost/PluginHost.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 256;
constexpr int kLead = kRate / 2;

class JackRackTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start(kRate, kPeriod)) << "jackd -d dummy did not start";
        CreateAsioDeviceEngine();
        WriteDeviceNameSetting(kOutputDeviceKey, "JACK [ASIO]");
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        SetPluginHost(&host);
        SetOperationPluginHost(&engine);
        controller.SetMainEffect(GUID{});
    }
    void TearDown() override
    {
        controller.StopOperation(kOutputSlot);
        SetOperationPluginHost(nullptr);
        SetPluginHost(nullptr);
        window.DestroyWindow();
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
        server.Stop();
    }

    JackServer server;
    EndMessageReceiver window;
    PluginHost host;
    EngineHost engine{host};
};

} // namespace

TEST_F(JackRackTest, ThePortHearsTheDocumentThroughTheRacksGain)
{
    constexpr int kFrames = 20000;
    std::vector<std::int32_t> samples(2 * static_cast<std::size_t>(kLead), 0);
    for (int i = 1; i <= kFrames; ++i) {
        samples.push_back(i);
        samples.push_back(-i);
    }
    WritePlainWave(Path("a.wav"), 2, kRate, 16, samples);
    auto document = DocumentOf(Path("a.wav"), kLead + kFrames, kRate);
    PluginListEntry entry;
    entry.name = "Gain";
    entry.path = QA_GAIN_MODULE;
    entry.kind = 0;
    host.PluginList().push_back(entry);
    ASSERT_EQ(host.LoadSlotPlugin(QA_GAIN_MODULE, "Gain", kRate, 5, -1), 1);
    host.GetSlot(5).instance->SetParameter(1, static_cast<float>((24.0 - 20.0 * std::log10(2.0)) / 48.0));

    JackProbeClient probe(static_cast<std::size_t>(4 * kRate));
    ASSERT_TRUE(probe.Open());
    probe.Arm();
    const WAVEFORMATEX format = Pcm(2, kRate, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.useMainEffect = 1;
    request.notifyWindow = window.m_hWnd;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    // The driver's ports exist once the start opened it.
    const bool connected = winui::PumpUntil(
        [&] { return jack_connect(probe.Client(), "QuorlenAce:out_1", probe.InName().c_str()) == 0; }, 5000);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 1; }, 10000)) << "the end message";
    const std::size_t heard = probe.RecordedThroughTheCycle(2 * kPeriod);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    SKIP_ON_XRUNS(probe);
    const std::vector<float>& got = probe.Samples();
    std::size_t first = 0;
    while (first < heard && got[first] == 0.0f)
        ++first;
    ASSERT_LT(first + kFrames, heard) << "not all was heard";
    for (int i = 0; i < kFrames; i += 7)
        ASSERT_NEAR(got[first + static_cast<std::size_t>(i)], 0.5f * static_cast<float>(i + 1) / 32767.0f, 2e-7f)
            << "frame " << i;
}
