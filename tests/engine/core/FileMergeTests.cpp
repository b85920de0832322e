// Merging files: known signals come out as their saturated sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PcmFormat.h"
#include "PcmWaveFiles.h"
#include "TempDir.h"
#include "VxWaveCore/FileConversion.h"

namespace {

using Signal = std::function<std::int16_t(std::int64_t frame, int channel)>;

PcmBytes Render(const Signal& signal, std::int64_t frames, int channels)
{
    PcmBytes out;
    for (std::int64_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch) {
            const auto sample = static_cast<std::uint16_t>(signal(i, ch));
            out.push_back(static_cast<unsigned char>(sample));
            out.push_back(static_cast<unsigned char>(sample >> 8));
        }
    return out;
}

std::int16_t Saturated(int a, int b)
{
    return static_cast<std::int16_t>(std::clamp(a + b, -32768, 32767));
}

// Rises to the positive limit on the left and falls to the negative one on
// the right, so sums overflow both ways part of the time.
const Signal kFirst = [](std::int64_t i, int ch) {
    return static_cast<std::int16_t>(ch == 0 ? 1000 + 13 * (i % 2000) : -1000 - 11 * (i % 2500));
};
const Signal kSecond = [](std::int64_t i, int ch) {
    return static_cast<std::int16_t>(ch == 0 ? 20000 - 7 * (i % 1000) : -15000 + 5 * (i % 700));
};

TEST(FileMerge, TwoSourcesMakeANewFileOfTheirSaturatedSum)
{
    struct Case {
        std::int64_t first;
        std::int64_t second;
        std::int64_t mixStart;
        std::int64_t total;
    };
    const Case cases[] = {
        {3000, 2000, 500, 3000},  // the first runs longer
        {1000, 2000, 500, 2500},  // the second runs longer
        {300, 200, 500, 700},     // silence between them
        {70000, 60000, 0, 70000}, // several blocks of both
    };
    const WAVEFORMATEX format = PcmFormat(2, 44100, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.second << "/" << c.mixStart);
        TempDir dir;
        const std::string a = dir.file("a.wav");
        const std::string b = dir.file("b.wav");
        const std::string out = dir.file("mix.wav");
        // Each file has 100 frames before the range that is merged.
        const Signal first = [](std::int64_t i, int ch) { return i < 100 ? std::int16_t{1} : kFirst(i - 100, ch); };
        const Signal second = [](std::int64_t i, int ch) { return i < 100 ? std::int16_t{1} : kSecond(i - 100, ch); };
        ASSERT_TRUE(WritePcmWave(a, format, Render(first, 100 + c.first, 2)));
        ASSERT_TRUE(WritePcmWave(b, format, Render(second, 100 + c.second, 2)));
        std::int64_t frames = 0;
        std::vector<std::int64_t> reported;
        static std::vector<std::int64_t>* seen;
        seen = &reported;
        ASSERT_EQ(wvMerge(out.c_str(), &format, &frames, a.c_str(), 100, 100 + c.first, b.c_str(), 100,
                          100 + c.second, c.mixStart, [](std::int64_t written) { seen->push_back(written); }),
                  1);
        EXPECT_EQ(frames, c.total);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), c.total);
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

        const Signal expected = [&](std::int64_t i, int ch) -> std::int16_t {
            const bool inFirst = i < c.first;
            const bool inSecond = i >= c.mixStart && i - c.mixStart < c.second;
            const int x = inFirst ? kFirst(i, ch) : 0;
            const int y = inSecond ? kSecond(i - c.mixStart, ch) : 0;
            return Saturated(x, y);
        };
        const PcmWave wave = ReadPcmWave(out);
        EXPECT_EQ(wave.frames, c.total);
        EXPECT_TRUE(wave.data == Render(expected, c.total, 2)) << "samples differ";
    }
}

TEST(FileMerge, ASourceMixesIntoAnExistingFileAndExtendsIt)
{
    TempDir dir;
    const WAVEFORMATEX format = PcmFormat(2, 44100, 16);
    const std::string out = dir.file("base.wav");
    const std::string source = dir.file("source.wav");
    ASSERT_TRUE(WritePcmWave(out, format, Render(kFirst, 1000, 2)));
    ASSERT_TRUE(WritePcmWave(source, format, Render(kSecond, 900, 2)));
    std::int64_t frames = 0;
    // Source frames 300..899 go in from output frame 700.
    ASSERT_EQ(wvMerge(out.c_str(), &frames, source.c_str(), 300, 900, 700), 1);
    EXPECT_EQ(frames, 1300);
    const Signal expected = [](std::int64_t i, int ch) -> std::int16_t {
        const int x = i < 1000 ? kFirst(i, ch) : 0;
        const int y = i >= 700 ? kSecond(i - 700 + 300, ch) : 0;
        return Saturated(x, y);
    };
    const PcmWave wave = ReadPcmWave(out);
    EXPECT_EQ(wave.frames, 1300);
    EXPECT_TRUE(wave.data == Render(expected, 1300, 2)) << "samples differ";

    const std::string missing = dir.file("missing.wav");
    EXPECT_EQ(wvMerge(out.c_str(), &frames, missing.c_str(), 0, 10, 0), 0);
    EXPECT_EQ(wvMerge(missing.c_str(), &frames, source.c_str(), 0, 10, 0), 0);
}

} // namespace
