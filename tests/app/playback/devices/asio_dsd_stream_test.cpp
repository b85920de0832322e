// One-bit audio through the duplex stream on the test driver: natively in a
// DSD sample type, and over PCM when the driver only knows PCM.
#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioDuplexStream.h"
#include "playbackdevices/AsioInputRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr DWORD kDopRate = 176400;  // 2822400 bits per second over PCM
constexpr int kBlocks = 12;
constexpr std::size_t kPreRollSwitches = 6;

unsigned char LeftByte(std::size_t k)
{
    return static_cast<unsigned char>(k * 37 + 11);
}

unsigned char RightByte(std::size_t k)
{
    return static_cast<unsigned char>(k * 53 + 200);
}

unsigned char Reversed(unsigned char value)
{
    unsigned char result = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1 << bit))
            result = static_cast<unsigned char>(result | (0x80 >> bit));
    return result;
}

AsioTestDriverSetup DriverSetup(ASIOSampleType type, long bufferSize, double rate)
{
    AsioTestDriverSetup setup;
    setup.type = type;
    setup.bufferSize = bufferSize;
    setup.rates = {rate};
    return setup;
}

WAVEFORMATEX DsdStreamFormat()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kDopRate;
    format.wBitsPerSample = 8;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kDopRate * 2;
    return format;
}

// Delivers kBlocks planar blocks of the two byte patterns, then ends.
struct PatternClient {
    std::size_t channelBytes = 0;
    std::size_t delivered = 0;
};

// False once the pattern has ended.
bool DeliverPattern(unsigned char* bytes, PatternClient& client)
{
    if (client.delivered >= kBlocks * client.channelBytes)
        return false;
    for (std::size_t i = 0; i < client.channelBytes; ++i) {
        bytes[i] = LeftByte(client.delivered + i);
        bytes[client.channelBytes + i] = RightByte(client.delivered + i);
    }
    client.delivered += client.channelBytes;
    return true;
}

class AsioDsdStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateAsioDeviceEngine();
        SetAsioOutputDeviceName("Test [ASIO]");
    }
    void TearDown() override
    {
        stream.StopOutput();
        stream.StopInput();
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        AsioUnregisterDriver("Test");
    }
    std::shared_ptr<AsioTestDriverState> Register(AsioTestDriverSetup setup)
    {
        auto state = std::make_shared<AsioTestDriverState>(std::move(setup));
        AsioRegisterTestDriver("Test", state);
        return state;
    }
    static bool WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done();
    }
    // Plays the pattern to its end and gives the left and right channels' bytes.
    void PlayPattern(const std::shared_ptr<AsioTestDriverState>& state, long bufferSize, ASIOSampleType type,
                     std::vector<unsigned char>* left, std::vector<unsigned char>* right)
    {
        client.channelBytes = AsioDsdBlockBytes(bufferSize, 1, type);
        WAVEFORMATEX format = DsdStreamFormat();
        ASSERT_EQ(stream.OpenOutput(&format, &DeliverFullBlocks, this, 0, 0, 1), 1);
        ASSERT_EQ(stream.StartOutput(1), 1);
        ASSERT_TRUE(WaitFor([&] { return state->SwitchCount() >= kPreRollSwitches + kBlocks + 2; }));
        ASSERT_EQ(stream.StopOutput(), 1);
        CloseAsioDriver();
        *left = state->Captured(0);
        *right = state->Captured(1);
    }
    static int DeliverFullBlocks(float* block, void* context, AsioPositionMarks*)
    {
        auto* self = static_cast<AsioDsdStreamTest*>(context);
        // Inside the switch neither clock moves between the two readings.
        std::int64_t driverFrames = 0, position = 0;
        DWORD milliseconds = 0;
        GetAsioPosition(&driverFrames, &milliseconds);
        if (self->stream.GetOutputPosition(&position, &milliseconds))
            self->positions.emplace_back(driverFrames, position);
        return DeliverPattern(reinterpret_cast<unsigned char*>(block), self->client) ? self->stream.GetBufferFrames()
                                                                                      : 0;
    }

    // A DSD64 position counts 44100 frames a second: driver frames x bits per frame / 64.
    void ExpectBaseRatePositions(int bitsPerFrame)
    {
        ASSERT_FALSE(positions.empty());
        EXPECT_GT(positions.back().first, 0);
        for (const auto& [driverFrames, position] : positions)
            ASSERT_EQ(position, driverFrames * bitsPerFrame / 64) << driverFrames;
    }

    CAsioDuplexStream stream;
    PatternClient client;
    std::vector<std::pair<std::int64_t, std::int64_t>> positions;
};

TEST_F(AsioDsdStreamTest, NativeDsdGoesOutUnchangedAfterTheIdlePreRoll)
{
    struct Case {
        const char* name;
        ASIOSampleType type;
        bool reversed;
    };
    const Case cases[] = {{"MSB1", ASIOSTDSDInt8MSB1, false}, {"LSB1", ASIOSTDSDInt8LSB1, true}};
    constexpr long kBits = 2048;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsioTestDriverSetup setup = DriverSetup(c.type, kBits, 2822400.0);
        auto state = Register(setup);
        client = {};
        std::vector<unsigned char> left, right;
        PlayPattern(state, kBits, c.type, &left, &right);
        EXPECT_EQ(state->Rate(), 2822400.0) << "a native driver runs at the bit rate";
        const std::size_t perBuffer = kBits / 8;
        ASSERT_GE(left.size(), (kPreRollSwitches + kBlocks + 1) * perBuffer);
        // The driver sees its type's idle byte: one pattern in time order, in either bit order.
        const unsigned char idle = AsioDsdIdleByte(c.type);
        for (std::size_t i = 0; i < kPreRollSwitches * perBuffer; ++i)
            ASSERT_TRUE(left[i] == idle && right[i] == idle) << "pre-roll byte " << i;
        for (std::size_t k = 0; k < kBlocks * perBuffer; ++k) {
            const std::size_t at = kPreRollSwitches * perBuffer + k;
            const unsigned char l = c.reversed ? Reversed(LeftByte(k)) : LeftByte(k);
            const unsigned char r = c.reversed ? Reversed(RightByte(k)) : RightByte(k);
            ASSERT_TRUE(left[at] == l && right[at] == r) << "pattern byte " << k;
        }
        EXPECT_EQ(left[(kPreRollSwitches + kBlocks) * perBuffer], idle) << "the end is followed by silence";
        ExpectBaseRatePositions(1);
        positions.clear();
        AsioUnregisterDriver("Test");
    }
}

TEST_F(AsioDsdStreamTest, APcmDriverCarriesDsdWithAlternatingMarkers)
{
    constexpr long kFrames = 127;  // odd: each buffer starts on the other marker
    AsioTestDriverSetup setup = DriverSetup(ASIOSTInt24LSB, kFrames, kDopRate);
    auto state = Register(setup);
    std::vector<unsigned char> left, right;
    PlayPattern(state, kFrames, setup.type, &left, &right);
    EXPECT_EQ(state->Rate(), static_cast<double>(kDopRate));
    ExpectBaseRatePositions(16);
    const std::size_t frames = left.size() / 3;
    ASSERT_GE(frames, (kPreRollSwitches + kBlocks + 1) * kFrames);
    // The start packs one buffer of silence ahead of what the driver then plays.
    const std::size_t counterAtFirst = kFrames;
    for (std::size_t f = 0; f < frames; ++f) {
        const unsigned char marker = (counterAtFirst + f) % 2 ? 0xFA : 0x05;
        ASSERT_TRUE(left[3 * f + 2] == marker && right[3 * f + 2] == marker) << "frame " << f;
    }
    const std::size_t preRoll = kPreRollSwitches * kFrames;
    for (std::size_t f = 0; f < preRoll; ++f)
        ASSERT_TRUE(left[3 * f] == 0x96 && left[3 * f + 1] == 0x96) << "pre-roll frame " << f;
    for (std::size_t k = 0; k < kBlocks * kFrames; ++k) {
        const std::size_t f = preRoll + k;
        // Int24LSB over PCM: second DSD byte, first DSD byte, marker.
        ASSERT_TRUE(left[3 * f + 1] == LeftByte(2 * k) && left[3 * f] == LeftByte(2 * k + 1)) << "left " << k;
        ASSERT_TRUE(right[3 * f + 1] == RightByte(2 * k) && right[3 * f] == RightByte(2 * k + 1)) << "right " << k;
    }
}

TEST_F(AsioDsdStreamTest, ANativeDriverThatRefusesTheBitRateDoesNotOpen)
{
    AsioTestDriverSetup setup = DriverSetup(ASIOSTDSDInt8MSB1, 2048, kDopRate);
    Register(setup);
    WAVEFORMATEX format = DsdStreamFormat();
    EXPECT_EQ(stream.OpenOutput(&format, &DeliverFullBlocks, this, 0, 0, 1), 0)
        << "a native driver is not fed one-bit audio over PCM";
}

// Hands each input buffer pair to a one-bit ring.
void PutInput(void* left, void* right, void* context)
{
    static_cast<CAsioInputRing*>(context)->Put(left, right, GetAsioOutputSampleType(), nullptr);
}

TEST_F(AsioDsdStreamTest, RecordingOverPcmDropsTheMarkersAndKeepsEveryByteInOrder)
{
    constexpr long kFrames = 256;
    AsioTestDriverSetup setup = DriverSetup(ASIOSTInt32LSB, kFrames, kDopRate);
    // Int32LSB frames over PCM: 0, second DSD byte, first DSD byte, marker.
    for (int j = 0; j < 256; ++j) {
        const auto first = static_cast<unsigned char>(j);
        const unsigned char marker = j % 2 ? 0xFA : 0x05;
        setup.inputPattern.insert(setup.inputPattern.end(), {0, static_cast<unsigned char>(~first), first, marker});
    }
    Register(setup);
    CAsioInputRing ring;
    const int slotBytes = static_cast<int>(AsioDriverBufferBytes(kFrames, 2, ASIOSTInt32LSB));
    // Room for the buffers that come while this thread is not looking.
    ASSERT_TRUE(ring.Allocate(64, 1, slotBytes, kFrames, nullptr, 1));
    WAVEFORMATEX format = DsdStreamFormat();
    ASSERT_EQ(stream.OpenInput(&format, &PutInput, &ring, 1, 1), 1);
    EXPECT_EQ(format.wBitsPerSample, 32) << "the device format is the driver's sample";
    ASSERT_EQ(stream.StartInput(), 1);
    std::vector<unsigned char> taken;
    std::vector<unsigned char> slot(4 * kFrames);
    ASSERT_TRUE(WaitFor([&] {
        while (ring.Take(slot.data()))
            taken.insert(taken.end(), slot.begin(), slot.end());
        return taken.size() >= 6 * slot.size();
    }));
    ASSERT_EQ(stream.StopInput(), 1);
    EXPECT_EQ(ring.GetDroppedCount(), 0);
    // Per frame: left first and second byte, right first and second, low bit first.
    const unsigned char start = Reversed(taken[0]);
    for (std::size_t f = 0; f < taken.size() / 4; ++f) {
        const auto first = static_cast<unsigned char>(start + f);
        const unsigned char second = static_cast<unsigned char>(~first);
        ASSERT_TRUE(taken[4 * f] == Reversed(first) && taken[4 * f + 1] == Reversed(second)) << "left " << f;
        ASSERT_TRUE(taken[4 * f + 2] == Reversed(first) && taken[4 * f + 3] == Reversed(second)) << "right " << f;
    }
}

} // namespace

namespace {

void IgnoreInput(void*, void*, void*) {}

} // namespace

// Monitoring with only an input side running: the input comes back out, as
// floats through the two faders in PCM, and byte for byte as one-bit audio.
TEST_F(AsioDsdStreamTest, MonitoringPassesTheInputThroughWhenNothingPlays)
{
    struct Case {
        const char* name;
        ASIOSampleType type;
        DWORD rate;
        int dsd;
    };
    const Case cases[] = {
        {"float", ASIOSTFloat32LSB, 48000, 0},
        {"DSD over PCM", ASIOSTInt24LSB, kDopRate, 1},
    };
    constexpr long kFrames = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsioTestDriverSetup setup = DriverSetup(c.type, kFrames, static_cast<double>(c.rate));
        // 50 frames of a pattern that no stretch of silence matches.
        for (int j = 0; j < 50; ++j) {
            if (c.dsd) {
                setup.inputPattern.insert(setup.inputPattern.end(), {LeftByte(2 * j + 1), LeftByte(2 * j),
                                                                     static_cast<unsigned char>(j % 2 ? 0xFA : 0x05)});
            } else {
                const float value = static_cast<float>(j + 1) / 64.0f;
                const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
                setup.inputPattern.insert(setup.inputPattern.end(), bytes, bytes + 4);
            }
        }
        const std::size_t sampleBytes = c.dsd ? 3 : 4;
        auto state = Register(setup);
        WAVEFORMATEX format = DsdStreamFormat();
        format.nSamplesPerSec = c.rate;
        ASSERT_EQ(stream.OpenInput(&format, &IgnoreInput, nullptr, 1, c.dsd), 1);
        SetAsioDirectMonitor(1);
        ASSERT_EQ(stream.StartInput(), 1);
        ASSERT_TRUE(WaitFor([&] { return state->SwitchCount() >= 40; }));
        ASSERT_EQ(stream.StopInput(), 1);
        SetAsioDirectMonitor(0);
        CloseAsioDriver();
        const std::vector<unsigned char> left = state->Captured(0);
        const std::vector<unsigned char>& pattern = setup.inputPattern;
        // The output runs a buffer behind the input it passes: find where the pattern starts.
        const auto found = std::search(left.begin(), left.end(), pattern.begin(), pattern.begin() + 12);
        ASSERT_NE(found, left.end()) << "the input never came out";
        const std::size_t start = static_cast<std::size_t>(found - left.begin());
        ASSERT_EQ(start % sampleBytes, 0u);
        const std::size_t frames = (left.size() - start) / sampleBytes;
        ASSERT_GE(frames, 20u * kFrames);
        // The pass-through ends with the buffers captured after it stopped: compare 20 buffers.
        for (std::size_t f = 0; f < 20 * kFrames; ++f)
            for (std::size_t b = 0; b < sampleBytes; ++b)
                ASSERT_EQ(left[start + f * sampleBytes + b], pattern[(f % 50) * sampleBytes + b]) << "frame " << f;
        AsioUnregisterDriver("Test");
    }
}
