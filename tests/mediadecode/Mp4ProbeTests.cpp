#include "Mp4InfoReader.h"

#include "MediaDecode/MediaDecode.h"
#include "BoxBuilder.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

namespace {

struct Probe {
    int result = -9, codec = -9, channels = -9, rate = -9;
    double seconds = -9;
};

Probe Get3gpp(const std::string& path)
{
    Probe p;
    p.result = get_3gpp(path.c_str(), &p.codec, &p.channels, &p.rate, &p.seconds);
    return p;
}

double FfprobeDuration(const std::string& path)
{
    return std::atof(
        RunCapture("ffprobe -v error -select_streams a:0 -show_entries stream=duration -of csv=p=0 " + Quoted(path))
            .c_str());
}

}  // namespace

TEST(Mp4Probe, AacInMp4FamilyFiles)
{
    struct Case {
        const char* name;
        int rate;
        int channels;
        const char* options;
    };
    // ffmpeg writes two channels into every 3GP sample entry, whatever the
    // stream holds; the probe reports the entry, so the 3GP case is stereo.
    const Case cases[] = {{"s.m4a", 44100, 2, "-c:a aac -b:a 128k"},
                          {"s.3gp", 16000, 2, "-c:a aac -b:a 32k -ar 16000"},
                          {"s.3g2", 22050, 2, "-c:a aac -b:a 64k -ar 22050"},
                          {"s.mp4", 48000, 2, "-c:a aac -b:a 320k -ar 48000"}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(MakeSineFile(path, 1000, 44100, c.channels, 3.0, c.options)) << c.name;
        const Probe p = Get3gpp(path);
        EXPECT_EQ(p.result, 0) << c.name;
        EXPECT_EQ(p.codec, 0) << c.name;
        EXPECT_EQ(p.channels, c.channels) << c.name;
        EXPECT_EQ(p.rate, c.rate) << c.name;
        // The media header counts the encoder's priming frame and the padded
        // last frame, which the edit list (and so ffprobe) leaves out.
        EXPECT_GE(p.seconds, FfprobeDuration(path) - 1e-6) << c.name;
        EXPECT_LE(p.seconds, FfprobeDuration(path) + 2048.0 / c.rate) << c.name;

        int bitrate = 0, rate = 0, channels = 0;
        EXPECT_EQ(get_3gp_bitrate(path.c_str(), &bitrate, &rate, &channels), 0);
        EXPECT_GT(bitrate, 0) << c.name;
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(channels, c.channels);
    }
}

TEST(Mp4Probe, InfoTextRoundsDownToTheSteps)
{
    TempDir dir;
    const std::string high = dir.file("high.m4a");
    ASSERT_TRUE(MakeSineFile(high, 1000, 48000, 2, 2.0, "-c:a aac -b:a 320k"));
    char text[64] = {};
    EXPECT_EQ(get_3gp_infostring(high.c_str(), text, sizeof text), 0);
    EXPECT_STREQ(text, "128kbps 48000Hz STEREO");
    // ffmpeg writes two channels into every sample entry; a mono entry with
    // only an average rate is made by hand.
    const Bytes mono = Join({Box("ftyp", Bytes(16, 0)),
                             Box("moov", Box("trak", Box("mdia", Join({Handler("soun"), MediaHeader(0, 44100, 441000),
                                                                       Box("minf", Box("stbl", Mp4aDescription(
                                                                                                  1, 44100, 0, 96000)))}))))});
    WriteAllBytes(dir.file("mono.m4a"), mono);
    int bitrate = 0, rate = 0, channels = 0;
    ASSERT_EQ(get_3gp_bitrate(dir.file("mono.m4a").c_str(), &bitrate, &rate, &channels), 0);
    EXPECT_EQ(bitrate, 96000);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(get_3gp_infostring(dir.file("mono.m4a").c_str(), text, sizeof text), 0);
    EXPECT_STREQ(text, "96kbps 44100Hz MONO");
    int codec = -2;
    double seconds = 0;
    EXPECT_EQ(get_3gpp(dir.file("mono.m4a").c_str(), &codec, &channels, &rate, &seconds), 0);
    EXPECT_EQ(codec, 0);
    EXPECT_DOUBLE_EQ(seconds, 10.0);
}

TEST(Mp4Probe, OtherCodecsAndOtherFiles)
{
    TempDir dir;
    const std::string alac = dir.file("alac.m4a");
    ASSERT_TRUE(MakeSineFile(alac, 1000, 44100, 2, 1.0, "-c:a alac"));
    const Probe a = Get3gpp(alac);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.codec, -1);
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.rate, 44100);

    WriteAllBytes(dir.file("text.txt"), {'h', 'e', 'l', 'l', 'o', '\n'});
    const Probe t = Get3gpp(dir.file("text.txt"));
    EXPECT_EQ(t.result, 0);
    EXPECT_EQ(t.codec, -1);
    EXPECT_EQ(t.channels, 0);
    EXPECT_EQ(t.rate, 0);
    EXPECT_EQ(t.seconds, 0.0);

    EXPECT_EQ(Get3gpp(dir.file("missing.m4a")).result, -1);
    char text[32];
    EXPECT_EQ(get_3gp_infostring(dir.file("missing.m4a").c_str(), text, sizeof text), -1);
    int b, r, c;
    EXPECT_EQ(get_3gp_bitrate(dir.file("missing.m4a").c_str(), &b, &r, &c), -1);
}

TEST(Mp4Probe, OnlyAVersionZeroMediaHeaderGivesTheLength)
{
    for (int version : {0, 1}) {
        const Bytes file = Join({Box("ftyp", Bytes(16, 0)),
                                 Box("moov", Box("trak", Box("mdia", Join({Handler("soun"),
                                                                          MediaHeader(version, 1000, 5000)}))))});
        Mp4InfoReader info;
        ReadMp4InfoFromMemory(file.data(), file.size(), info);
        EXPECT_EQ(info.soundTimescale, version == 0 ? 1000u : 0u);
        EXPECT_EQ(info.soundDuration, version == 0 ? 5000u : 0u);
    }
}

TEST(Mp4Probe, BoxesThatOverrunTheirParentEndTheWalk)
{
    Bytes file = Join({Box("moov", Box("trak", Box("mdia", Join({Handler("soun"), MediaHeader(0, 1000, 5000)}))))});
    // The track claims more than the movie holds: nothing inside it is read.
    file[8 + 3] = 0xFF;
    Mp4InfoReader info;
    ReadMp4InfoFromMemory(file.data(), file.size(), info);
    EXPECT_EQ(info.soundDuration, 0u);
    // A zero-sized box ends its container without a loop.
    file[8 + 3] = 0;
    file[8] = file[9] = file[10] = 0;
    ReadMp4InfoFromMemory(file.data(), file.size(), info);
    EXPECT_EQ(info.soundDuration, 0u);
}
