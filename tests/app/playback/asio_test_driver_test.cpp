// Playback through the controller on the test driver, in every PCM sample
// type a driver may present; refused rates and driver messages.
#include "AsioControllerFixture.h"

#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/DeviceSettings.h"

#include "VxWaveCore/DSDRenderer.h"
#include "VxWaveCore/FileConversion.h"

#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 2048;
constexpr int kStep = 8;

struct TypeCase {
    const char* name;
    ASIOSampleType type;
    int bytes;
    bool bigEndian;
    // Full scale of the integer in its container; 0 for floats.
    double scale;
};

// One sample of the driver's buffer as a float of full scale 1.0.
double Decode(const TypeCase& c, const unsigned char* at)
{
    unsigned char little[8] = {};
    for (int i = 0; i < c.bytes; ++i)
        little[i] = c.bigEndian ? at[c.bytes - 1 - i] : at[i];
    if (c.scale == 0.0) {
        if (c.bytes == 4) {
            float value = 0.0f;
            std::memcpy(&value, little, 4);
            return value;
        }
        double value = 0.0;
        std::memcpy(&value, little, 8);
        return value;
    }
    std::int64_t value = 0;
    std::memcpy(&value, little, static_cast<std::size_t>(c.bytes));
    // Sign-extend from the container's width.
    const int shift = 64 - 8 * c.bytes;
    value = (value << shift) >> shift;
    return static_cast<double>(value) / c.scale;
}

WAVEFORMATEX FloatPairsOf(DWORD rate)
{
    WAVEFORMATEX format = Pcm(2, static_cast<int>(rate), 32);
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    return format;
}

class AsioTestDriverTest : public AsioControllerTest {
protected:
    std::shared_ptr<AsioTestDriverState> Register(ASIOSampleType type, std::vector<double> rates)
    {
        AsioTestDriverSetup setup;
        setup.type = type;
        setup.rates = std::move(rates);
        auto state = std::make_shared<AsioTestDriverState>(setup);
        AsioRegisterTestDriver("Test", state);
        return state;
    }

    // Plays the ramp to its end; false when no end message came.
    bool PlayRamp()
    {
        std::vector<std::int32_t> samples;
        for (int i = 1; i <= kFrames; ++i) {
            samples.push_back(i * kStep);
            samples.push_back(-i * kStep);
        }
        WritePlainWave(Path("ramp.wav"), 2, kRate, 16, samples);
        document = DocumentOf(Path("ramp.wav"), kFrames, kRate);
        return PlayDocument(0, kOpenEnd, 1);
    }

    // Plays the document's range until the operation reports its end by itself.
    bool PlayDocument(std::int64_t start, std::int64_t end, int loops)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document.get();
        request.deviceIndex = GetOutputDeviceId();
        request.format = &format;
        request.rangeStart = start;
        request.rangeEnd = end;
        request.loopCount = loops;
        request.notifyWindow = window.m_hWnd;
        const std::size_t ends = window.kinds.size();
        if (controller.StartOutputOperation(&request) != kOperationStarted)
            return false;
        return winui::PumpUntil([&] { return window.kinds.size() > ends; }, 10000);
    }

    WAVEFORMATEX format = Pcm(2, kRate, 16);
    std::unique_ptr<WaveDocument> document;
};

} // namespace

TEST_F(AsioTestDriverTest, EverySampleTypeCarriesTheDocumentsSamples)
{
    const TypeCase cases[] = {
        {"Int16LSB", ASIOSTInt16LSB, 2, false, 32768.0},
        {"Int16MSB", ASIOSTInt16MSB, 2, true, 32768.0},
        {"Int24LSB", ASIOSTInt24LSB, 3, false, 8388608.0},
        {"Int24MSB", ASIOSTInt24MSB, 3, true, 8388608.0},
        {"Int32LSB", ASIOSTInt32LSB, 4, false, 2147483648.0},
        {"Int32MSB", ASIOSTInt32MSB, 4, true, 2147483648.0},
        {"Int32LSB24", ASIOSTInt32LSB24, 4, false, 8388608.0},
        {"Int32MSB16", ASIOSTInt32MSB16, 4, true, 32768.0},
        {"Float32LSB", ASIOSTFloat32LSB, 4, false, 0.0},
        {"Float32MSB", ASIOSTFloat32MSB, 4, true, 0.0},
        {"Float64LSB", ASIOSTFloat64LSB, 8, false, 0.0},
        {"Float64MSB", ASIOSTFloat64MSB, 8, true, 0.0},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = Register(c.type, {44100.0, 48000.0});
        ASSERT_TRUE(PlayRamp()) << "the end message";
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        CloseAsioDriver();
        const std::vector<unsigned char> left = state->Captured(0);
        const std::vector<unsigned char> right = state->Captured(1);
        const std::size_t frames = left.size() / static_cast<std::size_t>(c.bytes);
        std::size_t first = 0;
        while (first < frames && Decode(c, &left[first * static_cast<std::size_t>(c.bytes)]) == 0.0)
            ++first;
        ASSERT_GE(frames, first + kFrames) << "the whole document was played";
        // Floats exactly; integers within the quantisation and the engine's dither.
        const double tolerance = c.scale == 0.0 ? 0.0 : std::max(2.0 / c.scale, 1e-6);
        for (int i = 0; i < kFrames; ++i) {
            const std::size_t at = (first + static_cast<std::size_t>(i)) * static_cast<std::size_t>(c.bytes);
            const float expected = static_cast<float>((i + 1) * kStep) / 32767.0f;
            ASSERT_NEAR(Decode(c, &left[at]), expected, tolerance) << "left frame " << i;
            ASSERT_LT(Decode(c, &right[at]), 0.0) << "right frame " << i;
        }
        for (std::size_t i = first + kFrames; i < frames; ++i)
            ASSERT_NEAR(Decode(c, &left[i * static_cast<std::size_t>(c.bytes)]), 0.0, tolerance)
                << "silence after the end";
        AsioUnregisterDriver("Test");
    }
}

TEST_F(AsioTestDriverTest, ARefusedRateOpensTheStreamAtTheNextRateDownAndConverts)
{
    auto state = Register(ASIOSTFloat32LSB, {44100.0, 96000.0});
    ASSERT_TRUE(PlayRamp());
    WAVEFORMATEX target{};
    controller.GetOutputOperation()->GetTargetFormat(&target);
    EXPECT_EQ(target.nSamplesPerSec, 44100u);
    EXPECT_EQ(state->Rate(), 44100.0);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    // The ramp resampled to 44100: about 44100/48000 of its frames, still rising.
    const std::vector<unsigned char> left = state->Captured(0);
    std::vector<float> samples(left.size() / 4);
    std::memcpy(samples.data(), left.data(), samples.size() * 4);
    std::size_t first = 0;
    while (first < samples.size() && std::fabs(samples[first]) < 1e-4f)
        ++first;
    std::size_t count = 0;
    for (float s : samples)
        count += std::fabs(s) > 1e-4f ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(count), kFrames * 44100.0 / kRate, 40.0);
    // A ramp stays a ramp: halfway through it has half its height.
    const std::size_t middle = first + static_cast<std::size_t>(kFrames * 44100.0 / kRate / 2);
    ASSERT_LT(middle, samples.size());
    EXPECT_NEAR(samples[middle], kFrames * kStep / 2 / 32767.0f, 0.01f);
}

TEST_F(AsioTestDriverTest, DriverMessagesAreAnsweredAndAResetWaitsForTheUiThread)
{
    auto state = Register(ASIOSTInt32LSB, {48000.0});
    SetAsioOutputDeviceName("Test [ASIO]");
    WAVEFORMATEX stream = FloatPairsOf(kRate);
    ASSERT_EQ(OpenAsioStream(&stream, [](float*, void*) { return 0; }, nullptr, nullptr, nullptr, nullptr, 0), 1);
    struct Case {
        long selector;
        long value;
        long answer;
    };
    const Case cases[] = {
        {kAsioSelectorSupported, kAsioResetRequest, 1},
        {kAsioSelectorSupported, kAsioMMCCommand, 0},
        {kAsioEngineVersion, 0, 2},
        {kAsioResyncRequest, 0, 1},
        {kAsioLatenciesChanged, 0, 1},
        {kAsioMMCCommand, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(state->SendMessage(c.selector, c.value), c.answer);
    }
    EXPECT_FALSE(IsAsioResetPending()) << "a resync changes no buffer";
    EXPECT_EQ(state->SendMessage(kAsioBufferSizeChange, 256), 1);
    EXPECT_TRUE(IsAsioResetPending());
    EXPECT_TRUE(controller.ServiceAsioReset()) << "nothing plays: rebuilt at once";
    EXPECT_FALSE(IsAsioResetPending());
}

TEST_F(AsioTestDriverTest, ThePlayCursorFollowsTheRateScalerWhileTheDeviceClockDoesNot)
{
    Register(ASIOSTFloat32LSB, {48000.0});
    constexpr int kLong = kRate;
    std::vector<std::int32_t> samples(2 * kLong, 1000);
    WritePlainWave(Path("long.wav"), 2, kRate, 16, samples);
    document = DocumentOf(Path("long.wav"), kLong, kRate);
    controller.EnableRateScaler(TRUE);
    ASSERT_EQ(controller.SetFilterParameter(-1, 0, 4, FILTERKIND_RATE_SCALER, 0, 1, 1), 1) << "switched on";
    controller.SetRateScale(2.0);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.notifyWindow = window.m_hWnd;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
    std::int64_t device = 0;
    std::int64_t source = 0;
    // Factor 2 makes two device frames of every source frame: a quarter of a
    // second in, the cursor is half as far into the source.
    winui::PumpUntil([&] { return operation->GetDevicePosition(nullptr, 0, 0, 0) >= kRate / 4; }, 5000);
    device = operation->GetDevicePosition(nullptr, 0, 0, 0);
    source = operation->GetSourcePosition(nullptr, 0, 0);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    controller.SetRateScale(1.0);
    controller.EnableRateScaler(FALSE);
    ASSERT_GE(device, kRate / 4);
    EXPECT_NEAR(static_cast<double>(source), static_cast<double>(device) / 2.0, kRate / 40.0)
        << "device " << device << " source " << source;
}

namespace {

constexpr int kDsdFrames = 2000;
constexpr int kDsdBitRate = 64 * 44100;

unsigned char Reversed(unsigned char value)
{
    unsigned char out = 0;
    for (int bit = 0; bit < 8; ++bit)
        out |= static_cast<unsigned char>(((value >> bit) & 1) << (7 - bit));
    return out;
}

// Where a driver sample keeps its DSD-over-PCM marker and DSD bytes; natively
// every byte of the buffer is one DSD byte.
struct DsdCase {
    const char* name;
    ASIOSampleType type;
    double rate;
    int sampleBytes;
    int marker; // -1: native
    int first;
    int second; // -1: one DSD byte per sample
    std::int64_t start, end;
    int loops;
};

// The DSD bytes a channel's captured buffers carry; markers into `markers`.
std::vector<unsigned char> DsdBytesOf(const DsdCase& c, const std::vector<unsigned char>& captured,
                                      std::vector<unsigned char>* markers)
{
    if (c.marker < 0)
        return captured;
    std::vector<unsigned char> bytes;
    for (std::size_t at = 0; at + static_cast<std::size_t>(c.sampleBytes) <= captured.size(); at += c.sampleBytes) {
        markers->push_back(captured[at + static_cast<std::size_t>(c.marker)]);
        bytes.push_back(captured[at + static_cast<std::size_t>(c.first)]);
        if (c.second >= 0)
            bytes.push_back(captured[at + static_cast<std::size_t>(c.second)]);
    }
    return bytes;
}

// A DSD-native document over a silent proxy, its DSF file of a known pattern.
class AsioDsdTest : public AsioTestDriverTest {
protected:
    void SetUp() override
    {
        AsioTestDriverTest::SetUp();
        // Every DSF byte differs from its neighbours; the file keeps the earliest
        // sample of a byte in bit 0, the stream in bit 7.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < kDsdFrames * 8; ++i)
                file[ch].push_back(static_cast<unsigned char>(i * 37 + ch * 101 + 11));
        CDSDRenderer writer(1);
        ASSERT_NE(writer.CreateEmptyDSFFile(Path("pattern.dsf").c_str(), kDsdBitRate, 2), 0);
        ASSERT_EQ(writer.WriteData(reinterpret_cast<const char*>(file[0].data()),
                                   reinterpret_cast<const char*>(file[1].data()), static_cast<int>(file[0].size())),
                  1);
        ASSERT_GT(writer.CloseWite(), 0);
        WritePlainWave(Path("proxy.wav"), 2, 44100, 16, std::vector<std::int32_t>(2 * kDsdFrames, 0));
    }

    void UseDsdDocument()
    {
        document = DocumentOf(Path("proxy.wav"), kDsdFrames, 44100);
        document->Dsd().dsdRate = kDsdBitRate / 16;
        document->Dsd().dsdLength = static_cast<std::uint64_t>(kDsdFrames) * 64;
        document->Dsd().text = Path("pattern.dsf");
    }

    std::vector<unsigned char> file[2];
};

} // namespace

TEST_F(AsioDsdTest, TheDocumentPlaysItsFileBytesNativelyAndOverPcm)
{
    const DsdCase cases[] = {
        {"native MSB first, the whole document", ASIOSTDSDInt8MSB1, kDsdBitRate, 1, -1, 0, -1, 0, kOpenEnd, 1},
        {"over 32-bit little endian, a range twice", ASIOSTInt32LSB, kDsdBitRate / 16.0, 4, 3, 2, 1, 300, 1100, 2},
        {"over 24-bit big endian, a range", ASIOSTInt24MSB, kDsdBitRate / 16.0, 3, 0, 1, 2, 1000, 1900, 1},
    };
    for (const DsdCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = Register(c.type, {44100.0, c.rate});
        UseDsdDocument();
        ASSERT_TRUE(PlayDocument(c.start, c.end, c.loops)) << "the end message, unasked";
        const std::int64_t end = c.end == kOpenEnd ? kDsdFrames : c.end;
        const std::int64_t span = end - c.start;
        CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
        ASSERT_NE(operation, nullptr);
        // Positions count base-rate frames: they reach the range's end, every pass counted.
        EXPECT_TRUE(winui::PumpUntil([&] { return operation->GetDevicePosition(nullptr, 0, 1, 0) >= c.loops * span; },
                                     5000));
        EXPECT_EQ(operation->GetDevicePosition(nullptr, 0, 1, 0), c.loops * span);
        EXPECT_NEAR(static_cast<double>(operation->GetSourcePosition(nullptr, 0, 1)),
                    static_cast<double>(c.loops * span), 64.0);
        EXPECT_EQ(state->Rate(), c.rate);
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        CloseAsioDriver();

        const unsigned char idle = AsioDsdIdleByte(c.type);
        const std::size_t preRoll = static_cast<std::size_t>(6 * AsioDsdBlockBytes(128, 1, c.type));
        for (int ch = 0; ch < 2; ++ch) {
            SCOPED_TRACE(ch == 0 ? "left" : "right");
            std::vector<unsigned char> markers;
            const std::vector<unsigned char> got = DsdBytesOf(c, state->Captured(ch), &markers);
            for (std::size_t i = 0; i < markers.size(); ++i) {
                ASSERT_TRUE(markers[i] == 0x05 || markers[i] == 0xFA) << "marker " << i;
                if (i > 0)
                    ASSERT_NE(markers[i], markers[i - 1]) << "markers alternate, frame " << i;
            }
            std::vector<unsigned char> expected;
            for (int pass = 0; pass < c.loops; ++pass)
                for (std::int64_t i = c.start * 8; i < end * 8; ++i)
                    expected.push_back(Reversed(file[ch][static_cast<std::size_t>(i)]));
            ASSERT_NE(expected[0], idle);
            const auto first = static_cast<std::size_t>(
                std::find_if(got.begin(), got.end(), [&](unsigned char b) { return b != idle; }) - got.begin());
            EXPECT_GE(first, preRoll) << "the idle pre-roll comes first";
            ASSERT_GE(got.size(), first + expected.size()) << "the whole range was played";
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(got[first + i], expected[i]) << "byte " << i;
            // Afterwards the document's tail and the engine's silence idle alike.
            for (std::size_t i = first + expected.size(); i < got.size(); ++i)
                ASSERT_EQ(got[i], idle) << "idle after the end, byte " << i;
        }
        AsioUnregisterDriver("Test");
    }
}

TEST_F(AsioDsdTest, OneBitAndPcmDocumentsTakeTurnsOnTheStream)
{
    Register(ASIOSTInt32LSB, {48000.0, kDsdBitRate / 16.0});
    ASSERT_TRUE(PlayRamp()) << "PCM first";
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    UseDsdDocument();
    ASSERT_TRUE(PlayDocument(0, kOpenEnd, 1)) << "then one-bit";
    EXPECT_TRUE(IsAsioDopMode());
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    ASSERT_TRUE(PlayRamp()) << "then PCM again";
    EXPECT_FALSE(IsAsioDsdMode());
}
