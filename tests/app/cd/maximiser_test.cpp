// The level maximiser on real wave files: the ceiling holds, the length is
// kept, the analysis follows the running peak, silence passes unchanged.
#include "cdmodel/CdWaveFile.h"
#include "cdmodel/LevelMaximiser.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Writes frames of a generator giving (left, right) as fractions of full scale.
void WriteTone(const std::string& path, std::int64_t frames, int channels, int bits,
               const std::function<std::pair<double, double>(std::int64_t)>& at)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, 44100, channels, bits));
    std::vector<std::int32_t> samples;
    const double top = SampleTop(bits);
    for (std::int64_t i = 0; i < frames; ++i) {
        const auto [l, r] = at(i);
        samples.push_back(static_cast<std::int32_t>(std::lround(l * top)));
        if (channels == 2)
            samples.push_back(static_cast<std::int32_t>(std::lround(r * top)));
    }
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

std::vector<std::int32_t> ReadAll(const std::string& path, int* channels = nullptr, int* bits = nullptr)
{
    CdWaveReader reader;
    if (!reader.Open(path))
        return {};
    std::vector<std::int32_t> samples(static_cast<std::size_t>(reader.Frames() * reader.Channels()));
    reader.Read(samples.data(), reader.Frames());
    if (channels != nullptr)
        *channels = reader.Channels();
    if (bits != nullptr)
        *bits = reader.Bits();
    return samples;
}

class MaximiserTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string source = dir.path() + "/source.wav";
    MaximiseJob job{dir.path()};
};

TEST_F(MaximiserTest, LoudMusicNeverPassesTheCeilingAndKeepsItsLength)
{
    // Quiet verses with loud bursts: a peak to hold and a level to raise.
    const std::int64_t frames = 44100 * 2 + 123;
    WriteTone(source, frames, 2, 16, [](std::int64_t i) {
        const double t = static_cast<double>(i) / 44100.0;
        const double level = (i / 4410) % 5 == 0 ? 0.9 : 0.2;
        return std::make_pair(level * std::sin(2 * M_PI * 440 * t), level * std::sin(2 * M_PI * 660 * t));
    });
    ASSERT_EQ(job.Run(source), 1);
    int channels = 0, bits = 0;
    const std::vector<std::int32_t> out = ReadAll(job.GetOutputPath(), &channels, &bits);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(frames * 2));
    std::int32_t peak = 0;
    double quietIn = 0, quietOut = 0;
    const std::vector<std::int32_t> in = ReadAll(source);
    for (std::size_t i = 0; i < out.size(); ++i) {
        peak = std::max(peak, std::abs(out[i]));
        if ((i / 2 / 4410) % 5 == 2) {
            quietIn += std::abs(in[i]);
            quietOut += std::abs(out[i]);
        }
    }
    EXPECT_LE(peak, static_cast<std::int32_t>(0.98 * 32768) + 1);
    EXPECT_GT(peak, static_cast<std::int32_t>(0.9 * 32768));
    EXPECT_GT(quietOut, quietIn * 1.2); // the quiet parts are louder now
    // The work file of the normalisation is gone.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
}

TEST_F(MaximiserTest, OutputStartsWithTheSourcesFirstFrames)
{
    // A click 10 frames in must come out 10 frames in, not a block later.
    WriteTone(source, 4000, 2, 16, [](std::int64_t i) {
        return i == 10 ? std::make_pair(0.5, 0.5) : std::make_pair(0.0, 0.0);
    });
    ASSERT_EQ(job.Run(source), 1);
    const std::vector<std::int32_t> out = ReadAll(job.GetOutputPath());
    ASSERT_EQ(out.size(), 8000u);
    std::size_t loudest = 0;
    for (std::size_t i = 0; i < out.size(); i += 2)
        if (std::abs(out[i]) > std::abs(out[loudest]))
            loudest = i;
    EXPECT_EQ(loudest / 2, 10u);
}

TEST_F(MaximiserTest, AnalysisFollowsTheRunningPeakAndClampsTheThreshold)
{
    const struct {
        double first, second; // levels of the two halves of one second
        double thresholdDb, gain;
    } cases[] = {
        {0.5, 1.0, 6.0 * std::log2(0.75 * 0.8), 0.98},
        {0.25, 0.25, -5.5, 0.98 / 0.25},
        {1.0, 1.0, 6.0 * std::log2(0.8), 0.98},
    };
    for (const auto& c : cases) {
        WriteTone(source, 44100, 1, 16, [&c](std::int64_t i) {
            const double level = i < 22050 ? c.first : c.second;
            return std::make_pair(i % 2 ? level : -level, 0.0);
        });
        ASSERT_EQ(job.Run(source), 1);
        EXPECT_NEAR(job.Analysis().thresholdDb, c.thresholdDb, 0.01) << c.first;
        EXPECT_NEAR(job.Analysis().normaliseGain, c.gain, 0.001) << c.first;
        int channels = 0;
        EXPECT_EQ(ReadAll(job.GetOutputPath(), &channels).size(), 44100u);
        EXPECT_EQ(channels, 1); // mono is limited as two equal channels and written as mono
    }
}

TEST_F(MaximiserTest, SilenceIsCarriedOverUntouched)
{
    WriteTone(source, 5000, 2, 16, [](std::int64_t) { return std::make_pair(0.0, 0.0); });
    ASSERT_EQ(job.Run(source), 1);
    EXPECT_TRUE(job.Analysis().silent);
    const std::vector<std::int32_t> out = ReadAll(job.GetOutputPath());
    ASSERT_EQ(out.size(), 10000u);
    for (std::int32_t s : out)
        ASSERT_EQ(s, 0);
}

TEST_F(MaximiserTest, EightBitFilesKeepTheirOffsetAndCancelLeavesNoFile)
{
    WriteTone(source, 3000, 2, 8, [](std::int64_t i) { return std::make_pair(i % 2 ? 0.3 : -0.3, 0.1); });
    ASSERT_EQ(job.Run(source), 1);
    int bits = 0;
    const std::vector<std::int32_t> out = ReadAll(job.GetOutputPath(), nullptr, &bits);
    EXPECT_EQ(bits, 8);
    ASSERT_EQ(out.size(), 6000u);
    for (std::int32_t s : out)
        ASSERT_LE(std::abs(s), 126);

    int calls = 0;
    job.SetProgress([&calls](long long, long long, int step) { return step == 3 && ++calls > 2 ? 0 : 1; });
    EXPECT_EQ(job.Run(source), 0);
    EXPECT_EQ(job.GetOutputPath(), "");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2); // the source and the first run's output
}

// Loud and quiet stretches in both channels, so the envelopes attack,
// release and clip; right differs from left.
std::pair<double, double> Music(std::int64_t i)
{
    const double t = static_cast<double>(i) / 44100.0;
    const double level = (i / 700) % 3 == 0 ? 1.0 : 0.3;
    return {level * std::sin(2 * M_PI * 440 * t) + 0.05 * std::sin(2 * M_PI * 7919 * t),
            level * 0.8 * std::sin(2 * M_PI * 330 * t + 1.0)};
}

// What the limiter does to one frame: ProcessSample, the output gain over
// the threshold, then the dither on the two-channel frame.
void ReferenceFrame(CMixmize& limiter, CDither& dither, double outputScale, float& left, float& right)
{
    double l = left, r = right;
    limiter.ProcessSample(l, r);
    float frame[2] = {static_cast<float>(l * outputScale), static_cast<float>(r * outputScale)};
    float quantised[2];
    dither.process(frame, quantised, 2, 0);
    left = quantised[0];
    right = quantised[1];
}

TEST(MixmizeTest, BlocksOfAnySplitGiveWhatFrameByFrameProcessingGives)
{
    constexpr int kFrames = 3000;
    std::vector<float> left(kFrames), right(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const auto [l, r] = Music(i);
        left[static_cast<std::size_t>(i)] = static_cast<float>(0.9 * l);
        right[static_cast<std::size_t>(i)] = static_cast<float>(0.9 * r);
    }
    const auto setUp = [](CMixmize& limiter) {
        limiter.SetThreshold(-4.0);
        limiter.SetOutputGain(0.98f);
        limiter.SetRelease(50.0);
    };
    CMixmize reference;
    setUp(reference);
    CDither dither;
    std::vector<float> wantLeft = left, wantRight = right;
    for (int i = 0; i < kFrames; ++i)
        ReferenceFrame(reference, dither, 0.98f / reference.Threshold(), wantLeft[static_cast<std::size_t>(i)],
                       wantRight[static_cast<std::size_t>(i)]);

    // Splits that leave the ring at every kind of offset, a call longer than
    // the ring, and in place as well as into separate arrays.
    const std::vector<int> splits[] = {{256}, {1}, {255, 2, 256, 300, 17}, {1000}, {3000}};
    for (const std::vector<int>& split : splits) {
        CMixmize limiter;
        setUp(limiter);
        std::vector<float> gotLeft = left, gotRight = right, outRight(kFrames);
        for (int at = 0, k = 0; at < kFrames; ++k) {
            const int n = std::min(split[static_cast<std::size_t>(k) % split.size()], kFrames - at);
            const std::size_t i = static_cast<std::size_t>(at);
            limiter.Process(&gotLeft[i], &gotRight[i], &gotLeft[i], &outRight[i], n);
            at += n;
        }
        for (std::size_t i = 0; i < kFrames; ++i) {
            ASSERT_EQ(gotLeft[i], wantLeft[i]) << "frame " << i << " split " << split[0];
            ASSERT_EQ(outRight[i], wantRight[i]) << "frame " << i << " split " << split[0];
        }
    }
}

TEST_F(MaximiserTest, TheJobsOutputIsTheFrameByFrameResultOfItsThreePasses)
{
    for (const int channels : {2, 1}) {
        for (const int bits : {16, 24}) {
            const std::int64_t frames = 44100 + 777;
            WriteTone(source, frames, channels, bits, [](std::int64_t i) {
                const auto [l, r] = Music(i);
                return std::make_pair(0.7 * l, 0.7 * r);
            });
            ASSERT_EQ(job.Run(source), 1);
            const std::vector<std::int32_t> in = ReadAll(source);
            const std::vector<std::int32_t> out = ReadAll(job.GetOutputPath());
            ASSERT_EQ(out.size(), in.size());

            // Normalise as written to a file, limit frame by frame, cut to integers.
            const double top = SampleTop(bits), bottom = SampleBottom(bits);
            const auto toInteger = [&](double v) {
                return static_cast<std::int32_t>(std::clamp(std::trunc(v), bottom, top));
            };
            const double unit = std::ldexp(1.0, bits - 1);
            CMixmize limiter;
            limiter.SetThreshold(job.Analysis().thresholdDb);
            limiter.SetOutputGain(0.98f);
            limiter.SetRelease(500.0);
            CDither dither;
            const double scale = 0.98f / limiter.Threshold();
            std::vector<std::int32_t> want;
            for (std::int64_t i = 0; i < frames + CMixmize::kLookAhead; ++i) {
                float frame[2] = {0.0f, 0.0f};
                for (int c = 0; i < frames && c < 2; ++c) {
                    const std::int32_t s = in[static_cast<std::size_t>(i * channels + std::min(c, channels - 1))];
                    frame[c] = static_cast<float>(toInteger(s * job.Analysis().normaliseGain + 0.5) / unit);
                }
                ReferenceFrame(limiter, dither, scale, frame[0], frame[1]);
                if (i < CMixmize::kLookAhead)
                    continue;
                for (int c = 0; c < channels; ++c)
                    want.push_back(toInteger(unit * frame[c]));
            }
            ASSERT_EQ(want.size(), out.size());
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i], want[i]) << "sample " << i << ", " << channels << " channels, " << bits << " bits";
        }
    }
}

TEST(MixmizeTest, FastEnvelopeCoversNinetyEightPercentInItsTime)
{
    EXPECT_NEAR(CMixmizeFastEnvelope(1, 44100).Coefficient(), 0.91511, 1e-5);
    EXPECT_NEAR(CMixmizeFastEnvelope(10, 44100).Coefficient(), 0.99117, 1e-5);
    EXPECT_NEAR(CMixmizeFastEnvelope(500, 44100).Coefficient(), 0.99982, 1e-5);
}

} // namespace
