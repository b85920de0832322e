// Playback through the controller on the test driver, in every PCM sample
// type a driver may present; refused rates and driver messages.
#include "AsioControllerFixture.h"

#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "document/AutomationPlayer.h"
#include "playback/LoadMonitor.h"
#include "playback/OperationPluginHost.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/DeviceSettings.h"

#include "VxWaveCore/DSDRenderer.h"
#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/FileConversion.h"

#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 2048;
constexpr int kStep = 8;
// Runs a test repeats when the stream had a gap the engine counted (a loaded
// machine kept its worker from running ahead); it fails when none is clean.
constexpr int kAttempts = 6;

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
    std::shared_ptr<AsioTestDriverState> Register(ASIOSampleType type, std::vector<double> rates,
                                                  int switchesWhileStopping = 0)
    {
        AsioTestDriverSetup setup;
        setup.type = type;
        setup.rates = std::move(rates);
        setup.switchesWhileStopping = switchesWhileStopping;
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

    // A 24-bit document whose every sample is the number of its frame.
    void UseFrameNumberRamp(int frames)
    {
        std::vector<std::int32_t> samples;
        for (int i = 0; i < frames; ++i) {
            samples.push_back(i);
            samples.push_back(i);
        }
        WritePlainWave(Path("ramp24.wav"), 2, kRate, 24, samples);
        document = std::make_unique<WaveDocument>("", 0, kRate, 24, 2);
        document->AppendFileRange(Path("ramp24.wav").c_str(), frames, kRate, 0, frames, 24, 2, false, nullptr);
    }

    // Plays the document's range until the operation reports its end by itself.
    bool PlayDocument(std::int64_t start, std::int64_t end, int loops)
    {
        const std::size_t ends = window.kinds.size();
        if (!StartDocument(start, end, loops))
            return false;
        return winui::PumpUntil([&] { return window.kinds.size() > ends; }, 10000);
    }

    // The playing operation, or null when the start failed.
    CQVTNewImmWaveOperation* StartDocument(std::int64_t start, std::int64_t end, int loops)
    {
        return StartResult(start, end, loops) == kOperationStarted ? controller.GetOutputOperation() : nullptr;
    }

    int StartResult(std::int64_t start, std::int64_t end, int loops)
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
        return controller.StartOutputOperation(&request);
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

TEST_F(AsioTestDriverTest, ADriverClosedWhilePlayingEndsOnSilenceRatherThanAnOldBlock)
{
    // The device plays two more periods while it stops: neither may repeat a block.
    auto state = Register(ASIOSTFloat32LSB, {48000.0}, 2);
    WritePlainWave(Path("flat.wav"), 2, kRate, 16, std::vector<std::int32_t>(2 * kRate, 16384));
    document = DocumentOf(Path("flat.wav"), kRate, kRate);
    ASSERT_TRUE(StartDocument(0, kOpenEnd, 1));
    ASSERT_TRUE(winui::PumpUntil([&] { return state->SwitchCount() > 40; }, 10000));
    CloseAsioDriver();
    const std::vector<unsigned char> left = state->Captured(0);
    const std::size_t frames = left.size() / 4;
    const std::size_t tail = 2 * static_cast<std::size_t>(state->Setup().bufferSize);
    ASSERT_GT(frames, tail);
    std::size_t heard = 0;
    for (std::size_t i = 0; i + tail < frames; ++i)
        heard += Decode({"", ASIOSTFloat32LSB, 4, false, 0.0}, &left[i * 4]) != 0.0 ? 1 : 0;
    EXPECT_GT(heard, 0u) << "the document was playing";
    for (std::size_t i = frames - tail; i < frames; ++i)
        ASSERT_EQ(Decode({"", ASIOSTFloat32LSB, 4, false, 0.0}, &left[i * 4]), 0.0) << "frame " << i;
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    AsioUnregisterDriver("Test");
}

TEST_F(AsioTestDriverTest, ADrawnVolumeFadeIsInThePlayedSamples)
{
    auto state = Register(ASIOSTFloat32LSB, {48000.0});
    // Every sample alike: what changes in the output is the fade.
    WritePlainWave(Path("flat.wav"), 2, kRate, 16, std::vector<std::int32_t>(2 * kFrames, 16384));
    document = DocumentOf(Path("flat.wav"), kFrames, kRate);
    CAutomationTrack track;
    track.InsertPoint(AUTOMATION_VOLUME, 0, {1.0f, 0, 0});
    track.InsertPoint(AUTOMATION_VOLUME, 1, {0.0f, kFrames, 0});
    GetAutomationPlayer().SetTrack(&track);
    const bool ended = PlayDocument(0, kOpenEnd, 1);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    GetAutomationPlayer().SetTrack(nullptr);
    wpGetFaderPan()->SetFader(1.0f);
    ASSERT_TRUE(ended) << "the end message";
    const std::vector<unsigned char> left = state->Captured(0);
    std::vector<float> samples(left.size() / 4);
    std::memcpy(samples.data(), left.data(), samples.size() * 4);
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0.0f)
        ++first;
    ASSERT_LT(first + kFrames, samples.size());
    const float full = 16384 / 32768.0f;
    for (int at : {0, kFrames / 4, kFrames / 2, 3 * kFrames / 4, kFrames - 1})
        EXPECT_NEAR(samples[first + static_cast<std::size_t>(at)], full * (1.0f - static_cast<float>(at) / kFrames),
                    1e-3f)
            << "frame " << at;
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

TEST_F(AsioTestDriverTest, AConvertedPlaybackDrainsTheConvertersTailToTheLastFrame)
{
    // Short driver buffers: the converter holds back more at the end than
    // one buffer's block can carry, so its tail comes out over several calls.
    AsioTestDriverSetup setup;
    setup.type = ASIOSTFloat32LSB;
    setup.bufferSize = 32;
    setup.rates = {44100.0};
    auto state = std::make_shared<AsioTestDriverState>(setup);
    AsioRegisterTestDriver("Test", state);
    // A level of a quarter: resampled, its frames still add up to the
    // document's sum scaled by the rate; a tail held back is missing from it.
    WritePlainWave(Path("level.wav"), 2, kRate, 16, std::vector<std::int32_t>(2 * kFrames, 8192));
    document = DocumentOf(Path("level.wav"), kFrames, kRate);
    ASSERT_TRUE(PlayDocument(0, kOpenEnd, 1));
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    const std::vector<unsigned char> left = state->Captured(0);
    std::vector<float> samples(left.size() / 4);
    std::memcpy(samples.data(), left.data(), samples.size() * 4);
    double sum = 0.0;
    for (float sample : samples)
        sum += sample;
    EXPECT_NEAR(sum, 0.25 * kFrames * 44100.0 / kRate, 0.25);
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

TEST_F(AsioTestDriverTest, ThePlayCursorIsTheSourceFrameHeardNowAtEverySpeed)
{
    // A 24-bit ramp: every sample the driver plays tells the source frame it came from.
    auto state = Register(ASIOSTFloat32LSB, {48000.0});
    constexpr int kLong = 3 * kRate;
    constexpr long kBuffer = 128;
    UseFrameNumberRamp(kLong);
    controller.EnableRateScaler(TRUE);
    ASSERT_EQ(controller.SetFilterParameter(-1, 0, 4, FILTERKIND_RATE_SCALER, 0, 1, 1), 1) << "switched on";
    // The rate factor is device frames per source frame.
    for (const double factor : {1.0, 0.5, 2.0, 4.0}) {
        SCOPED_TRACE(factor);
        controller.SetRateScale(factor);
        std::vector<std::pair<std::int64_t, std::int64_t>> readings;
        bool gap = true;
        for (int attempt = 0; attempt < kAttempts && gap; ++attempt) {
            state->Clear();
            CQVTNewImmWaveOperation* operation = StartDocument(0, kOpenEnd, 1);
            ASSERT_NE(operation, nullptr);
            // Readings of the cursor at a still clock: the device position is the
            // output frame the engine says is heard.
            readings.clear();
            winui::PumpUntil([] { return false; }, 150);
            for (int i = 0; i < 400 && readings.size() < 8; ++i) {
                winui::PumpUntil([] { return false; }, 3);
                const std::int64_t clock = operation->GetDevicePosition(nullptr, 0, 1, 0);
                const std::int64_t position = operation->GetSourcePosition(nullptr, 0, 0);
                if (operation->GetDevicePosition(nullptr, 0, 1, 0) == clock && clock % kBuffer == 0)
                    readings.emplace_back(clock, position);
            }
            gap = IsOutputOverrun() != FALSE;
            controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        }
        ASSERT_FALSE(gap) << "no run without a gap in " << kAttempts;
        // The driver keeps its last buffers once their switch has returned.
        winui::PumpUntil([] { return false; }, 50);
        const std::vector<unsigned char> played = state->Captured(0);
        ASSERT_GE(readings.size(), 4u);
        for (const auto& [clock, position] : readings) {
            // The driver was handed the first block twice: output frame f is
            // the driver's frame f + one buffer.
            const auto heard = static_cast<std::size_t>(clock + kBuffer);
            ASSERT_GE(heard, 4 * kBuffer);
            ASSERT_LE(heard * 4 + 4, played.size());
            const auto sample = [&](std::size_t frame) {
                float value = 0.0f;
                std::memcpy(&value, played.data() + frame * 4, 4);
                return value * 8388608.0;
            };
            // The resampler's filter may scale the ramp a little: its slope tells by how much.
            const double gain = (sample(heard) - sample(heard - 4 * kBuffer)) * factor / (4 * kBuffer);
            const double truth = sample(heard) / gain;
            EXPECT_NEAR(static_cast<double>(position), truth, kBuffer / factor + 24)
                << "clock " << clock << " position " << position << " heard " << truth;
        }
    }
    controller.SetRateScale(1.0);
    controller.EnableRateScaler(FALSE);
}

namespace {

// A document of this many frames plays in a loop from 0; a range change
// comes after `playedBefore` frames.
constexpr int kRangeLength = 12000;

struct RangeCase {
    const char* name;
    std::int64_t playedBefore;
    std::int64_t start, end;
    int immediately;
    // Where the first pass ends; -1 when the change cuts it anywhere.
    std::int64_t firstPassEnd;
};

const RangeCase kRangeCases[] = {
    {"immediately: the new range plays at once", 2000, 5000, 7000, 1, -1},
    {"the new end still ahead ends this pass there", 2000, 1000, 6000, 0, 6000},
    {"the new end already passed lets this pass finish", 4000, 500, 3000, 0, kRangeLength},
};

} // namespace

TEST_F(AsioTestDriverTest, RangeChangesWhilePlayingReachThePcmSource)
{
    // A 24-bit ramp on a float driver at the document's rate: every played
    // sample is the number of its source frame.
    auto state = Register(ASIOSTFloat32LSB, {48000.0});
    UseFrameNumberRamp(kRangeLength);
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        std::int64_t cursor = 0;
        bool gap = true;
        for (int attempt = 0; attempt < kAttempts && gap; ++attempt) {
            state->Clear();
            CQVTNewImmWaveOperation* operation = StartDocument(0, kRangeLength, 0);
            ASSERT_NE(operation, nullptr);
            const auto playFor = [&](std::int64_t frames) {
                const std::int64_t from = operation->GetDevicePosition(nullptr, 0, 1, 0);
                ASSERT_TRUE(winui::PumpUntil(
                    [&] { return operation->GetDevicePosition(nullptr, 0, 1, 0) >= from + frames; }, 10000));
            };
            playFor(c.playedBefore);
            controller.UpdatePlayRange(c.start, c.end, c.immediately);
            playFor(kRangeLength - c.playedBefore + 2 * (c.end - c.start));
            std::int64_t cursorStart = 0;
            ASSERT_TRUE(controller.GetPlayRange(&cursorStart, nullptr));
            cursor = cursorStart + controller.GetSourcePosition(operation);
            gap = IsOutputOverrun() != FALSE;
            controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        }
        ASSERT_FALSE(gap) << "no run without a gap in " << kAttempts;
        EXPECT_GE(cursor, c.start) << "the cursor is in the new range too";
        EXPECT_LE(cursor, c.end);
        const std::vector<unsigned char> played = state->Captured(0);
        std::vector<std::int64_t> frames;
        for (std::size_t at = 0; at + 4 <= played.size(); at += 4) {
            float value = 0.0f;
            std::memcpy(&value, played.data() + at, 4);
            frames.push_back(std::lround(value * 8388608.0));
        }
        // Past the silence before the first frame (frame 0 is silent too).
        std::size_t i = 0;
        while (i < frames.size() && frames[i] != 1)
            ++i;
        ASSERT_LT(i, frames.size());
        std::int64_t expected = 1;
        while (i < frames.size() && frames[i] == expected && expected < kRangeLength) {
            ++i;
            ++expected;
        }
        EXPECT_GE(expected, c.playedBefore - 500);
        if (c.firstPassEnd >= 0)
            EXPECT_EQ(expected, c.firstPassEnd) << "the first pass ends there";
        // Then the new range, looped.
        std::int64_t followed = 0;
        expected = c.start;
        while (i < frames.size() && frames[i] == expected) {
            ++i;
            ++followed;
            expected = expected + 1 == c.end ? c.start : expected + 1;
        }
        EXPECT_GE(followed, c.end - c.start + 100) << "the new range from its start, looped; at " << i << " frame "
                                                   << (i < frames.size() ? frames[i] : -1);
    }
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
        WriteDsdDocument(kDsdFrames);
    }

    // The DSF file of `file` and its silent proxy of that many frames.
    void WriteDsdDocument(int frames)
    {
        frames_ = frames;
        CDSDRenderer writer(1);
        ASSERT_NE(writer.CreateEmptyDSFFile(Path("pattern.dsf").c_str(), kDsdBitRate, 2), 0);
        ASSERT_EQ(writer.WriteData(reinterpret_cast<const char*>(file[0].data()),
                                   reinterpret_cast<const char*>(file[1].data()), static_cast<int>(file[0].size())),
                  1);
        ASSERT_GT(writer.CloseWite(), 0);
        WritePlainWave(Path("proxy.wav"), 2, 44100, 16, std::vector<std::int32_t>(2 * static_cast<std::size_t>(frames), 0));
    }

    void UseDsdDocument()
    {
        document = DocumentOf(Path("proxy.wav"), frames_, 44100);
        document->Dsd().dsdRate = kDsdBitRate / 16;
        document->Dsd().dsdLength = static_cast<std::uint64_t>(frames_) * 64;
        document->Dsd().text = Path("pattern.dsf");
    }

    std::vector<unsigned char> file[2];
    int frames_ = 0;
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

// Over PCM a frame needs a marker byte above 16 DSD bits, at a sixteenth of
// the bit rate; narrower containers would play at half speed.
TEST_F(AsioDsdTest, OnlyContainersOfAMarkerAndTwoBytesCarryTheDocumentOverPcm)
{
    struct Case {
        ASIOSampleType type;
        bool carries;
    };
    const Case cases[] = {
        {ASIOSTInt16LSB, false},   {ASIOSTInt16MSB, false},   {ASIOSTInt32LSB16, false}, {ASIOSTInt32MSB16, false},
        {ASIOSTInt32LSB18, false}, {ASIOSTInt32MSB18, false}, {ASIOSTInt32LSB20, false}, {ASIOSTInt32MSB20, false},
        {ASIOSTFloat32LSB, false}, {ASIOSTFloat64MSB, false}, {ASIOSTInt24LSB, true},    {ASIOSTInt24MSB, true},
        {ASIOSTInt32LSB, true},    {ASIOSTInt32MSB, true},    {ASIOSTInt32LSB24, true},  {ASIOSTInt32MSB24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sample type " << c.type);
        // The driver would take the rate of either reading.
        auto state = Register(c.type, {kDsdBitRate / 16.0, kDsdBitRate / 8.0});
        UseDsdDocument();
        const int result = StartResult(0, kOpenEnd, 1);
        if (c.carries) {
            EXPECT_EQ(result, kOperationStarted);
            EXPECT_TRUE(IsAsioDopMode());
            EXPECT_TRUE(winui::PumpUntil([&] { return state->SwitchCount() > 0; }, 5000));
            EXPECT_EQ(state->Rate(), kDsdBitRate / 16.0);
        } else {
            EXPECT_EQ(result, kOperationOutputFormat);
            EXPECT_EQ(controller.GetOutputOperation(), nullptr);
            EXPECT_FALSE(IsAsioDopMode());
        }
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        CloseAsioDriver();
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

namespace {

constexpr int kMotionFrames = 24000;
constexpr int kBytesPerFrame = 8;

// What the stream carries of a document over DSD-over-PCM in 32-bit little
// endian samples; both channels followed at once.
struct PlayedBytes {
    std::vector<unsigned char> channel[2];
    std::size_t at = 0;
    bool gap = false;  // the engine counted a buffer it could not fill
};

// A document of bytes that look random, so that a place in the file is known
// by its bytes, playing on a DSD-over-PCM driver.
class AsioDsdMotionTest : public AsioDsdTest {
protected:
    void SetUp() override
    {
        AsioTestDriverTest::SetUp();
        std::uint32_t seed = 12345;
        for (int ch = 0; ch < 2; ++ch) {
            file[ch].clear();
            for (int i = 0; i < kMotionFrames * kBytesPerFrame; ++i) {
                seed = seed * 1103515245u + 12345u;
                file[ch].push_back(static_cast<unsigned char>(seed >> 16));
            }
        }
        WriteDsdDocument(kMotionFrames);
        state_ = Register(ASIOSTInt32LSB, {44100.0, kDsdBitRate / 16.0});
        UseDsdDocument();
    }
    void TearDown() override
    {
        controller.SetRateScale(1.0);
        AsioDsdTest::TearDown();
    }

    // Waits until the device has played that many frames more.
    void PlayFor(CQVTNewImmWaveOperation* operation, std::int64_t frames)
    {
        const std::int64_t from = operation->GetDevicePosition(nullptr, 0, 1, 0);
        ASSERT_TRUE(winui::PumpUntil(
            [&] { return operation->GetDevicePosition(nullptr, 0, 1, 0) >= from + frames; }, 10000));
    }

    // The bytes the driver was handed, from the first after the idle pre-roll.
    PlayedBytes Played()
    {
        PlayedBytes played;
        played.gap = IsOutputOverrun() != FALSE;
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        CloseAsioDriver();
        const DsdCase c{"", ASIOSTInt32LSB, 0, 4, 3, 2, 1, 0, 0, 0};
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<unsigned char> markers;
            played.channel[ch] = DsdBytesOf(c, state_->Captured(ch), &markers);
        }
        const unsigned char idle = AsioDsdIdleByte(ASIOSTInt32LSB);
        while (played.at < played.channel[0].size() && played.channel[0][played.at] == idle)
            ++played.at;
        return played;
    }

    // Follows the played bytes along the file from byte `from`, forwards or
    // backwards, wrapping inside [low, high) when `wrap`; the bytes followed.
    // `from` becomes the file byte the played bytes left the file at.
    std::int64_t Follow(PlayedBytes* played, std::int64_t* from, bool forward, std::int64_t low, std::int64_t high,
                        bool wrap)
    {
        std::int64_t count = 0;
        std::int64_t i = *from;
        const auto matches = [&](std::int64_t at) {
            for (int ch = 0; ch < 2; ++ch) {
                const unsigned char want = forward ? Reversed(file[ch][static_cast<std::size_t>(at)])
                                                   : file[ch][static_cast<std::size_t>(at)];
                if (played->channel[ch][played->at] != want)
                    return false;
            }
            return true;
        };
        while (played->at < played->channel[0].size()) {
            std::int64_t next = forward ? i : i - 1;
            if (next >= high || next < low) {
                if (!wrap)
                    break;
                next = forward ? low : high - 1;
            }
            if (!matches(next))
                break;
            i = forward ? next + 1 : next;
            ++played->at;
            ++count;
        }
        *from = i;
        return count;
    }

    std::shared_ptr<AsioTestDriverState> state_;
};

// The stopped stream idles on, in either bit phase.
bool OnlyIdleLeft(const PlayedBytes& played)
{
    for (std::size_t i = played.at; i < played.channel[0].size(); ++i)
        if (played.channel[0][i] != 0x69 && played.channel[0][i] != 0x96)
            return false;
    return true;
}

// Frames that outlast what the engine queues ahead of the driver.
constexpr std::int64_t kPlayedAhead = 2500;

constexpr std::int64_t Bytes(std::int64_t frames)
{
    return frames * kBytesPerFrame;
}

} // namespace

TEST_F(AsioDsdMotionTest, ANegativeSpeedPlaysTheSamplesBackwardsFromWhereTheyAreAndForwardsAgainFromTheRangeStart)
{
    constexpr std::int64_t kStart = 1000;
    constexpr std::int64_t kEnd = 20000;
    // One-bit audio has no rate scaler: the speed's size does not reach it.
    std::int64_t turnedAt = 0, turned = 0, backAt = 0, back = 0;
    PlayedBytes played;
    played.gap = true;
    for (int attempt = 0; attempt < kAttempts && played.gap; ++attempt) {
        state_->Clear();
        controller.SetRateScale(1.5);
        CQVTNewImmWaveOperation* operation = StartDocument(kStart, kEnd, 0);
        ASSERT_NE(operation, nullptr);
        PlayFor(operation, 3000);
        controller.SetRateScale(-1.5);
        // The blocks made ahead of the driver (some 40 ms) play out before the turn is heard.
        PlayFor(operation, kPlayedAhead);
        PlayFor(operation, 800);
        turnedAt = operation->GetDevicePosition(nullptr, 0, 1, 0);
        turned = operation->GetSourcePosition(nullptr, 0, 0);
        PlayFor(operation, 1000);
        backAt = operation->GetDevicePosition(nullptr, 0, 1, 0);
        back = operation->GetSourcePosition(nullptr, 0, 0);
        // Backwards well past the range start, and far from the turn again.
        PlayFor(operation, 4000);
        controller.SetRateScale(1.5);
        PlayFor(operation, kPlayedAhead + 2000);
        played = Played();
    }
    ASSERT_FALSE(played.gap) << "no run without a gap in " << kAttempts;
    EXPECT_NEAR(static_cast<double>(turned - back), static_cast<double>(backAt - turnedAt), 64.0)
        << "the cursor runs backwards with the sound";

    std::int64_t at = Bytes(kStart);
    const std::int64_t forwards = Follow(&played, &at, true, Bytes(kStart), Bytes(kEnd), true);
    EXPECT_GE(forwards, Bytes(2500)) << "forwards from the range start, sample for sample";
    EXPECT_LT(forwards, Bytes(kEnd - kStart)) << "turned before the range end";
    const std::int64_t turn = at;
    const std::int64_t backwards = Follow(&played, &at, false, Bytes(kStart), Bytes(kEnd), true);
    EXPECT_GE(backwards, Bytes(3500)) << "backwards from the turn, through the range start to its end; turn " << turn;
    EXPECT_GT(at, turn) << "wrapped from the range start to its end";
    at = Bytes(kStart);
    const std::int64_t again = Follow(&played, &at, true, Bytes(kStart), Bytes(kEnd), true);
    EXPECT_GE(again, Bytes(1500)) << "forwards again from the range start";
    EXPECT_TRUE(OnlyIdleLeft(played)) << "nothing else was played";
}

TEST_F(AsioDsdMotionTest, RangeChangesWhilePlayingReachTheOneBitSamples)
{
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        std::int64_t cursor = 0;
        PlayedBytes played;
        played.gap = true;
        for (int attempt = 0; attempt < kAttempts && played.gap; ++attempt) {
            state_->Clear();
            CQVTNewImmWaveOperation* operation = StartDocument(0, kRangeLength, 0);
            ASSERT_NE(operation, nullptr);
            PlayFor(operation, c.playedBefore);
            controller.UpdatePlayRange(c.start, c.end, c.immediately);
            PlayFor(operation, kRangeLength - c.playedBefore + 2 * (c.end - c.start));
            std::int64_t cursorStart = 0;
            ASSERT_TRUE(controller.GetPlayRange(&cursorStart, nullptr));
            cursor = cursorStart + controller.GetSourcePosition(operation);
            played = Played();
        }
        ASSERT_FALSE(played.gap) << "no run without a gap in " << kAttempts;
        EXPECT_GE(cursor, c.start) << "the cursor is in the new range too";
        EXPECT_LE(cursor, c.end);

        std::int64_t at = 0;
        const std::int64_t first = Follow(&played, &at, true, 0, Bytes(kRangeLength), false);
        EXPECT_GE(first, Bytes(c.playedBefore) - Bytes(500));
        if (c.firstPassEnd >= 0)
            EXPECT_EQ(at, Bytes(c.firstPassEnd));
        at = Bytes(c.start);
        const std::int64_t after = Follow(&played, &at, true, Bytes(c.start), Bytes(c.end), true);
        EXPECT_GE(after, Bytes(c.end - c.start) + Bytes(100)) << "the new range, looped";
        EXPECT_TRUE(OnlyIdleLeft(played)) << "nothing else was played";
    }
}

TEST_F(AsioTestDriverTest, EndedPlaybackPostsItsEndMessageOnceHoweverLongItIsLeft)
{
    Register(ASIOSTFloat32LSB, {static_cast<double>(kRate)});
    ASSERT_TRUE(PlayRamp());
    // The driver asks for buffers on until the requester stops the operation.
    winui::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(window.kinds.size(), 1u);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
}

namespace {

// A plug-in chain that passes its blocks through and stalls once for longer
// than the engine queues ahead of the driver.
class StallOnceHost : public OperationPluginHost {
public:
    void StartRack() override {}
    void Prepare(int, const WAVEFORMATEX&, int) override {}
    int Latency(int) override { return 0; }
    void Process(int, float* const* in, float* const* out, int frames) override
    {
        if (++calls == 40)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (int c = 0; c < 2; ++c)
            std::copy(in[c], in[c] + frames, out[c]);
    }
    void Reset(int) override {}
    bool PreviewProcessesOffline() override { return false; }
    void SetPreviewLength(std::int64_t) override {}
    std::atomic<int> calls{0};
};

} // namespace

TEST_F(AsioTestDriverTest, ABufferTheEngineCouldNotFillCountsAsAnOverrunAndRaisesTheFlag)
{
    Register(ASIOSTFloat32LSB, {static_cast<double>(kRate)});
    StallOnceHost host;
    SetOperationPluginHost(&host);
    SetOutputOverrun(FALSE);
    UseFrameNumberRamp(kRate);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.notifyWindow = window.m_hWnd;
    request.hostChain = 1;
    const int started = controller.StartOutputOperation(&request);
    EXPECT_EQ(started, kOperationStarted);
    if (started == kOperationStarted) {
        EXPECT_TRUE(winui::PumpUntil([&] { return !window.kinds.empty(); }, 10000));
        EXPECT_GE(controller.GetOutputOperation()->GetAsioOverruns(), 1);
        EXPECT_TRUE(IsOutputOverrun()) << "the editor's timer hears of it";
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    }
    SetOperationPluginHost(nullptr);
}
