// The duplex stream on the JACK driver of a private dummy server: the order
// in which its two sides open, start and stop, and the source position that
// the output client's marks give.
#include "JackServerFixture.h"

#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDuplexStream.h"

#include <functional>

namespace {

constexpr int kRate = 48000;
constexpr int kPeriod = 256;

WAVEFORMATEX FloatPairs(DWORD rate, WORD channels = 2)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 32;
    format.nBlockAlign = static_cast<WORD>(4 * channels);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

struct Mark {
    int frames;
    int advance;
    int forward;
};

// Leaves one mark per call from its list, and notes at each call what the
// stream had made of the marks before it.
struct MarkingClient {
    CAsioDuplexStream* stream = nullptr;
    std::vector<Mark> marks;
    std::vector<std::int64_t> sourcePositions;
    std::vector<int> consumed;
    std::atomic<int> calls{0};
};

int DeliverMarks(float* block, void* context, AsioPositionMarks* marks)
{
    auto& client = *static_cast<MarkingClient*>(context);
    std::int64_t position = 0;
    client.stream->GetOutputSourcePosition(&position);
    const std::size_t call = static_cast<std::size_t>(client.calls.load());
    if (call < 16) {
        client.sourcePositions.push_back(position);
        client.consumed.push_back(marks->consumed);
    }
    if (call < client.marks.size()) {
        const Mark& mark = client.marks[call];
        const int i = marks->written % kAsioPositionMarkCount;
        marks->frames[i] = mark.frames;
        marks->advances[i] = mark.advance;
        marks->forward[i] = mark.forward;
        marks->rangeStart = 0;
        marks->rangeEnd = 1000000;
        ++marks->written;
    }
    std::fill(block, block + 2 * kPeriod, 0.0f);
    ++client.calls;
    return kPeriod;
}

struct CountingInput {
    std::atomic<int> buffers{0};
};

void CountInput(void*, void*, void* context)
{
    ++static_cast<CountingInput*>(context)->buffers;
}

class AsioDuplexStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start(kRate, kPeriod)) << "jackd -d dummy did not start";
        CreateAsioDeviceEngine();
        SetAsioOutputDeviceName("JACK [ASIO]");
    }
    void TearDown() override
    {
        stream.StopOutput();
        stream.StopInput();
        DestroyAsioDeviceEngine();
        server.Stop();
    }
    static bool WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    JackServer server;
    CAsioDuplexStream stream;
};

TEST_F(AsioDuplexStreamTest, TheSecondSideJoinsTheRunningEngineAndTheLastToStopStopsIt)
{
    CountingInput input;
    WAVEFORMATEX format = FloatPairs(kRate);
    ASSERT_EQ(stream.OpenInput(&format, &CountInput, &input, 1, 0), 1);
    EXPECT_EQ(format.nChannels, 1) << "the record receives the driver's device format";
    EXPECT_EQ(stream.GetBufferFrames(), kPeriod);
    EXPECT_EQ(stream.StartOutput(0), 0) << "the output side is not open";
    ASSERT_EQ(stream.StartInput(), 1);
    ASSERT_TRUE(WaitFor([&] { return input.buffers >= 8; }));

    // The output side must match the running stream's format, and be stereo.
    MarkingClient client;
    client.stream = &stream;
    WAVEFORMATEX other = FloatPairs(44100);
    EXPECT_EQ(stream.OpenOutput(&other, &DeliverMarks, &client, 0, 0, 0), 0);
    WAVEFORMATEX mono = FloatPairs(kRate, 1);
    EXPECT_EQ(stream.OpenOutput(&mono, &DeliverMarks, &client, 0, 0, 0), 0);
    WAVEFORMATEX stereo = FloatPairs(kRate);
    ASSERT_EQ(stream.OpenOutput(&stereo, &DeliverMarks, &client, 0, 0, 0), 1);
    std::int64_t inputBefore = 0;
    ASSERT_EQ(stream.GetInputPosition(&inputBefore, nullptr), 1);
    ASSERT_EQ(stream.StartOutput(0), 1);
    ASSERT_TRUE(WaitFor([&] { return client.calls >= 8; }));
    std::int64_t output = 0;
    std::int64_t input2 = 0;
    ASSERT_EQ(stream.GetOutputPosition(&output, nullptr), 1);
    ASSERT_EQ(stream.GetInputPosition(&input2, nullptr), 1);
    // The output counts from its own first buffer, behind the latency.
    EXPECT_GE(output, 0);
    EXPECT_LE(output, input2 - inputBefore);

    // Stopping the output leaves the input recording.
    ASSERT_EQ(stream.StopOutput(), 1);
    EXPECT_EQ(stream.GetOutputPosition(&output, nullptr), 0) << "a stopped side has no position";
    const int calls = client.calls;
    const int buffers = input.buffers;
    ASSERT_TRUE(WaitFor([&] { return input.buffers >= buffers + 8; }));
    EXPECT_EQ(client.calls, calls) << "no block is asked of a stopped side";
    ASSERT_EQ(stream.StopInput(), 1);
    EXPECT_EQ(stream.StopInput(), 0);
    const int stopped = input.buffers;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(input.buffers, stopped) << "the engine stopped with the last side";
}

TEST_F(AsioDuplexStreamTest, AMarkIsConsumedOnceItsFramesHavePlayed)
{
    MarkingClient client;
    client.stream = &stream;
    client.marks = {{3 * kPeriod, 3 * kPeriod, 1}, {kPeriod, kPeriod, 1}};
    WAVEFORMATEX format = FloatPairs(kRate);
    ASSERT_EQ(stream.OpenOutput(&format, &DeliverMarks, &client, 0, 0, 0), 1);
    ASSERT_EQ(stream.StartOutput(0), 1);
    ASSERT_TRUE(WaitFor([&] { return client.calls >= 6; }));
    ASSERT_EQ(stream.StopOutput(), 1);
    // The first mark covers three buffers, the second one.
    const std::vector<int> consumed(client.consumed.begin(), client.consumed.begin() + 6);
    EXPECT_EQ(consumed, (std::vector<int>{0, 0, 0, 1, 2, 2}));
    EXPECT_EQ(client.sourcePositions[4], 3 * kPeriod) << "the second mark starts where the first one advanced to";
}

TEST_F(AsioDuplexStreamTest, TurnsStayInsideTheRangeUnlessTheRangeLoops)
{
    constexpr int B = kPeriod;
    struct Case {
        int loop;
        std::vector<std::int64_t> positions;
    };
    // Forward by 2B, back by 10B, forward by B twice, from start position B.
    const Case cases[] = {
        {0, {0, 0, B, 0, B}},
        {1, {0, 0, 2 * B, -8 * B, -7 * B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        MarkingClient client;
        client.stream = &stream;
        client.marks = {{B, 2 * B, 1}, {B, 10 * B, 0}, {B, B, 1}, {B, B, 1}};
        WAVEFORMATEX format = FloatPairs(kRate);
        ASSERT_EQ(stream.OpenOutput(&format, &DeliverMarks, &client, B, c.loop, 0), 1);
        ASSERT_EQ(stream.StartOutput(0), 1);
        ASSERT_TRUE(WaitFor([&] { return client.calls >= 6; }));
        ASSERT_EQ(stream.StopOutput(), 1);
        const std::vector<std::int64_t> seen(client.sourcePositions.begin(), client.sourcePositions.begin() + 5);
        EXPECT_EQ(seen, c.positions);
    }
}

} // namespace

TEST_F(AsioDuplexStreamTest, ASideWhoseEngineStoppedUnderItStopsAndOpensAgain)
{
    CountingInput input;
    WAVEFORMATEX format = FloatPairs(kRate);
    ASSERT_EQ(stream.OpenInput(&format, &CountInput, &input, 1, 0), 1);
    ASSERT_EQ(stream.StartInput(), 1);
    ASSERT_TRUE(WaitFor([&] { return input.buffers >= 4; }));
    // As a driver reset does, the engine stops without the stream.
    ASSERT_TRUE(StopAsioEngine());
    EXPECT_EQ(stream.StopInput(), 1);
    EXPECT_EQ(stream.GetInputPosition(nullptr, nullptr), 0) << "a stopped side has no position";
    WAVEFORMATEX again = FloatPairs(kRate);
    ASSERT_EQ(stream.OpenInput(&again, &CountInput, &input, 1, 0), 1);
    ASSERT_EQ(stream.StartInput(), 1);
    const int buffers = input.buffers;
    EXPECT_TRUE(WaitFor([&] { return input.buffers >= buffers + 4; })) << "the reopened side records";
}
