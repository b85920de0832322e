// The built-in converter's commands: counts, look-ahead, output room and
// records it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "RateTestSupport.h"
#include "VxWaveCore/FormatRecord.h"

namespace {

std::vector<unsigned char> Silence(std::size_t frames, const WAVEFORMATEX& format)
{
    return std::vector<unsigned char>(frames * format.nBlockAlign, format.wBitsPerSample == 8 ? 0x80 : 0);
}

// A converter made by create, with the formats it will see; destroyed with the fixture.
class Converter {
public:
    Converter(WAVEFORMATEX source, WAVEFORMATEX destination, std::uint16_t mode, std::uint16_t points)
        : source_(source), destination_(destination)
    {
        info_.nCommand = FFC_CREATE;
        info_.dRatio = 1.0;
        info_.wPointsMode = mode;
        info_.wPoints = points;
        EXPECT_EQ(wvFormatConverterCallbackFunc(&info_), 1);
    }
    ~Converter()
    {
        info_.nCommand = FFC_DESTROY;
        EXPECT_EQ(wvFormatConverterCallbackFunc(&info_), 1);
        EXPECT_EQ(info_.lpState, nullptr);
    }

    // Runs one command over the input; returns its result, output in `out`
    // with room for `room` bytes (all of it when negative).
    int Run(std::int32_t command, std::vector<unsigned char> input, std::vector<unsigned char>& out, int room = -1)
    {
        info_.nCommand = command;
        info_.lpSrcFormat = &source_;
        info_.lpDstFormat = &destination_;
        info_.lpSrc = input.empty() ? nullptr : input.data();
        info_.nSrcBytes = static_cast<std::int32_t>(input.size());
        info_.lpDst = out.data();
        info_.nDstBytes = room < 0 ? static_cast<std::int32_t>(out.size()) : room;
        info_.nDstProduced = -1;
        info_.bDone = 0;
        return wvFormatConverterCallbackFunc(&info_);
    }

    FFC_CALLBACKINFO info_{};
    WAVEFORMATEX source_;
    WAVEFORMATEX destination_;
};

struct CountCase {
    DWORD from, to;
    WORD channels;
    std::uint16_t points;  // 0: what a negotiator asks for
};

// One second in gives exactly one second out once drained.
TEST(BuiltInRateConverter, OneSecondInGivesOneSecondOutAfterTheDrain)
{
    std::vector<CountCase> cases = {
        {44100, 48000, 2, 0}, {48000, 44100, 2, 0}, {96000, 44100, 2, 0}, {8000, 48000, 1, 0}, {44100, 8000, 1, 0}};
    // Every supported rate, each way, with few points to keep it quick.
    for (DWORD rate : CQVTWAVEFORMATEX::m_dwSamplesPerSec) {
        cases.push_back({rate, 48000, 1, 16});
        cases.push_back({44100, rate, 1, 16});
    }
    for (const CountCase& c : cases) {
        RateStreamSpec setup;
        setup.source = RateFormat(c.channels, c.from, 16);
        setup.destination = RateFormat(c.channels, c.to, 16);
        setup.points = c.points;
        const auto r = ConvertWithEngine(setup, Silence(c.from, setup.source));
        EXPECT_EQ(FramesOf(r, setup.destination), c.to) << c.from << " to " << c.to;
        for (int result : r.results)
            EXPECT_EQ(result, 1);
    }
}

TEST(BuiltInRateConverter, DrainOwesTheTruncatedCount)
{
    RateStreamSpec setup;
    setup.source = RateFormat(2, 44100, 16);
    setup.destination = RateFormat(2, 48000, 16);
    setup.blockFrames = 300;
    const auto r = ConvertWithEngine(setup, Silence(1000, setup.source));
    EXPECT_EQ(FramesOf(r, setup.destination), 1088u);  // 1000 x 48000 / 44100 = 1088.4
}

// A drain cut short by its room goes on in the next drain; the owed frames
// come out once and nothing follows them.
TEST(BuiltInRateConverter, DrainSplitOverCallsGivesTheOwedFramesOnce)
{
    Converter converter(RateFormat(2, 44100, 16), RateFormat(2, 48000, 16), 0, 160);
    std::vector<unsigned char> out(8000);
    ASSERT_EQ(converter.Run(FFC_CONVERT, Silence(1000, converter.source_), out), 1);
    int frames = converter.info_.nDstProduced / 4;
    ASSERT_EQ(converter.Run(FFC_CONVERT_AND_DRAIN, {}, out, 40 * 4), 1);
    EXPECT_EQ(converter.info_.nDstProduced, 40 * 4);
    frames += converter.info_.nDstProduced / 4;
    ASSERT_EQ(converter.Run(FFC_CONVERT_AND_DRAIN, {}, out), 1);
    frames += converter.info_.nDstProduced / 4;
    EXPECT_EQ(frames, 1088);
    for (std::int32_t command : {FFC_CONVERT_AND_DRAIN, FFC_CONVERT}) {
        ASSERT_EQ(converter.Run(command, {}, out), 1);
        EXPECT_EQ(converter.info_.nDstProduced, 0) << command;
    }
}

// The first frame comes out once the kernel's later half has input: half of
// the points, at most 512 of them; points mode 1 takes the destination's
// base points.
TEST(BuiltInRateConverter, FirstFrameWaitsForHalfThePoints)
{
    const struct {
        std::uint16_t mode, points;
        int half;
    } cases[] = {{0, 640, 256}, {0, 100, 50}, {FFC_POINTS_BASE, 999, 80}};
    for (const auto& c : cases) {
        Converter converter(RateFormat(1, 48000, 16), RateFormat(1, 8000, 16), c.mode, c.points);
        std::vector<unsigned char> out(1000);
        ASSERT_EQ(converter.Run(FFC_CONVERT, Silence(c.half, converter.source_), out), 1);
        EXPECT_EQ(converter.info_.nDstProduced, 0) << c.points;
        EXPECT_EQ(converter.info_.bDone, 1u);
        ASSERT_EQ(converter.Run(FFC_CONVERT, Silence(1, converter.source_), out), 1);
        EXPECT_EQ(converter.info_.nDstProduced, 2) << c.points;
    }
}

// Output never passes the room given: a block that does not fit is cut
// short and reported, and the drain stops at the room too.
TEST(BuiltInRateConverter, OutputStaysInsideTheRoomGiven)
{
    Converter converter(RateFormat(2, 44100, 16), RateFormat(2, 48000, 16), 0, 160);
    std::vector<unsigned char> out(100 * 4 + 64, 0xEE);
    EXPECT_EQ(converter.Run(FFC_CONVERT, Silence(4000, converter.source_), out, 400), 0);
    EXPECT_EQ(converter.info_.nDstProduced, 400);
    EXPECT_EQ(std::vector<unsigned char>(out.end() - 64, out.end()), std::vector<unsigned char>(64, 0xEE));

    std::fill(out.begin(), out.end(), 0xEE);
    EXPECT_EQ(converter.Run(FFC_CONVERT_AND_DRAIN, {}, out, 40), 1);
    EXPECT_EQ(converter.info_.nDstProduced, 40);
    EXPECT_EQ(std::vector<unsigned char>(out.begin() + 40, out.end()), std::vector<unsigned char>(out.size() - 40, 0xEE));
}

TEST(BuiltInRateConverter, RefusesRecordsItCannotServe)
{
    const WAVEFORMATEX good = RateFormat(2, 44100, 16);
    WAVEFORMATEX badBits = good;
    badBits.wBitsPerSample = 12;
    WAVEFORMATEX badChannels = good;
    badChannels.nChannels = 3;
    WAVEFORMATEX noRate = good;
    noRate.nSamplesPerSec = 0;
    const WAVEFORMATEX floatIn = RateFormat(2, 44100, 32, true);
    const struct {
        const char* what;
        WAVEFORMATEX source, destination;
        std::int32_t inBytes;
        bool nullInput;
        double ratio;
    } cases[] = {
        {"bits", badBits, RateFormat(2, 48000, 16), 400, false, 1.0},
        {"channels", good, badChannels, 400, false, 1.0},
        {"rate", noRate, RateFormat(2, 48000, 16), 400, false, 1.0},
        {"float to 16-bit", floatIn, RateFormat(2, 48000, 16), 400, false, 1.0},
        {"negative size", good, RateFormat(2, 48000, 16), -4, false, 1.0},
        {"no input", good, RateFormat(2, 48000, 16), 400, true, 1.0},
        {"ratio", good, RateFormat(2, 48000, 16), 400, false, 0.0},
    };
    for (const auto& c : cases) {
        Converter converter(c.source, c.destination, 0, 40);
        converter.info_.dRatio = c.ratio;
        std::vector<unsigned char> input(400), out(2000, 0xEE);
        converter.info_.nCommand = FFC_CONVERT;
        converter.info_.lpSrcFormat = &converter.source_;
        converter.info_.lpDstFormat = &converter.destination_;
        converter.info_.lpSrc = c.nullInput ? nullptr : input.data();
        converter.info_.nSrcBytes = c.inBytes;
        converter.info_.lpDst = out.data();
        converter.info_.nDstBytes = static_cast<std::int32_t>(out.size());
        EXPECT_EQ(wvFormatConverterCallbackFunc(&converter.info_), 0) << c.what;
        EXPECT_EQ(converter.info_.nDstProduced, 0) << c.what;
        EXPECT_EQ(out, std::vector<unsigned char>(2000, 0xEE)) << c.what;
    }

    FFC_CALLBACKINFO stateless{};
    stateless.nCommand = FFC_CONVERT;
    EXPECT_EQ(wvFormatConverterCallbackFunc(&stateless), 0);
    EXPECT_EQ(wvFormatConverterCallbackFunc(nullptr), 0);
}

}  // namespace
