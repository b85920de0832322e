// Playback and recording through the audio controller on the JACK driver of
// a private dummy server: a document's samples reach the driver's port one
// for one, and what a port plays lands in the recording one for one.
#include "EndMessageReceiver.h"
#include "JackServerFixture.h"
#include "MonitorStateReceiver.h"
#include "PlaybackFixture.h"

#include "playback/OperationPluginHost.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"

#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 256;
// The document starts with this much silence, time enough to connect the probe.
constexpr int kLead = kRate / 2;
// The probe plays multiples of this step: exact in 24 bits.
constexpr float kStep = 1.0f / 1048576.0f;

// Connects two ports as soon as both exist: the driver's ports appear only
// when the start opens it.
class LateConnection {
public:
    LateConnection(jack_client_t* client, std::string from, std::string to)
        : thread_([=, this] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
              while (!stop_ && std::chrono::steady_clock::now() < deadline) {
                  if (jack_port_by_name(client, from.c_str()) && jack_port_by_name(client, to.c_str()) &&
                      jack_connect(client, from.c_str(), to.c_str()) == 0) {
                      connected_ = true;
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~LateConnection()
    {
        stop_ = true;
        thread_.join();
    }
    bool Connected() const { return connected_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> connected_{false};
    std::thread thread_;
};

// A plug-in chain that passes its blocks through and takes ten periods over one of them.
class SlowOnceHost : public OperationPluginHost {
public:
    void StartRack() override {}
    void Prepare(int, const WAVEFORMATEX&, int) override {}
    int Latency(int) override { return 0; }
    void Process(int, float* const* in, float* const* out, int frames) override
    {
        if (++calls == kSlowCall)
            std::this_thread::sleep_for(std::chrono::microseconds(10 * 1000000LL * kPeriod / kRate));
        for (int c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + frames, out[c]);
    }
    void Reset(int) override {}
    bool PreviewProcessesOffline() override { return false; }
    void SetPreviewLength(std::int64_t) override {}

    // Well after the start, when the queue ahead of the driver is full.
    static constexpr int kSlowCall = 200;
    std::atomic<int> calls{0};
};

class AsioJackTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start(kRate, kPeriod)) << "jackd -d dummy did not start";
        CreateAsioDeviceEngine();
        WriteDeviceNameSetting(kOutputDeviceKey, "JACK [ASIO]");
        WriteDeviceNameSetting(kInputDeviceKey, "JACK [ASIO]");
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        controller.StopOperation(kOutputSlot);
        controller.StopOperation(kInputSlot);
        window.DestroyWindow();
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
        WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
        server.Stop();
    }

    int Play(WaveDocument* document, std::int64_t start, std::int64_t end)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document;
        request.deviceIndex = GetOutputDeviceId();
        request.format = &format;
        request.rangeStart = start;
        request.rangeEnd = end;
        request.loopCount = 1;
        request.notifyWindow = window.m_hWnd;
        return controller.StartOutputOperation(&request);
    }

    // The probe heard 1, 2, ... frames on the engine's 16-bit scale (over
    // 32767) after its silence, and silence after them.
    static void ExpectHeardCountingTo(const JackProbeClient& probe, std::size_t heard, int frames)
    {
        const std::vector<float>& got = probe.Samples();
        std::size_t first = 0;
        while (first < heard && got[first] == 0.0f)
            ++first;
        ASSERT_LT(first, heard) << "nothing was heard";
        ASSERT_LE(first + static_cast<std::size_t>(frames), heard) << "the end was not heard";
        for (int i = 0; i < frames; ++i)
            ASSERT_EQ(got[first + static_cast<std::size_t>(i)], static_cast<float>(i + 1) / 32767.0f) << "frame " << i;
        for (std::size_t i = first + static_cast<std::size_t>(frames); i < heard; ++i)
            ASSERT_EQ(got[i], 0.0f) << "after the end, at " << i;
    }

    JackServer server;
    EndMessageReceiver window;
    WAVEFORMATEX format = Pcm(2, kRate, 16);
};

} // namespace

TEST_F(AsioJackTest, APlayedDocumentReachesThePortSampleForSample)
{
    // Left counts 1, 2, 3, ... after the lead, right down from -1.
    constexpr int kFrames = 20000;
    std::vector<std::int32_t> samples(2 * static_cast<std::size_t>(kLead), 0);
    for (int i = 1; i <= kFrames; ++i) {
        samples.push_back(i);
        samples.push_back(-i);
    }
    WritePlainWave(Path("a.wav"), 2, kRate, 16, samples);
    auto document = DocumentOf(Path("a.wav"), kLead + kFrames, kRate);

    RepeatUntilNoXruns(3, [&](int* xruns) {
        window.kinds.clear();
        int overruns = 0;
        JackProbeClient probe(static_cast<std::size_t>(4 * kRate));
        ASSERT_TRUE(probe.Open());
        probe.Arm();
        {
            LateConnection connection(probe.Client(), "QuorlenAce:out_1", probe.InName());
            ASSERT_EQ(Play(document.get(), 0, kOpenEnd), kOperationStarted);
            CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
            ASSERT_TRUE(operation->UsesAsioStream());
            EXPECT_FALSE(operation->IsFileOperation());
            ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 1; }, 10000)) << "the end message";
            EXPECT_EQ(window.kinds[0], kEndOfOutput);
            EXPECT_TRUE(connection.Connected());
            // The position reaches the document's end behind the driver's latency
            // and stops there, not in the silence after it.
            EXPECT_TRUE(winui::PumpUntil([&] { return controller.GetPosition(operation) >= kLead + kFrames; }, 2000));
            winui::PumpUntil([] { return false; }, 50);
            EXPECT_EQ(controller.GetPosition(operation), kLead + kFrames);
            overruns = operation->GetAsioOverruns();
        }
        // Everything queued has played by the time the end message comes.
        const std::size_t heard = probe.RecordedThroughTheCycle(2 * kPeriod);
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        EXPECT_EQ(controller.GetOutputOperation(), nullptr);
        if ((*xruns = probe.Xruns()) > 0)
            return;
        EXPECT_EQ(overruns, 0);
        const std::vector<float>& got = probe.Samples();
        std::size_t first = 0;
        while (first < heard && got[first] == 0.0f)
            ++first;
        ASSERT_LT(first, heard) << "nothing was heard";
        // The engine's 16-bit scale: positive samples over 32767.
        for (int i = 0; i < kFrames; ++i)
            ASSERT_EQ(got[first + static_cast<std::size_t>(i)], static_cast<float>(i + 1) / 32767.0f) << "frame " << i;
        for (std::size_t i = first + kFrames; i < heard; ++i)
            ASSERT_EQ(got[i], 0.0f) << "after the end, at " << i;
    });
}

TEST_F(AsioJackTest, AConnectionMadeBeforePlayIsKeptAndHearsTheDocumentSampleForSample)
{
    // A first Play makes the ports; the user connects a recorder to them
    // while nothing plays, and the next Play reaches it.
    constexpr int kFrames = 20000;
    std::vector<std::int32_t> samples(2 * static_cast<std::size_t>(kLead), 0);
    for (int i = 1; i <= kFrames; ++i) {
        samples.push_back(i);
        samples.push_back(-i);
    }
    WritePlainWave(Path("a.wav"), 2, kRate, 16, samples);
    auto document = DocumentOf(Path("a.wav"), kLead + kFrames, kRate);
    ASSERT_EQ(Play(document.get(), 0, kRate / 10), kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 1; }, 10000)) << "the first end message";
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);

    JackProbeClient probe(static_cast<std::size_t>(4 * kRate));
    ASSERT_TRUE(probe.Open());
    ASSERT_TRUE(probe.Connect("QuorlenAce:out_1", probe.InName().c_str()));
    probe.Arm();
    ASSERT_EQ(Play(document.get(), 0, kOpenEnd), kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 2; }, 10000)) << "the second end message";
    const std::size_t heard = probe.RecordedThroughTheCycle(2 * kPeriod);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    SKIP_ON_XRUNS(probe);
    ExpectHeardCountingTo(probe, heard, kFrames);
}

TEST_F(AsioJackTest, ARecordingFromThePortHoldsEverySampleItPlayed)
{
    RepeatUntilNoXruns(3, [&](int* xruns) {
        JackProbeClient probe(16, kStep);
        ASSERT_TRUE(probe.Open());
        const WAVEFORMATEX record = Pcm(2, kRate, 24);
        const std::string target = Path("rec.wav");
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.isInput = 1;
        request.targetFile = target.c_str();
        request.recordFormat = &record;
        request.format = &record;
        request.deviceIndex = GetInputDeviceId();
        request.rangeEnd = kOpenEnd;
        request.notifyWindow = window.m_hWnd;
        {
            LateConnection connection(probe.Client(), probe.OutName(), "QuorlenAce:in_1");
            ASSERT_EQ(controller.StartInputOperation(&request, 1), kOperationStarted);
            CQVTNewImmWaveOperation* input = controller.GetInputOperation();
            ASSERT_TRUE(input->UsesAsioStream());
            probe.Arm();
            ASSERT_TRUE(winui::PumpUntil([&] { return input->GetFramesWritten() >= kRate; }, 10000));
            EXPECT_TRUE(connection.Connected());
            EXPECT_GT(controller.GetPosition(input), 0);
            EXPECT_EQ(input->GetAsioOverruns(), 0);
        }
        int writeOk = 0;
        controller.StopOperationAndReport(0, kInputSlot, &writeOk);
        EXPECT_EQ(writeOk, 1);
        if ((*xruns = probe.Xruns()) > 0)
            return;
        ASSERT_EQ(Soxi("-b", target), "24");
        // sox widens each 24-bit sample to 32 bits: one step is 8 << 8.
        const std::string raw = RunCommand("sox '" + target + "' -t raw -e signed -b 32 -L -");
        const std::size_t frames = raw.size() / 8;
        ASSERT_GE(frames, static_cast<std::size_t>(kRate));
        auto sample = [&](std::size_t frame, int channel) {
            std::int32_t value = 0;
            std::memcpy(&value, raw.data() + frame * 8 + static_cast<std::size_t>(channel) * 4, 4);
            return value;
        };
        std::size_t first = 0;
        while (first < frames && sample(first, 0) == 0)
            ++first;
        ASSERT_LT(first + kRate / 2, frames) << "the probe is heard";
        for (std::size_t i = first + 1; i < frames; ++i) {
            ASSERT_EQ(sample(i, 0), sample(i - 1, 0) + (8 << 8)) << "frame " << i;
            ASSERT_EQ(sample(i, 1), 0) << "the unconnected right input, frame " << i;
        }
    });
}

TEST_F(AsioJackTest, ABufferSizeChangeEndsPlaybackAndTheNextPlayRunsOnTheNewBuffers)
{
    WritePlainWave(Path("a.wav"), 2, kRate, 16, StereoRamp(kRate, 1, -1));
    auto document = DocumentOf(Path("a.wav"), kRate, kRate);
    ASSERT_EQ(Play(document.get(), 0, kRate / 2), kOperationStarted);
    JackProbeClient probe(16);
    ASSERT_TRUE(probe.Open());
    ASSERT_EQ(jack_set_buffer_size(probe.Client(), 2 * kPeriod), 0);
    ASSERT_TRUE(winui::PumpUntil([] { return IsAsioResetPending() != FALSE; }, 5000));
    // The operation on the old buffers is told it ended; the rebuild waits for its stop.
    ASSERT_TRUE(winui::PumpUntil([&] { return controller.ServiceAsioReset() || !window.kinds.empty(); }, 5000));
    ASSERT_EQ(window.kinds.size(), 1u);
    EXPECT_TRUE(IsAsioResetPending());
    ASSERT_TRUE(controller.IsCurrentOperation(kOutputSlot, window.serials[0]));
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    EXPECT_TRUE(controller.ServiceAsioReset());
    EXPECT_FALSE(IsAsioResetPending());
    long size = 0;
    ASSERT_TRUE(GetAsioBufferSize(&size));
    EXPECT_EQ(size, 2 * kPeriod);

    ASSERT_EQ(Play(document.get(), 0, kRate / 4), kOperationStarted);
    ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 2; }, 5000)) << "plays to its end";
    EXPECT_EQ(controller.GetOutputOperation()->GetAsioOverruns(), 0);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
}

// A soak run outside CI: QA_SOAK_SECONDS of playback at QA_SOAK_PERIOD frames.
TEST(AsioJackSoak, LongPlaybackAtASmallPeriodHasNoOverrun)
{
    const char* seconds = std::getenv("QA_SOAK_SECONDS");
    const char* period = std::getenv("QA_SOAK_PERIOD");
    if (!seconds || !period)
        GTEST_SKIP() << "set QA_SOAK_SECONDS and QA_SOAK_PERIOD to run";
    const int length = std::atoi(seconds);
    JackServer server;
    ASSERT_TRUE(server.Start(kRate, std::atoi(period)));
    CreateAsioDeviceEngine();
    WriteDeviceNameSetting(kOutputDeviceKey, "JACK [ASIO]");
    TempDir dir;
    const std::string path = dir.path() + "/soak.wav";
    std::vector<std::int32_t> samples;
    for (int i = 0; i < kRate * 4; ++i) {
        const auto s = static_cast<std::int32_t>(8000.0 * std::sin(i * 0.05));
        samples.push_back(s);
        samples.push_back(-s);
    }
    WritePlainWave(path, 2, kRate, 16, samples);
    WaveDocument document("", 0, kRate, 16, 2);
    document.AppendFileRange(path.c_str(), kRate * 4, kRate, 0, kRate * 4, 16, 2, false, nullptr);
    {
        CWaveOperationController controller;
        WAVEFORMATEX format = Pcm(2, kRate, 16);
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = &document;
        request.deviceIndex = GetOutputDeviceId();
        request.format = &format;
        request.rangeEnd = kRate * 4;
        request.loopCount = 0;
        JackProbeClient probe(16);
        ASSERT_TRUE(probe.Open());
        probe.Arm();
        ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
        std::this_thread::sleep_for(std::chrono::seconds(length));
        CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
        const std::int64_t played = operation->GetFramesPlayed();
        std::printf("soak: %d s at %s frames, %lld frames produced, %d overruns, longest fill %d us, %d server xruns\n",
                    length, period, static_cast<long long>(played), operation->GetAsioOverruns(),
                    operation->GetAsioLongestFillMicroseconds(), probe.Xruns());
        EXPECT_EQ(operation->GetAsioOverruns(), 0);
        EXPECT_GE(played, static_cast<std::int64_t>(length - 1) * kRate);
        controller.StopOperation(kOutputSlot);
    }
    CloseAsioDriver();
    DestroyAsioDeviceEngine();
    WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
}


TEST_F(AsioJackTest, PlaybackJoinsTheMonitoringStreamAtItsRate)
{
    MonitorStateReceiver monitor;
    ASSERT_TRUE(monitor.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    controller.RegisterMonitorWindow(monitor.m_hWnd, TRUE);
    ASSERT_TRUE(winui::PumpUntil([&] { return !monitor.states.empty(); }, 2000));
    EXPECT_EQ(monitor.states[0], 3u);
    CQVTNewImmWaveOperation* input = controller.GetInputOperation();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->UsesAsioStream());

    // A document at another rate than the server's plays on the shared stream.
    constexpr int kOtherRate = 44100;
    // Long enough to outlast a loaded machine's slow start of the input.
    WritePlainWave(Path("b.wav"), 2, kOtherRate, 16, StereoRamp(kOtherRate, 1, -1));
    auto document = DocumentOf(Path("b.wav"), kOtherRate, kOtherRate);
    format = Pcm(2, kOtherRate, 16);
    ASSERT_EQ(Play(document.get(), 0, kOpenEnd), kOperationStarted);
    // The stream carries both: monitoring takes its input in while the document plays.
    ASSERT_EQ(controller.GetInputOperation(), input);
    const std::int64_t received = controller.GetInputFramesReceived(input);
    EXPECT_TRUE(winui::PumpUntil(
        [&] { return controller.GetInputFramesReceived(input) > received + 4 * kPeriod || !window.kinds.empty(); },
        3000));
    EXPECT_TRUE(window.kinds.empty()) << "the input was taken in while the document played";
    WAVEFORMATEX target{};
    controller.GetOutputOperation()->GetTargetFormat(&target);
    EXPECT_EQ(target.nSamplesPerSec, static_cast<DWORD>(kRate));
    ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 1; }, 5000)) << "plays to its end";
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    // Monitoring runs on after playback, on the stream.
    CQVTNewImmWaveOperation* after = controller.GetInputOperation();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->UsesAsioStream());
    const std::int64_t before = controller.GetInputFramesReceived(after);
    ASSERT_TRUE(winui::PumpUntil([&] { return controller.GetInputFramesReceived(after) > before; }, 3000));
    controller.RegisterMonitorWindow(monitor.m_hWnd, FALSE);
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    monitor.DestroyWindow();
}

TEST_F(AsioJackTest, AFailedRecordingStartLeavesTheStreamFreeForTheNext)
{
    const WAVEFORMATEX record = Pcm(2, kRate, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.isInput = 1;
    const std::string missing = Path("no/such/folder/rec.wav");
    request.targetFile = missing.c_str();
    request.recordFormat = &record;
    request.format = &record;
    request.deviceIndex = GetInputDeviceId();
    request.rangeEnd = kOpenEnd;
    EXPECT_EQ(controller.StartInputOperation(&request, 1), kOperationFileFailed);
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    const std::string target = Path("rec.wav");
    request.targetFile = target.c_str();
    ASSERT_EQ(controller.StartInputOperation(&request, 1), kOperationStarted);
    EXPECT_TRUE(winui::PumpUntil([&] { return controller.GetInputOperation()->GetFramesWritten() > 0; }, 5000));
    controller.StopOperation(kInputSlot);
}

TEST_F(AsioJackTest, ABlockTenPeriodsSlowIsAbsorbedWithoutAGap)
{
    // Left counts 1, 2, 3, ... after the lead.
    constexpr int kFrames = kRate;
    std::vector<std::int32_t> samples(2 * static_cast<std::size_t>(kLead), 0);
    for (int i = 1; i <= kFrames; ++i) {
        samples.push_back(i % 30000);
        samples.push_back(0);
    }
    WritePlainWave(Path("a.wav"), 2, kRate, 16, samples);
    auto document = DocumentOf(Path("a.wav"), kLead + kFrames, kRate);
    SlowOnceHost host;
    SetOperationPluginHost(&host);
    struct Unset {
        ~Unset() { SetOperationPluginHost(nullptr); }
    } unset;

    RepeatUntilNoXruns(3, [&](int* xruns) {
        window.kinds.clear();
        host.calls = 0;
        JackProbeClient probe(static_cast<std::size_t>(4 * kRate));
        ASSERT_TRUE(probe.Open());
        probe.Arm();
        int overruns = 0;
        {
            LateConnection connection(probe.Client(), "QuorlenAce:out_1", probe.InName());
            WAVEOPERATIONREQUESTSTRUCT request;
            InitOperationRequest(&request);
            request.document = document.get();
            request.deviceIndex = GetOutputDeviceId();
            request.format = &format;
            request.rangeEnd = kOpenEnd;
            request.loopCount = 1;
            request.notifyWindow = window.m_hWnd;
            request.hostChain = 1;
            ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
            ASSERT_TRUE(winui::PumpUntil([&] { return window.kinds.size() == 1; }, 10000)) << "the end message";
            ASSERT_TRUE(connection.Connected());
            overruns = controller.GetOutputOperation()->GetAsioOverruns();
        }
        const std::size_t heard = probe.RecordedThroughTheCycle(2 * kPeriod);
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        ASSERT_GT(host.calls, SlowOnceHost::kSlowCall) << "the slow block was made";
        if ((*xruns = probe.Xruns()) > 0)
            return;
        EXPECT_EQ(overruns, 0) << "the driver never waited for the slow block";
        const std::vector<float>& got = probe.Samples();
        std::size_t first = 0;
        while (first < heard && got[first] == 0.0f)
            ++first;
        ASSERT_LT(first + kFrames, heard) << "the whole document was heard";
        for (int i = 0; i < kFrames; ++i)
            ASSERT_EQ(got[first + static_cast<std::size_t>(i)], static_cast<float>((i + 1) % 30000) / 32767.0f)
                << "frame " << i << ": no gap where the slow block was";
    });
}
