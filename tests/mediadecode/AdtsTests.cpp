#include "AdtsReader.h"

#include "MediaDecode/MediaDecode.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// ADTS headers (44100 Hz, stereo, no CRC) of the given frame length, the
// payload left as zeros.
std::vector<unsigned char> AdtsFrames(int frames, int length)
{
    std::vector<unsigned char> out;
    for (int f = 0; f < frames; ++f) {
        unsigned char h[7] = {0xFF, 0xF1, static_cast<unsigned char>(1 << 6 | 4 << 2), 0x80, 0, 0, 0xFC};
        h[3] |= static_cast<unsigned char>((length >> 11) & 3);
        h[4] = static_cast<unsigned char>(length >> 3);
        h[5] = static_cast<unsigned char>((length & 7) << 5 | 0x1F);
        out.insert(out.end(), h, h + 7);
        out.resize(out.size() + static_cast<std::size_t>(length) - 7, 0);
    }
    return out;
}

void Scan(const std::string& path, int& kbps, double& seconds)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    AdtsReadBuffer buffer;
    StartAdtsBuffer(buffer, file);
    ScanAdtsFrames(buffer, &kbps, &seconds);
    std::fclose(file);
}

}  // namespace

TEST(AdtsScan, SyncTestLeavesVersionAndProtectionFree)
{
    const unsigned char cases[][2] = {{0xFF, 0xF0}, {0xFF, 0xF1}, {0xFF, 0xF8}, {0xFF, 0xF9}};
    for (const auto& c : cases)
        EXPECT_TRUE(PassesAdtsSync(c));
    const unsigned char bad[][2] = {{0xFF, 0xF2}, {0xFF, 0xE0}, {0xFE, 0xF0}, {0xFF, 0xFB}};
    for (const auto& c : bad)
        EXPECT_FALSE(PassesAdtsSync(c));
}

TEST(AdtsScan, HundredFramesOf371BytesAt44100)
{
    TempDir dir;
    WriteAllBytes(dir.file("a.aac"), AdtsFrames(100, 371));
    int kbps = 0;
    double seconds = 0;
    Scan(dir.file("a.aac"), kbps, seconds);
    EXPECT_EQ(kbps, 128);
    EXPECT_NEAR(seconds, 100 / (44100.0 / 1024), 1e-9);
}

TEST(AdtsScan, TrailingTagsEndTheAudio)
{
    for (const std::string tag : {"TAG", "LYRICSBEGIN", "APETAGEX"}) {
        TempDir dir;
        auto bytes = AdtsFrames(10, 400);
        std::vector<unsigned char> trailer(tag.begin(), tag.end());
        trailer.resize(128, 'x');
        bytes.insert(bytes.end(), trailer.begin(), trailer.end());
        // Another frame behind the tag must not be counted.
        const auto more = AdtsFrames(1, 400);
        bytes.insert(bytes.end(), more.begin(), more.end());
        WriteAllBytes(dir.file("t.aac"), bytes);
        int kbps = 0;
        double seconds = 0;
        Scan(dir.file("t.aac"), kbps, seconds);
        EXPECT_NEAR(seconds, 10 / (44100.0 / 1024), 1e-9) << tag;
    }
}

TEST(AdtsScan, TruncatedLastFrameIsNotCounted)
{
    TempDir dir;
    auto bytes = AdtsFrames(5, 300);
    bytes.resize(bytes.size() - 100);
    WriteAllBytes(dir.file("t.aac"), bytes);
    int kbps = 0;
    double seconds = 0;
    Scan(dir.file("t.aac"), kbps, seconds);
    EXPECT_NEAR(seconds, 4 / (44100.0 / 1024), 1e-9);
}

TEST(AdtsScan, AZeroLengthFrameEndsTheScan)
{
    TempDir dir;
    auto bytes = AdtsFrames(3, 300);
    auto zero = AdtsFrames(1, 300);
    zero[3] &= 0xFC;
    zero[4] = 0;
    zero[5] &= 0x1F;
    bytes.insert(bytes.end(), zero.begin(), zero.end());
    const std::string path = dir.file("z.aac");
    WriteAllBytes(path, bytes);
    // A scan that never moves on would never return: it runs in a child that is killed after 10 s.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        AdtsReadBuffer buffer;
        StartAdtsBuffer(buffer, file);
        int kbps = 0;
        double seconds = 0;
        ScanAdtsFrames(buffer, &kbps, &seconds);
        _exit(std::fabs(seconds - 3 / (44100.0 / 1024)) < 1e-9 ? 0 : 1);
    }
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; waited < 1000 && done == 0; ++waited) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0)
            usleep(10000);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the scan did not end";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the frames before the empty one were not counted";
}

TEST(AdtsProbe, InfoTextSteps)
{
    struct Case {
        int bitrate;
        int rate;
        int channels;  // of the source
        const char* text;
    };
    // ffmpeg's encoder lands near the asked bit rate; the steps are wide.
    // Debian's FAAD2 is built with parametric stereo, so it announces (and
    // decodes) mono AAC as two channels.
    const Case cases[] = {{128000, 44100, 2, "128kbps 44100Hz STEREO"},
                          {192000, 48000, 2, "128kbps 48000Hz STEREO"},
                          {96000, 44100, 1, "96kbps 44100Hz STEREO"}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("s.aac");
        ASSERT_TRUE(MakeSineFile(path, 1000, c.rate, c.channels, 4.0,
                                 "-c:a aac -b:a " + std::to_string(c.bitrate) + " -f adts"));
        char text[64] = {};
        EXPECT_EQ(get_3gp_infostring(path.c_str(), text, sizeof text), 0);
        EXPECT_STREQ(text, c.text);
        int codec = -2, channels = 0, rate = 0;
        double seconds = 0;
        EXPECT_EQ(get_3gpp(path.c_str(), &codec, &channels, &rate, &seconds), 0);
        EXPECT_EQ(codec, 0);
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(rate, c.rate);
        // ffmpeg writes one priming frame plus the padded end.
        EXPECT_NEAR(seconds, 4.0, 2 * 1024.0 / c.rate + 1e-6);
    }
}

TEST(AdtsProbe, LowRatesBelowTheFirstStepGiveZero)
{
    TempDir dir;
    WriteAllBytes(dir.file("low.aac"), AdtsFrames(50, 30));  // about 10 kbit/s
    char text[64] = {};
    EXPECT_EQ(get_3gp_infostring(dir.file("low.aac").c_str(), text, sizeof text), 0);
    EXPECT_EQ(std::strncmp(text, "0kbps ", 6), 0) << text;
    // Cut to the capacity and terminated.
    char small[5];
    EXPECT_EQ(get_3gp_infostring(dir.file("low.aac").c_str(), small, sizeof small), 0);
    EXPECT_STREQ(small, "0kbp");
}

TEST(AdtsProbe, AnnouncesTheFormatTheDecodeWrites)
{
    // At 24 kHz and below FAAD2 assumes implicit band replication and
    // parametric stereo: the probe must report what the decode then writes.
    TempDir dir;
    const std::string path = dir.file("low.aac");
    ASSERT_TRUE(MakeSineFile(path, 500, 22050, 1, 1.0, "-c:a aac -b:a 48k -f adts"));
    int codec = -2, channels = 0, rate = 0;
    double seconds = 0;
    ASSERT_EQ(get_3gpp(path.c_str(), &codec, &channels, &rate, &seconds), 0);
    ASSERT_EQ(dec_3gpp(path.c_str(), dir.file("o.wav").c_str(), 0, 0, nullptr, nullptr), 0);
    const auto wav = ReadAllBytes(dir.file("o.wav"));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(Le16At(wav, 22), channels);
    EXPECT_EQ(Le32At(wav, 24), static_cast<std::uint32_t>(rate));
}
