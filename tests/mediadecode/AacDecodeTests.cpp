#include "MediaDecode/MediaDecode.h"
#include "MediaFixtures.h"
#include "SineFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// FAAD2 keeps back the first frame's output (the encoder's priming), which
// ffmpeg's decoder passes on: ours is ffmpeg's from sample frame 1024 on.
constexpr std::size_t kPrimingFrames = 1024;
// Both decoders round their own float synthesis to 16 bits.
constexpr int kRoundingLsb = 32;

struct ProgressLog {
    std::vector<int> seen;
    int stopAt = 101;
};

int LogProgress(int percent, void* context)
{
    auto* log = static_cast<ProgressLog*>(context);
    log->seen.push_back(percent);
    return percent >= log->stopAt ? 0 : 1;
}

}  // namespace

TEST(AacDecode, AdtsMatchesFfmpegAfterPrimingAndHoldsTheSine)
{
    TempDir dir;
    const std::string source = dir.file("s.aac");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 2.0, "-c:a aac -b:a 128k -f adts"));
    const auto reference = FfmpegDecode(source, dir.file("ref.raw"));
    ASSERT_FALSE(reference.empty());

    const std::string target = dir.file("out.wav");
    ProgressLog log;
    ASSERT_EQ(dec_3gpp(source.c_str(), target.c_str(), 0, 0, &LogProgress, &log), 0);
    const auto bytes = ReadAllBytes(target);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(Le16At(bytes, 22), 2);
    EXPECT_EQ(Le32At(bytes, 24), 44100u);
    EXPECT_EQ(Le32At(bytes, 40), bytes.size() - 44);
    const auto ours = WavSamples(bytes, 44);
    EXPECT_EQ(ours.size(), reference.size() - 2 * kPrimingFrames);
    EXPECT_LE(MaxDifference(reference, ours, 2 * kPrimingFrames), kRoundingLsb);

    // ffmpeg's sine source is at 1/8 of full scale, spread to stereo at -3 dB.
    const auto left = FirstChannel(ours, 2);
    const auto fit = FitSines(left, {1000.0 / 44100}, 4096, left.size() - 4096);
    EXPECT_NEAR(fit.amplitudes[0], 0.125 * M_SQRT1_2, 0.002);
    EXPECT_LT(fit.residualRms, 0.002);

    // Each percentage once, rising, to 100; the first after the first frame.
    ASSERT_FALSE(log.seen.empty());
    EXPECT_LE(log.seen.front(), 1);
    EXPECT_EQ(log.seen.back(), 100);
    for (std::size_t i = 1; i < log.seen.size(); ++i)
        EXPECT_GT(log.seen[i], log.seen[i - 1]);
    EXPECT_TRUE(RunQuiet("sox --i " + Quoted(target)));
}

TEST(AacDecode, AFullScaleTwoToneMatchesFfmpeg)
{
    TempDir dir;
    const std::string source = dir.file("two.aac");
    // Peaks of 0.9 in both channels: near full scale without the coding overshoot clipping.
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -f lavfi -i "
                         "'aevalsrc=0.45*sin(2*PI*1000*t)+0.45*sin(2*PI*3000*t)|"
                         "0.45*sin(2*PI*1000*t)+0.45*sin(2*PI*3000*t):s=44100:d=2' "
                         "-c:a aac -b:a 192k -f adts " +
                         Quoted(source)));
    const auto reference = FfmpegDecode(source, dir.file("ref.raw"));
    ASSERT_FALSE(reference.empty());
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("out.wav").c_str(), 0, 0, nullptr, nullptr), 0);
    const auto ours = WavSamples(ReadAllBytes(dir.file("out.wav")), 44);
    ASSERT_EQ(ours.size(), reference.size() - 2 * kPrimingFrames);
    // The two decoders start the first frame after the priming differently
    // (up to 135 LSB there at this level); from the next frame on they agree.
    const std::vector<std::int16_t> settled(ours.begin() + 2 * kPrimingFrames, ours.end());
    EXPECT_LE(MaxDifference(reference, settled, 4 * kPrimingFrames), kRoundingLsb);
    const auto left = FirstChannel(ours, 2);
    const auto fit = FitSines(left, {1000.0 / 44100, 3000.0 / 44100}, 4096, left.size() - 4096);
    EXPECT_NEAR(fit.amplitudes[0], 0.45, 0.002);
    EXPECT_NEAR(fit.amplitudes[1], 0.45, 0.002);
    EXPECT_LT(fit.residualRms, 0.0005); // 0.00022 measured
}

TEST(AacDecode, CancelAtHalfLeavesAShorterValidFile)
{
    TempDir dir;
    const std::string source = dir.file("s.aac");
    ASSERT_TRUE(MakeSineFile(source, 440, 44100, 2, 4.0, "-c:a aac -b:a 128k -f adts"));
    ProgressLog all;
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("all.wav").c_str(), 0, 0, &LogProgress, &all), 0);
    ProgressLog half;
    half.stopAt = 50;
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("half.wav").c_str(), 0, 0, &LogProgress, &half), 0);
    EXPECT_EQ(half.seen.back(), 50);
    const auto full = ReadAllBytes(dir.file("all.wav"));
    const auto cut = ReadAllBytes(dir.file("half.wav"));
    EXPECT_LT(cut.size(), full.size() * 6 / 10);
    EXPECT_GT(cut.size(), full.size() * 4 / 10);
    EXPECT_EQ(Le32At(cut, 40), cut.size() - 44);
    EXPECT_EQ(Le32At(cut, 4), cut.size() - 8);
}

TEST(AacDecode, AdtsKeepsTheSourceFormatWhateverIsAskedFor)
{
    TempDir dir;
    const std::string source = dir.file("s.aac");
    ASSERT_TRUE(MakeSineFile(source, 1000, 48000, 2, 1.0, "-c:a aac -b:a 128k -f adts"));
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("o.wav").c_str(), 2, 44100, nullptr, nullptr), 0);
    const auto bytes = ReadAllBytes(dir.file("o.wav"));
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(Le32At(bytes, 24), 48000u);
}

TEST(AacDecode, FiveOneWithLowFrequencyIsWrittenExtensibleInWavOrder)
{
    TempDir dir;
    const std::string source = dir.file("s.aac");
    // A different tone per channel tells the channels apart.
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -filter_complex '"
                         "sine=f=200:d=1[a];sine=f=300:d=1[b];sine=f=400:d=1[c];"
                         "sine=f=50:d=1[d];sine=f=600:d=1[e];sine=f=700:d=1[f];"
                         "[a][b][c][d][e][f]join=inputs=6:channel_layout=5.1:"
                         "map=0.0-FL|1.0-FR|2.0-FC|3.0-LFE|4.0-BL|5.0-BR' -c:a aac -b:a 384k -f adts " +
                         Quoted(source)));
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("o.wav").c_str(), 0, 0, nullptr, nullptr), 0);
    const auto bytes = ReadAllBytes(dir.file("o.wav"));
    ASSERT_GT(bytes.size(), 68u);
    EXPECT_EQ(Le16At(bytes, 20), 0xFFFE);
    EXPECT_EQ(Le32At(bytes, 40), 0x3Fu);
    const auto samples = WavSamples(bytes, 68);
    const double tones[6] = {200, 300, 400, 50, 600, 700};  // FL FR FC LFE BL BR
    for (int c = 0; c < 6; ++c) {
        std::vector<double> channel;
        for (std::size_t i = static_cast<std::size_t>(c); i < samples.size(); i += 6)
            channel.push_back(samples[i] / 32768.0);
        std::vector<double> all;
        for (double tone : tones)
            all.push_back(tone / 44100);
        const auto fit = FitSines(channel, all, 4096, channel.size() - 4096);
        for (int t = 0; t < 6; ++t)
            EXPECT_NEAR(fit.amplitudes[t], t == c ? 0.125 : 0.0, 0.005) << "channel " << c << " tone " << tones[t];
    }
}

TEST(AacDecode, UnreadableSourcesAndTargets)
{
    TempDir dir;
    EXPECT_EQ(dec_3gpp(dir.file("missing.aac").c_str(), dir.file("o.wav").c_str(), 0, 0, nullptr, nullptr), -1);
    const std::string source = dir.file("s.aac");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 1, 0.5, "-c:a aac -f adts"));
    EXPECT_EQ(dec_3gpp(source.c_str(), dir.file("no/such/dir.wav").c_str(), 0, 0, nullptr, nullptr), 1);
    // A sync word followed by garbage: the decoder refuses it and no file appears.
    WriteAllBytes(dir.file("bad.aac"), {0xFF, 0xF1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0});
    EXPECT_EQ(dec_3gpp(dir.file("bad.aac").c_str(), dir.file("bad.wav").c_str(), 0, 0, nullptr, nullptr), 1);
}
