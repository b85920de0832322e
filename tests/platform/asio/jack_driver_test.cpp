// The JACK driver through the host calls, on a private dummy server.
#include "JackServerFixture.h"

#include "asio/asiohost.h"

#include <cstring>

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 256;

// What the buffer switch does in these tests: outputs count 1, 2, 3, ...;
// the first input is copied out.
struct SwitchState {
    ASIOBufferInfo infos[4] = {};
    long size = 0;
    std::int64_t next = 0;
    std::vector<float> input = std::vector<float>(kRate, 0.0f);
    std::atomic<std::size_t> inputCount{0};
    std::atomic<int> switches{0};
    std::atomic<int> resets{0};
};
SwitchState* g_state = nullptr;

void OnSwitch(long half, ASIOBool)
{
    SwitchState& state = *g_state;
    auto* in = static_cast<const float*>(state.infos[0].buffers[half]);
    auto* left = static_cast<float*>(state.infos[2].buffers[half]);
    auto* right = static_cast<float*>(state.infos[3].buffers[half]);
    for (long i = 0; i < state.size; ++i) {
        left[i] = static_cast<float>(++state.next);
        right[i] = -left[i];
        const std::size_t at = state.inputCount;
        if (at < state.input.size()) {
            state.input[at] = in[i];
            state.inputCount = at + 1;
        }
    }
    ++state.switches;
}

long OnMessage(long selector, long, void*, double*)
{
    if (selector == kAsioResetRequest)
        ++g_state->resets;
    return 1;
}

class JackDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start(kRate, kPeriod)) << "jackd -d dummy did not start";
        g_state = &state;
        ASSERT_TRUE(AsioLoadDriver("JACK"));
        ASIODriverInfo info{};
        ASSERT_EQ(ASIOInit(&info), ASE_OK);
    }
    void TearDown() override
    {
        ASIOExit();
        g_state = nullptr;
        server.Stop();
    }
    void CreateBuffers()
    {
        long minimum = 0, maximum = 0, granularity = 0;
        ASSERT_EQ(ASIOGetBufferSize(&minimum, &maximum, &state.size, &granularity), ASE_OK);
        for (int i = 0; i < 4; ++i) {
            state.infos[i].isInput = i < 2 ? ASIOTrue : ASIOFalse;
            state.infos[i].channelNum = i % 2;
        }
        ASSERT_EQ(ASIOCreateBuffers(state.infos, 4, state.size, &callbacks), ASE_OK);
    }
    void WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    JackServer server;
    SwitchState state;
    ASIOCallbacks callbacks = {&OnSwitch, nullptr, &OnMessage, nullptr};
};

TEST(AsioHost, AnswersNotPresentWithoutADriver)
{
    AsioRemoveCurrentDriver();
    long inputs = 0, outputs = 0;
    EXPECT_EQ(ASIOGetChannels(&inputs, &outputs), ASE_NotPresent);
    EXPECT_FALSE(AsioLoadDriver("no such driver"));
    char names[4][ASIO_DRIVER_NAME_CHARS];
    const int count = AsioGetDriverNames(names, 4);
    ASSERT_GE(count, 1);
    bool listed = false;
    for (int i = 0; i < count; ++i)
        listed = listed || std::strcmp(names[i], "JACK") == 0;
    EXPECT_TRUE(listed);
}

TEST_F(JackDriverTest, ReportsTheServersRatePeriodAndChannels)
{
    long inputs = 0, outputs = 0;
    ASSERT_EQ(ASIOGetChannels(&inputs, &outputs), ASE_OK);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(outputs, 2);
    long minimum = 0, maximum = 0, preferred = 0, granularity = 0;
    ASSERT_EQ(ASIOGetBufferSize(&minimum, &maximum, &preferred, &granularity), ASE_OK);
    EXPECT_EQ(preferred, kPeriod);
    EXPECT_EQ(ASIOCanSampleRate(kRate), ASE_OK);
    EXPECT_NE(ASIOCanSampleRate(44100), ASE_OK);
    EXPECT_NE(ASIOSetSampleRate(96000), ASE_OK);
    ASIOSampleRate rate = 0;
    ASSERT_EQ(ASIOGetSampleRate(&rate), ASE_OK);
    EXPECT_EQ(rate, kRate);

    ASIOIoFormat format{kASIODSDFormat};
    EXPECT_NE(ASIOFuture(kAsioSetIoFormat, &format), ASE_SUCCESS) << "PCM only";
    ASSERT_EQ(ASIOFuture(kAsioGetIoFormat, &format), ASE_SUCCESS);
    EXPECT_EQ(format.FormatType, kASIOPCMFormat);

    CreateBuffers();
    ASIOChannelInfo channel{};
    channel.channel = 1;
    channel.isInput = ASIOFalse;
    ASSERT_EQ(ASIOGetChannelInfo(&channel), ASE_OK);
    EXPECT_EQ(channel.type, ASIOSTFloat32LSB);
    EXPECT_EQ(channel.isActive, ASIOTrue);
    EXPECT_STREQ(channel.name, "out_2");
    EXPECT_NE(ASIOCreateBuffers(state.infos, 4, kPeriod * 2, &callbacks), ASE_OK) << "only the server's period";
}

TEST_F(JackDriverTest, OutputReachesAnotherClientSampleForSample)
{
    CreateBuffers();
    JackProbeClient probe(kRate);
    ASSERT_TRUE(probe.Open());
    ASSERT_EQ(ASIOStart(), ASE_OK);
    ASSERT_TRUE(probe.Connect("QuorlenAce:out_1", probe.InName().c_str()));
    probe.Arm();
    WaitFor([&] { return probe.Recorded() >= 40 * kPeriod; });
    ASSERT_EQ(ASIOStop(), ASE_OK);
    const std::size_t count = probe.Recorded();
    SKIP_ON_XRUNS(probe);
    const long run = CountingRunLength(probe.Samples(), count);
    EXPECT_GE(run, 20 * kPeriod) << "every sample of the buffer switches in order, none lost or doubled";

    ASIOSamples position{};
    ASIOTimeStamp time{};
    EXPECT_EQ(ASIOGetSamplePosition(&position, &time), ASE_SPNotAdvancing) << "stopped";
    EXPECT_EQ(state.next % kPeriod, 0);
}

TEST_F(JackDriverTest, InputFromAnotherClientReachesTheBuffers)
{
    CreateBuffers();
    JackProbeClient probe(16);
    ASSERT_TRUE(probe.Open());
    ASSERT_EQ(ASIOStart(), ASE_OK);
    ASSERT_TRUE(probe.Connect(probe.OutName().c_str(), "QuorlenAce:in_1"));
    probe.Arm();
    state.inputCount = 0;
    WaitFor([&] { return state.inputCount >= 40 * kPeriod; });
    ASIOSamples position{};
    ASIOTimeStamp time{};
    ASSERT_EQ(ASIOGetSamplePosition(&position, &time), ASE_OK);
    EXPECT_EQ(AsioSamplesToInt64(position) % kPeriod, 0);
    EXPECT_GT(AsioSamplesToInt64(position), 0);
    ASSERT_EQ(ASIOStop(), ASE_OK);
    SKIP_ON_XRUNS(probe);
    // The probe's signal starts at 1 when it activates, before the driver runs.
    std::size_t first = 0;
    while (first < state.inputCount && state.input[first] == 0.0f)
        ++first;
    ASSERT_LT(first, state.inputCount);
    for (std::size_t i = first + 1; i < state.inputCount; ++i)
        ASSERT_EQ(state.input[i], state.input[i - 1] + 1.0f) << "at " << i;
}

TEST_F(JackDriverTest, PortsStartConnectedToTheSystemAndKeepTheirConnectionsFromStreamToStream)
{
    JackProbeClient probe(kRate);
    ASSERT_TRUE(probe.Open());
    for (const char* pair : {"in_1 system:capture_1", "in_2 system:capture_2", "out_1 system:playback_1",
                             "out_2 system:playback_2"}) {
        const std::string text = pair;
        const std::string ours = "QuorlenAce:" + text.substr(0, text.find(' '));
        jack_port_t* port = jack_port_by_name(probe.Client(), ours.c_str());
        ASSERT_NE(port, nullptr) << ours;
        EXPECT_TRUE(jack_port_connected_to(port, text.substr(text.find(' ') + 1).c_str())) << pair;
    }
    // Connected before any stream, as a user does, then a stream opens and
    // closes the driver, and the next stream is heard and hears.
    ASSERT_TRUE(probe.Connect("QuorlenAce:out_1", probe.InName().c_str()));
    ASSERT_TRUE(probe.Connect(probe.OutName().c_str(), "QuorlenAce:in_1"));
    CreateBuffers();
    ASSERT_EQ(ASIOStart(), ASE_OK);
    WaitFor([&] { return state.switches >= 4; });
    ASSERT_EQ(ASIOStop(), ASE_OK);
    ASSERT_EQ(ASIODisposeBuffers(), ASE_OK);
    ASIOExit();
    ASSERT_TRUE(AsioLoadDriver("JACK"));
    ASIODriverInfo info{};
    ASSERT_EQ(ASIOInit(&info), ASE_OK);
    CreateBuffers();
    state.inputCount = 0;
    probe.Arm();
    ASSERT_EQ(ASIOStart(), ASE_OK);
    WaitFor([&] { return probe.Recorded() >= 40 * kPeriod && state.inputCount >= 40 * kPeriod; });
    ASSERT_EQ(ASIOStop(), ASE_OK);
    const std::size_t count = probe.Recorded();
    SKIP_ON_XRUNS(probe);
    EXPECT_GE(CountingRunLength(probe.Samples(), count), 20 * kPeriod) << "the second stream reaches the probe";
    std::size_t first = 0;
    while (first < state.inputCount && state.input[first] == 0.0f)
        ++first;
    ASSERT_LT(first, state.inputCount) << "the probe reaches the second stream";
    for (std::size_t i = first + 1; i < state.inputCount; ++i)
        ASSERT_EQ(state.input[i], state.input[i - 1] + 1.0f) << "at " << i;
}

TEST_F(JackDriverTest, PeriodChangeAsksForAResetAndSkipsTheOldBuffers)
{
    CreateBuffers();
    JackProbeClient probe(16);
    ASSERT_TRUE(probe.Open());
    ASSERT_EQ(ASIOStart(), ASE_OK);
    WaitFor([&] { return state.switches >= 4; });
    ASSERT_EQ(jack_set_buffer_size(probe.Client(), kPeriod * 2), 0);
    WaitFor([&] { return state.resets >= 1; });
    EXPECT_EQ(state.resets, 1);
    const int before = state.switches;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_LE(state.switches, before + 1) << "no switch runs on buffers of the old size";
    ASSERT_EQ(ASIOStop(), ASE_OK);
}

} // namespace
