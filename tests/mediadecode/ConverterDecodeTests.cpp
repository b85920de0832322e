#include "ConverterArguments.h"

#include "MediaDecode/MediaDecode.h"
#include "MediaFixtures.h"
#include "SineFit.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ConverterArguments, DecodePassesOnlyWhatIsAskedFor)
{
    EXPECT_EQ(BuildDecodeArguments("in.m4a", "out.wav", 0, 0).items(),
              (std::vector<std::string>{"MediaDecode", "-y", "-i", "in.m4a", "-bitexact", "out.wav"}));
    EXPECT_EQ(BuildDecodeArguments("in.m4a", "out.wav", 2, 44100).items(),
              (std::vector<std::string>{"MediaDecode", "-y", "-i", "in.m4a", "-bitexact", "-ac", "2", "-ar", "44100",
                                        "out.wav"}));
}

TEST(ConverterArguments, EncodeVectors)
{
    const auto video = BuildConvArguments("src", "dst", 176, 144, 64000, 0, 1, 8000, 12200);
    EXPECT_EQ(video.items(),
              (std::vector<std::string>{"MediaDecode", "-y",    "-i",     "src",    "-bitexact", "-vcodec", "mpeg4",
                                        "-fixaspect",  "-s",    "176x144", "-r",     "14.985",    "-b",      "64",
                                        "-acodec",     "aac",   "-ac",    "1",      "-ar",       "8000",    "-ab",
                                        "12",          "-f",    "3gp",    "-muxvb", "64",        "-muxab",  "12",
                                        "dst"}));
    EXPECT_EQ(video.count(), 29);
    const auto audio = BuildConvArguments("src", "dst", 176, 144, 64000, 4 | 2, 2, 44100, 128000);
    EXPECT_EQ(audio.items(),
              (std::vector<std::string>{"MediaDecode", "-y", "-i", "src", "-bitexact", "-acodec", "aac", "-ac", "2",
                                        "-ar", "44100", "-ab", "64", "-f", "mp4", "-muxab", "128", "dst"}));
    const struct {
        int mode;
        const char* codec;
        const char* container;
    } modes[] = {{1, "amr", "3gp"}, {2 | 8, "mp3", "3g2"}, {12, "aac", "mp4"}, {16, "aac", "docomo"},
                 {20, "aac", "kddi"}, {24, "aac", "3gp"}};
    for (const auto& m : modes) {
        const auto items = BuildConvArguments("s", "t", 1, 1, 1000, m.mode, 1, 8000, 8000).items();
        EXPECT_EQ(items[15], m.codec) << m.mode;
        EXPECT_EQ(items[23], m.container) << m.mode;
    }
}

TEST(ConverterDecode, Mp4FamilyMatchesFfmpegSampleForSample)
{
    for (const std::string name : {"s.m4a", "s.3gp"}) {
        TempDir dir;
        const std::string source = dir.file(name);
        ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 2.0, "-c:a aac -b:a 128k"));
        const auto reference = FfmpegDecode(source, dir.file("ref.raw"));
        ASSERT_FALSE(reference.empty());
        const std::string target = dir.file("out.wav");
        ASSERT_EQ(dec_3gpp(source.c_str(), target.c_str(), 0, 0, nullptr, nullptr), 0) << name;
        const auto bytes = ReadAllBytes(target);
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(Le16At(bytes, 22), 2);
        EXPECT_EQ(Le32At(bytes, 24), 44100u);
        EXPECT_EQ(Le32At(bytes, 40), bytes.size() - 44);
        // The same decoder, with the container's priming removed the same way.
        const auto ours = WavSamples(bytes, 44);
        EXPECT_EQ(ours.size(), reference.size()) << name;
        EXPECT_EQ(MaxDifference(reference, ours, 0), 0) << name;
        EXPECT_TRUE(RunQuiet("sox --i " + Quoted(target)));
    }
}

TEST(ConverterDecode, WantedChannelsAndRateAreApplied)
{
    TempDir dir;
    const std::string source = dir.file("s.m4a");
    ASSERT_TRUE(MakeSineFile(source, 1000, 48000, 2, 2.0, "-c:a aac -b:a 128k"));
    const std::string target = dir.file("out.wav");
    ASSERT_EQ(dec_3gpp(source.c_str(), target.c_str(), 1, 22050, nullptr, nullptr), 0);
    const auto bytes = ReadAllBytes(target);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(Le16At(bytes, 22), 1);
    EXPECT_EQ(Le32At(bytes, 24), 22050u);
    const auto samples = FirstChannel(WavSamples(bytes, 44), 1);
    EXPECT_NEAR(static_cast<double>(samples.size()), 2.0 * 22050, 1100);
    // Both channels hold the sine at 1/8 and -3 dB; their mean keeps that level.
    const auto fit = FitSines(samples, {1000.0 / 22050}, 2048, samples.size() - 2048);
    EXPECT_NEAR(fit.amplitudes[0], 0.125 * M_SQRT1_2, 0.003);
    EXPECT_LT(fit.residualRms, 0.003);
}

TEST(ConverterDecode, ProgressCanStopTheConverter)
{
    TempDir dir;
    const std::string source = dir.file("s.m4a");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 4.0, "-c:a aac"));
    struct Log {
        int last = -1;
        bool rising = true;
    } log;
    auto stopAtHalf = [](int percent, void* context) {
        auto* l = static_cast<Log*>(context);
        l->rising = l->rising && percent > l->last;
        l->last = percent;
        return percent >= 50 ? 0 : 1;
    };
    ASSERT_EQ(dec_3gpp(source.c_str(), dir.file("o.wav").c_str(), 0, 0, stopAtHalf, &log), 0);
    EXPECT_TRUE(log.rising);
    const auto bytes = ReadAllBytes(dir.file("o.wav"));
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(Le32At(bytes, 40), bytes.size() - 44);
    EXPECT_LT(bytes.size(), 44 + 4.0 * 44100 * 4 * 0.6);
}

TEST(ConverterEncode, AudioOnlyMp4AndThe3gpFamily)
{
    TempDir dir;
    const std::string source = dir.file("s.wav");
    ASSERT_TRUE(MakeSineFile(source, 1000, 44100, 2, 2.0, "-c:a pcm_s16le"));
    const struct {
        int mode;
        const char* name;
        const char* codec;
    } cases[] = {{4, "a.mp4", "aac"}, {0 | 8, "a.3g2", "aac"}, {2 | 12, "a.mp4", "mp3"}, {16, "a.3gp", "aac"}};
    for (const auto& c : cases) {
        const std::string target = dir.file(c.name);
        ASSERT_EQ(conv_3gpp(source.c_str(), target.c_str(), 176, 144, 64000, c.mode, 1, 22050, 64000, nullptr,
                            nullptr),
                  0)
            << c.name;
        EXPECT_EQ(RunCapture("ffprobe -v error -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 " +
                             Quoted(target)),
                  std::string(c.codec) + ",22050,1\n")
            << c.name;
    }
    // No AMR encoder here: the converter's failure comes back.
    EXPECT_LT(conv_3gpp(source.c_str(), dir.file("amr.3gp").c_str(), 176, 144, 64000, 1, 1, 8000, 12200, nullptr,
                        nullptr),
              0);
    EXPECT_EQ(conv_3gpp(source.c_str(), dir.file("none/x.3gp").c_str(), 176, 144, 64000, 4, 1, 8000, 12200,
                        nullptr, nullptr),
              -1);
    EXPECT_EQ(conv_3gpp(source.c_str(), dir.file("zero.mp4").c_str(), 176, 144, 64000, 4, 0, 8000, 12200, nullptr,
                        nullptr),
              -1);
}

TEST(ConverterEncode, PicturesAndSoundInto3gp)
{
    TempDir dir;
    const std::string source = dir.file("movie.mp4");
    ASSERT_TRUE(RunQuiet("ffmpeg -nostdin -y -f lavfi -i color=c=blue:s=320x240:r=30:d=2 -f lavfi -i "
                         "sine=f=1000:d=2 -c:v mpeg4 -c:a aac " + Quoted(source)));
    const std::string target = dir.file("out.3gp");
    // The 29-argument call: 176 x 144 at 64 kbit/s, AAC, mono, 8000 Hz.
    ASSERT_EQ(conv_3gpp(source.c_str(), target.c_str(), 176, 144, 64000, 0, 1, 8000, 12200, nullptr, nullptr), 0);
    EXPECT_EQ(RunCapture("ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height,r_frame_rate "
                         "-of csv=p=0 " + Quoted(target)),
              "mpeg4,176,144,2997/200\n");
    EXPECT_EQ(RunCapture("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels "
                         "-of csv=p=0 " + Quoted(target)),
              "aac,8000,1\n");
    // About 30 pictures for 2 seconds at 14.985 a second, of the source's blue.
    const std::string frames = RunCapture("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                          "stream=nb_read_frames -of csv=p=0 " + Quoted(target));
    EXPECT_NEAR(std::atoi(frames.c_str()), 30, 2);
    const std::string rgb = RunCapture("ffmpeg -nostdin -v error -i " + Quoted(target) +
                                       " -frames:v 1 -vf scale=1:1 -f rawvideo -pix_fmt rgb24 -");
    ASSERT_EQ(rgb.size(), 3u);
    EXPECT_LT(static_cast<unsigned char>(rgb[0]), 30);
    EXPECT_LT(static_cast<unsigned char>(rgb[1]), 30);
    EXPECT_GT(static_cast<unsigned char>(rgb[2]), 200);
}
