// The low-latency engine on the JACK driver of a private dummy server: what
// the output client delivers reaches another client sample for sample, input
// reaches the input client, and a stopped engine passes input through.
#include "JackServerFixture.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioSampleConversion.h"
#include "playbackdevices/AsioSettings.h"
#include "playbackdevices/DeviceChoice.h"
#include "playbackdevices/DeviceFormats.h"
#include "playbackdevices/DeviceSettings.h"

#include "resource_devices.h"
#include "shell/SettingsStore.h"

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 256;
// Input is limited to full scale: the probe counts in steps that stay below it.
constexpr float kStep = 1.0f / 1048576.0f;

// Counts 1, 2, 3, ... on both channels for `blocks` buffers, then ends.
struct CountingSource {
    int blocks = 0;
    int delivered = 0;
    float next = 0.0f;
    long size = kPeriod;
};

int DeliverCounting(float* block, void* context)
{
    auto& source = *static_cast<CountingSource*>(context);
    if (source.delivered >= source.blocks)
        return 0;
    ++source.delivered;
    for (long i = 0; i < source.size; ++i) {
        source.next += 1.0f;
        block[2 * i] = source.next;
        block[2 * i + 1] = source.next;
    }
    return static_cast<int>(source.size);
}

struct InputSink {
    std::vector<float> frames = std::vector<float>(2 * kRate, 0.0f);
    std::atomic<std::size_t> count{0};
};

int ReceiveInput(void* left, void* right, void* context, CAsioDeviceEngine*)
{
    auto& sink = *static_cast<InputSink*>(context);
    const std::size_t at = sink.count;
    if (at + kPeriod > sink.frames.size() / 2)
        return 1;
    std::vector<float> pairs(2 * kPeriod);
    ConvertAsioInputToFloat(left, right, kPeriod, pairs.data(), ASIOSTFloat32LSB, nullptr);
    for (int i = 0; i < kPeriod; ++i)
        sink.frames[at + static_cast<std::size_t>(i)] = pairs[2 * static_cast<std::size_t>(i)];
    sink.count = at + kPeriod;
    return 1;
}

class AsioEngineJackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start(kRate, kPeriod)) << "jackd -d dummy did not start";
        CreateAsioDeviceEngine();
        SetAsioOutputDeviceName("JACK [ASIO]");
    }
    void TearDown() override
    {
        DestroyAsioDeviceEngine();
        server.Stop();
    }
    static WAVEFORMATEX FloatFormat(DWORD rate)
    {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
        format.nChannels = 2;
        format.nSamplesPerSec = rate;
        format.wBitsPerSample = 32;
        format.nBlockAlign = 8;
        format.nAvgBytesPerSec = rate * 8;
        return format;
    }
    static void WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    JackServer server;
};

TEST_F(AsioEngineJackTest, PlaysEverySampleOfTheSourceOnce)
{
    RepeatUntilNoXruns(3, [&](int* xruns) {
        CountingSource source;
        source.blocks = 40;
        WAVEFORMATEX format = FloatFormat(kRate);
        WAVEFORMATEX device{};
        ASSERT_EQ(OpenAsioStream(&format, &DeliverCounting, &source, &device, nullptr, nullptr, 0), 1);
        EXPECT_EQ(device.nChannels, 1);
        EXPECT_EQ(device.wBitsPerSample, 32);
        EXPECT_EQ(device.nSamplesPerSec, static_cast<DWORD>(kRate));
        long size = 0;
        ASSERT_TRUE(GetAsioBufferSize(&size));
        ASSERT_EQ(size, kPeriod);

        JackProbeClient probe(2 * kRate);
        ASSERT_TRUE(probe.Open());
        ASSERT_TRUE(probe.Connect("QuorlenAce:out_1", probe.InName().c_str()));
        // The driver's ports exist once it is loaded; the connection holds across start.
        probe.Arm();
        ASSERT_TRUE(StartAsioEngine());
        WaitFor([&] { return probe.Recorded() >= static_cast<std::size_t>((source.blocks + 8) * kPeriod); });
        std::int64_t position = 0;
        DWORD milliseconds = 0;
        ASSERT_EQ(GetAsioPosition(&position, &milliseconds), 1);
        EXPECT_GT(position, 0);
        EXPECT_TRUE(StopAsioEngine());
        EXPECT_FALSE(StopAsioEngine()) << "not running";
        CloseAsioDriver();
        if ((*xruns = probe.Xruns()) > 0)
            return;
        EXPECT_EQ(CountingRunLength(probe.Samples(), probe.Recorded()), source.blocks * kPeriod);
    });
}

TEST_F(AsioEngineJackTest, RefusedRatesFallBackAlongTheTable)
{
    struct Case {
        DWORD asked;
        DWORD opened;
    };
    // The server runs at 48000 only: lower table rates are tried first, then
    // upwards from the start entry.
    const Case cases[] = {{48000, 48000}, {44100, 48000}, {22050, 48000}, {12345, 48000}, {192000, 48000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        CountingSource source;
        WAVEFORMATEX format = FloatFormat(c.asked);
        WAVEFORMATEX device{};
        ASSERT_EQ(OpenAsioStream(&format, &DeliverCounting, &source, &device, nullptr, nullptr, 0), 1);
        EXPECT_EQ(format.nSamplesPerSec, c.opened);
        EXPECT_EQ(format.nAvgBytesPerSec, c.opened * 8);
        EXPECT_EQ(device.nSamplesPerSec, c.opened);
    }
    SetAsioOutputDeviceName("No Such Driver [ASIO]");
    CountingSource source;
    WAVEFORMATEX format = FloatFormat(kRate);
    EXPECT_EQ(OpenAsioStream(&format, &DeliverCounting, &source, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_TRUE(IsAsioDriverFailed());
}

TEST_F(AsioEngineJackTest, InputReachesTheInputClientAndMonitorPassesItThrough)
{
    RepeatUntilNoXruns(3, [&](int* xruns) {
        SetAsioDirectMonitor(0);
        CountingSource source;
        InputSink sink;
        WAVEFORMATEX format = FloatFormat(kRate);
        ASSERT_EQ(OpenAsioStream(&format, &DeliverCounting, &source, nullptr, &ReceiveInput, &sink, 0), 1);
        ASSERT_TRUE(HasAsioInputChannels());
        JackProbeClient probe(2 * kRate, kStep);
        ASSERT_TRUE(probe.Open());
        ASSERT_TRUE(probe.Connect(probe.OutName().c_str(), "QuorlenAce:in_1"));
        probe.Arm();
        ASSERT_TRUE(StartAsioEngine());
        WaitFor([&] { return sink.count >= static_cast<std::size_t>(20 * kPeriod); });
        const std::size_t received = sink.count;
        if ((*xruns = probe.Xruns()) > 0) {
            StopAsioEngine();
            CloseAsioDriver();
            return;
        }
        ASSERT_GE(received, static_cast<std::size_t>(20 * kPeriod));
        std::size_t first = 0;
        while (first < received && sink.frames[first] == 0.0f)
            ++first;
        for (std::size_t i = first + 1; i < received; ++i)
            ASSERT_EQ(sink.frames[i], sink.frames[i - 1] + kStep) << "at " << i;

        // Stopped with the monitor on: the input comes out of the output pair.
        SetAsioDirectMonitor(1);
        EXPECT_TRUE(StopAsioEngine());
        ASSERT_TRUE(probe.Connect("QuorlenAce:out_1", probe.InName().c_str()));
        probe.Arm();
        const std::size_t from = probe.Recorded();
        WaitFor([&] { return probe.Recorded() >= from + 20 * kPeriod; });
        if ((*xruns = probe.Xruns()) > 0) {
            CloseAsioDriver();
            return;
        }
        const std::vector<float>& heard = probe.Samples();
        std::size_t nonzero = from;
        while (nonzero < probe.Recorded() && heard[nonzero] == 0.0f)
            ++nonzero;
        ASSERT_LT(nonzero + 4 * kPeriod, probe.Recorded()) << "the pass-through is heard";
        for (std::size_t i = nonzero + 1; i < nonzero + 4 * kPeriod; ++i)
            ASSERT_EQ(heard[i], heard[i - 1] + kStep) << "at " << i;
        CloseAsioDriver();
    });
    SetAsioDirectMonitor(0);
}

TEST_F(AsioEngineJackTest, APeriodChangeRebuildsTheBuffersFromTheUiThread)
{
    CountingSource source;
    source.blocks = 1 << 20;
    WAVEFORMATEX format = FloatFormat(kRate);
    ASSERT_EQ(OpenAsioStream(&format, &DeliverCounting, &source, nullptr, nullptr, nullptr, 0), 1);
    ASSERT_TRUE(StartAsioEngine());
    JackProbeClient probe(16);
    ASSERT_TRUE(probe.Open());
    WaitFor([&] { return source.delivered >= 4; });
    EXPECT_FALSE(IsAsioResetPending());
    ASSERT_EQ(jack_set_buffer_size(probe.Client(), 2 * kPeriod), 0);
    WaitFor([] { return IsAsioResetPending() != FALSE; });
    ASSERT_TRUE(IsAsioResetPending());
    // Until the rebuild the old buffers are left alone: no block is asked for.
    const int before = source.delivered;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(source.delivered, before + 1);

    source.size = 2 * kPeriod;
    ASSERT_TRUE(ServiceAsioResetRequest());
    long size = 0;
    ASSERT_TRUE(GetAsioBufferSize(&size));
    EXPECT_EQ(size, 2 * kPeriod);
    const int rebuilt = source.delivered;
    WaitFor([&] { return source.delivered >= rebuilt + 4; });
    EXPECT_GE(source.delivered, rebuilt + 4) << "playback goes on at the new size";
    EXPECT_TRUE(StopAsioEngine());
    CloseAsioDriver();
}

} // namespace

namespace {

TEST_F(AsioEngineJackTest, TheDriverListsTheRatesItAcceptsWithItsSampleType)
{
    WriteDeviceNameSetting(kInputDeviceKey, "JACK [ASIO]");
    const DeviceFormatList list = ListDeviceFormats(true);
    EXPECT_EQ(list.errorId, 0);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"32Bit Float 48000Hz "})) << "the server runs at one rate";
    WriteDeviceNameSetting(kInputDeviceKey, "Gone [ASIO]");
    const DeviceFormatList gone = ListDeviceFormats(true);
    EXPECT_EQ(gone.errorId, IDS_ASIO_LOAD_FAILED);
    EXPECT_TRUE(gone.lines.empty());
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
}

} // namespace

namespace {

TEST_F(AsioEngineJackTest, TheSettingsDialogListsTheDriversPairsAndClocks)
{
    WriteDeviceNameSetting(kInputDeviceKey, "JACK [ASIO]");
    // A stored pair the driver does not have leaves its first pair in use.
    WriteAsioChoice(kAsioOutputPairKey, 3);
    ASSERT_TRUE(LoadAsioDriverForTest("JACK"));
    EXPECT_EQ(AsioChannelPairNames(false), (std::vector<std::string>{"out_1 1 & 2"}));
    EXPECT_EQ(AsioChannelPairNames(true), (std::vector<std::string>{"in_1 1 & 2"}));
    EXPECT_EQ(AsioClockSourceNames(), (std::vector<std::string>{"JACK server"}));
    EXPECT_EQ(GetAsioOutputSampleType(), ASIOSTFloat32LSB) << "the output pair is still set";
    CloseAsioDriver();
    EXPECT_EQ(ReadAsioMaxFsSetting(), -1);
    WriteAsioMaxFsSetting(176400);
    EXPECT_EQ(ReadAsioMaxFsSetting(), 176400);
    WriteStringSetting("Settings", kAsioOutputPairKey, nullptr, kSettingsFileName, TRUE);
    WriteStringSetting("Settings", kAsioMaxRateKey, nullptr, kSettingsFileName, TRUE);
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
}

TEST_F(AsioEngineJackTest, AFirstStartChoosesARunningServerForOutputAndInput)
{
    WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
    std::string chosen, gone;
    EXPECT_EQ(ChooseAvailableDevices(&chosen, &gone), DeviceChoice::Chosen);
    EXPECT_EQ(chosen, "JACK [ASIO]");
    char name[100] = {};
    GetOutputDeviceName(name, sizeof name);
    EXPECT_STREQ(name, "JACK [ASIO]");
    GetInputDeviceName(name, sizeof name);
    EXPECT_STREQ(name, "JACK [ASIO]");
    EXPECT_EQ(ChooseAvailableDevices(&chosen, &gone), DeviceChoice::Kept) << "the server is still there";
    WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
}

} // namespace
