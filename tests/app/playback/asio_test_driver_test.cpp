// Playback through the controller on the test driver, in every PCM sample
// type a driver may present; refused rates and driver messages.
#include "EndMessageReceiver.h"
#include "PlaybackFixture.h"

#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playback/WaveOperation.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"

#include "VxWaveCore/FileConversion.h"

#include "shell/SettingsStore.h"
#include "winui/Session.h"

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

class AsioTestDriverTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        CreateAsioDeviceEngine();
        WriteDeviceNameSetting(kOutputDeviceKey, "Test [ASIO]");
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        controller.StopOperation(kOutputSlot);
        window.DestroyWindow();
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        AsioUnregisterDriver("Test");
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
    }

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
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document.get();
        request.deviceIndex = GetOutputDeviceId();
        request.format = &format;
        request.rangeEnd = kOpenEnd;
        request.loopCount = 1;
        request.notifyWindow = window.m_hWnd;
        const std::size_t ends = window.kinds.size();
        if (controller.StartOutputOperation(&request) != kOperationStarted)
            return false;
        return winui::PumpUntil([&] { return window.kinds.size() > ends; }, 10000);
    }

    EndMessageReceiver window;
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
