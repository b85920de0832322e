// When a device refuses a format: the fallback formats from the device
// settings, the order in which starts try them, and the load figures the
// status displays read.
#include "PlaybackFixture.h"

#include "playback/BufferSettings.h"
#include "playback/FallbackFormat.h"
#include "playback/LoadMonitor.h"
#include "playback/WaveOperation.h"

#include "shell/SettingsStore.h"
#include "win32/nulldevice.h"
#include "win32/timeapi.h"

#include <tuple>

namespace {

void WriteDeviceFormatSettings(int outRate, int outBits, int inRate, int inBits, int inChannels)
{
    WriteIntSetting("WAVESAMPLESPERSEC", "Port1", outRate, kSettingsFileName, TRUE);
    WriteIntSetting("WAVEBITSPERSAMPLE", "Port1", outBits, kSettingsFileName, TRUE);
    WriteIntSetting("WAVESAMPLESPERSEC", "In", inRate, kSettingsFileName, TRUE);
    WriteIntSetting("WAVEBITSPERSAMPLE", "In", inBits, kSettingsFileName, TRUE);
    WriteIntSetting("WAVECHANNELS", "In", inChannels, kSettingsFileName, TRUE);
}

// (rate, channels, bits) of a format.
using Shape = std::tuple<DWORD, int, int>;

Shape ShapeOf(const WAVEFORMATEX& f)
{
    return {f.nSamplesPerSec, f.nChannels, f.wBitsPerSample};
}

// The plain (not extensible) opens the null device saw in one direction.
std::vector<Shape> PlainAttempts(UINT direction)
{
    std::vector<Shape> shapes;
    for (UINT i = 0; i < NullDevice_GetAttemptCount(); ++i) {
        NULLDEVICEATTEMPT attempt{};
        NullDevice_GetAttempt(i, &attempt);
        if (attempt.direction == direction && attempt.format.Format.wFormatTag != WAVE_FORMAT_EXTENSIBLE)
            shapes.push_back(ShapeOf(attempt.format.Format));
    }
    return shapes;
}

class FallbackTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        NullDevice_SetClock(NULLCLOCK_INSTANT);
        WriteDeviceFormatSettings(44100, 16, 48000, 24, 1);
    }
    void TearDown() override
    {
        controller.StopOperation(kOutputSlot);
        controller.StopOperation(kInputSlot);
        NullDevice_Reset();
        SetOutputOverrun(FALSE);
        SetInputOverrun(FALSE);
    }

    int Play(WaveDocument* document, int fallbackRate = 0)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = document;
        request.deviceIndex = static_cast<int>(waveOutGetNumDevs()) - 1;
        request.format = &format;
        request.rangeEnd = kOpenEnd;
        request.loopCount = 0;
        request.fallbackRate = fallbackRate;
        return controller.StartOutputOperation(&request);
    }

    int Record(const WAVEFORMATEX& recordFormat)
    {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        const std::string target = Path("rec.wav");
        request.targetFile = target.c_str();
        request.recordFormat = &recordFormat;
        request.format = &recordFormat;
        request.deviceIndex = static_cast<int>(waveInGetNumDevs()) - 1;
        request.rangeEnd = kOpenEnd;
        request.recordLimit = kOpenEnd;
        request.isInput = 1;
        return controller.StartInputOperation(&request, 1);
    }

    std::unique_ptr<WaveDocument> ShortDocument()
    {
        WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(4000, 0, 0));
        return DocumentOf(Path("a.wav"), 4000);
    }

    WAVEFORMATEX format = Pcm(2, 44100, 16);
};

const std::vector<Shape> kOutputFallbacks = {
    {768000, 2, 16}, {705600, 2, 16}, {384000, 2, 16}, {352800, 2, 16}, {192000, 2, 16},
    {176400, 2, 16}, {96000, 2, 16},  {44100, 1, 16},  {768000, 1, 16}, {705600, 1, 16},
    {384000, 1, 16}, {352800, 1, 16}, {192000, 1, 16}, {176400, 1, 16}, {96000, 1, 16},
};

} // namespace

TEST_F(FallbackTest, EachKindTakesItsRateBitsAndChannelsFromTheDeviceSettings)
{
    WriteDeviceFormatSettings(96000, 24, 32000, 16, 1);
    struct Case {
        int kind;
        int code;
        WORD tag;
        Shape shape;
    };
    const Case cases[] = {
        {kFallbackCdStereo, 0, WAVE_FORMAT_PCM, {44100, 2, 16}},
        {kFallbackFloatStereo, 0, WAVE_FORMAT_IEEE_FLOAT, {96000, 2, 32}},
        {kFallbackOutput, 0, WAVE_FORMAT_PCM, {96000, 2, 24}},
        {kFallbackOutput, 7, WAVE_FORMAT_PCM, {96000, 2, 24}},
        {kFallbackOutput, 8, WAVE_FORMAT_PCM, {96000, 1, 24}},
        {kFallbackOutput, 9, WAVE_FORMAT_PCM, {768000, 1, 24}},
        {kFallbackInput, 0, WAVE_FORMAT_PCM, {32000, 1, 16}},
        {kFallbackInput, 13, WAVE_FORMAT_PCM, {11025, 1, 16}},
        {kFallbackInputWide, 0, WAVE_FORMAT_PCM, {32000, 1, 32}},
        {kFallbackInputMono16, 0, WAVE_FORMAT_PCM, {32000, 1, 16}},
    };
    for (const Case& c : cases) {
        WAVEFORMATEX f{};
        EXPECT_EQ(MakeFallbackFormat(&f, c.code, c.kind), 0);
        EXPECT_EQ(f.wFormatTag, c.tag) << c.kind << "/" << c.code;
        EXPECT_EQ(ShapeOf(f), c.shape) << c.kind << "/" << c.code;
        EXPECT_EQ(f.nBlockAlign, f.nChannels * f.wBitsPerSample / 8);
        EXPECT_EQ(f.nAvgBytesPerSec, f.nSamplesPerSec * f.nBlockAlign);
        EXPECT_EQ(f.cbSize, 0);
    }
    WAVEFORMATEX f{};
    EXPECT_EQ(MakeFallbackFormat(&f, kFallbackCountQuery, kFallbackOutput), 16);
    EXPECT_EQ(f.nSamplesPerSec, 0u);
    EXPECT_EQ(MakeFallbackFormat(nullptr, kFallbackCountQuery, kFallbackInput), 14);
    EXPECT_EQ(MakeFallbackFormat(&f, kFallbackCountQuery, kFallbackCdStereo), 0);
}

TEST_F(FallbackTest, PlaybackTriesEveryFallbackInOrderTwiceThenGivesTheRefusal)
{
    auto document = ShortDocument();
    NullDevice_RefuseFormat(NULLDIR_OUTPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    EXPECT_EQ(Play(document.get()), kOperationOutputFormat);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    std::vector<Shape> expected = {{44100, 2, 16}};
    expected.insert(expected.end(), kOutputFallbacks.begin(), kOutputFallbacks.end());
    expected.insert(expected.end(), kOutputFallbacks.begin(), kOutputFallbacks.end());
    EXPECT_EQ(PlainAttempts(NULLDIR_OUTPUT), expected);
}

TEST_F(FallbackTest, TheFirstFormatTheDeviceTakesPlays)
{
    auto document = ShortDocument();
    NullDevice_RefuseFormat(NULLDIR_OUTPUT, 0, 44100, 0, 0, WAVERR_BADFORMAT);
    ASSERT_EQ(Play(document.get()), kOperationStarted);
    WAVEFORMATEX played{};
    controller.GetOutputOperation()->GetTargetFormat(&played);
    EXPECT_EQ(ShapeOf(played), Shape(768000, 2, 16));
    controller.StopOperation(kOutputSlot);

    // The request's fallback rate stands in for every fallback's own.
    NullDevice_ClearAttempts();
    ASSERT_EQ(Play(document.get(), 22050), kOperationStarted);
    controller.GetOutputOperation()->GetTargetFormat(&played);
    EXPECT_EQ(ShapeOf(played), Shape(22050, 2, 16));
    EXPECT_EQ(played.nAvgBytesPerSec, 22050u * 4);
    EXPECT_EQ(PlainAttempts(NULLDIR_OUTPUT).size(), 2u);
    controller.StopOperation(kOutputSlot);
}

TEST_F(FallbackTest, ADsdDocumentIsNotRetried)
{
    auto document = ShortDocument();
    document->Dsd().dsdRate = 2822400 / 16;
    NullDevice_RefuseFormat(NULLDIR_OUTPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    EXPECT_EQ(Play(document.get()), kOperationOutputFormat);
    EXPECT_EQ(PlainAttempts(NULLDIR_OUTPUT).size(), 1u);
}

TEST_F(FallbackTest, RecordingOpensPromotedFirstThenTheInputFallbacks)
{
    // 8-bit mono asked: the device is opened at 16-bit stereo first.
    NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 0, 0, 0, WAVERR_BADFORMAT);
    EXPECT_EQ(Record(Pcm(1, 44100, 8)), kOperationInputFormat);
    EXPECT_EQ(controller.GetInputOperation(), nullptr);
    const std::vector<Shape> seen = PlainAttempts(NULLDIR_INPUT);
    const std::vector<Shape> firstPass(seen.begin(), seen.begin() + std::min<std::size_t>(seen.size(), 14));
    const std::vector<Shape> expected = {{44100, 2, 16},  {768000, 1, 24}, {705600, 1, 24}, {384000, 1, 24},
                                         {352800, 1, 24}, {192000, 1, 24}, {176400, 1, 24}, {96000, 1, 24},
                                         {88200, 1, 24},  {48000, 1, 24},  {44100, 1, 24},  {32000, 1, 24},
                                         {22050, 1, 24},  {11025, 1, 24}};
    EXPECT_EQ(firstPass, expected);
    // After monitoring is stopped everything is tried once more.
    EXPECT_EQ(seen.size(), 28u);

    // A device that takes only a fallback records through it into the asked format.
    NullDevice_Reset();
    NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 44100, 0, 0, WAVERR_BADFORMAT);
    ASSERT_EQ(Record(Pcm(2, 44100, 16)), kOperationStarted);
    WAVEFORMATEX recorded{};
    ASSERT_TRUE(controller.GetRecordingFormat(&recorded));
    EXPECT_EQ(ShapeOf(recorded), Shape(44100, 2, 16));
}

TEST(LoadMonitorTest, OneLateBlockIsForgivenTwoInARowAreAnOverrun)
{
    SetOutputOverrun(FALSE);
    const DWORD now = timeGetTime();
    // Played everything that was sent: the device ran dry.
    MeasureWaveOutLoad(now, 8192, 4096, 8192, 100, true);
    EXPECT_FALSE(IsOutputOverrun());
    MeasureWaveOutLoad(now, 4096, 4096, 8192, 100, true);
    MeasureWaveOutLoad(now, 8192, 4096, 8192, 100, true);
    EXPECT_FALSE(IsOutputOverrun());
    MeasureWaveOutLoad(now, 12288, 4096, 12288, 100, true);
    EXPECT_TRUE(IsOutputOverrun());
    // A dry queue shows as fully loaded.
    EXPECT_EQ(GetBufferLoadPercent(), 100);
    SetOutputOverrun(FALSE);
    EXPECT_FALSE(IsOutputOverrun());
    EXPECT_EQ(GetBufferLoadPercent(), 0);
    EXPECT_EQ(GetProcessLoadPercent(), 0);

    // Input: a ring whose writer is beyond its capacity, twice.
    SetInputOverrun(FALSE);
    MeasureAsioInputLoad(now, 5000, 4096, 512, 44100);
    EXPECT_FALSE(IsInputOverrun());
    MeasureAsioInputLoad(now, 5000, 4096, 512, 44100);
    EXPECT_TRUE(IsInputOverrun());
    EXPECT_EQ(GetBufferLoadPercent(), 100);
    SetInputOverrun(FALSE);
}

TEST(LoadMonitorTest, FiguresFollowTheQueueAndTheTimeTaken)
{
    SetOutputOverrun(FALSE);
    SetInputOverrun(FALSE);
    const DWORD now = timeGetTime();
    // 1024 of 4096 frames still queued: three quarters free.
    MeasureWaveOutLoad(now, 2000, 4096, 3024, 100, true);
    EXPECT_EQ(GetBufferLoadPercent(), 75);
    // More sent than the queue holds: a slow device is allowed 1 %, a strict one not.
    MeasureWaveOutLoad(now, 0, 4096, 5000, 100, true);
    EXPECT_EQ(GetBufferLoadPercent(), 0);
    MeasureWaveOutLoad(now, 0, 4096, 5000, 100, false);
    EXPECT_EQ(GetBufferLoadPercent(), 100);
    SetOutputOverrun(FALSE);
    // A block that took longer than its own time loads the processing fully.
    MeasureAsioOutputLoad(now - 500, 441, 44100);
    EXPECT_EQ(GetProcessLoadPercent(), 100);
    EXPECT_EQ(GetBufferLoadPercent(), 100);
    SetOutputOverrun(FALSE);
    // Wave-in: one of four buffers waits for the worker.
    MeasureWaveInLoad(now, 1, 4, 250);
    EXPECT_EQ(GetBufferLoadPercent(), 25);
    MeasureWaveInLoad(now, 4, 4, 250);
    MeasureWaveInLoad(now, 4, 4, 250);
    EXPECT_TRUE(IsInputOverrun());
    SetInputOverrun(FALSE);
}

TEST(BufferSettingsTest, OnlyTheOfferedLengthsAndCountsAreTaken)
{
    const struct {
        int ms, count, wantMs, wantCount;
    } cases[] = {{300, 1, 250, 4}, {100, 11, 100, 4}, {50, 2, 50, 2}, {200, 10, 200, 10}};
    for (const auto& c : cases) {
        WriteIntSetting("Settings", "WaveBufferMS", c.ms, kSettingsFileName, TRUE);
        WriteIntSetting("Settings", "NumOfWaveBuffer", c.count, kSettingsFileName, TRUE);
        LoadWaveBufferSettings(-1, -1);
        EXPECT_EQ(GetWaveBufferMs(), c.wantMs) << c.ms;
        EXPECT_EQ(GetWaveBufferCount(), c.wantCount) << c.count;
    }
    LoadWaveBufferSettings(250, 4);
}
