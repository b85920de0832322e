// AIFF, AU and raw files written sample by sample from another audio file,
// checked by reading them back with sox.
#include "TempDir.h"
#include "VxWaveCore/FreeSpaceGuard.h"
#include "document/AudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Quote(const std::string& s)
{
    return "'" + s + "'";
}

bool RunTool(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command)
{
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof(buffer), pipe.get()))
        text += buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A file's samples as sox decodes them: left-justified signed 32-bit.
std::vector<std::int32_t> SoxSamples(const std::string& path, const std::string& inputType = "")
{
    const std::string raw = path + ".s32";
    if (!RunTool("sox " + inputType + " " + Quote(path) + " -t raw -e signed -b 32 -L " + Quote(raw)))
        return {};
    const std::vector<unsigned char> bytes = ReadAllBytes(raw);
    std::vector<std::int32_t> samples(bytes.size() / 4);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
    return samples;
}

int CancelAtHalf(int percent, void*)
{
    return percent < 50 ? 1 : 0;
}

class AudioFileWritersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RunTool("command -v sox"))
            GTEST_SKIP() << "sox is needed";
        // Stereo 24-bit AIFF, loud enough to reach every mu-law segment.
        source = dir.file("source.aif");
        ASSERT_TRUE(RunTool("sox -n -r 22050 -c 2 -b 24 " + Quote(source) + " synth 0.3 sine 440 sine 660 vol 0.99"));
        ASSERT_EQ(in.Open(source.c_str(), "rb"), 1);
        ASSERT_EQ(in.ReadHeader(), 1);
        expected = SoxSamples(source);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(in.GetFrameCount()) * 2);
    }

    // The source copied into target in the format given.
    int CopyInto(CAudioFile& target, const std::string& path, int formatCode, int bigEndian,
                 AudioFileProgress progress = nullptr)
    {
        const int bytes = formatCode <= AUDIOFMT_LINEAR8 ? 1 : formatCode - 1;
        target.SetFormat(in.GetFrameCount() * 2 * bytes, formatCode, in.Rate(), 2, 0, bigEndian);
        if (target.Open(path.c_str(), "wb") != 1 || target.WriteHeader() != 1)
            return 0;
        const int result = in.CopyTo(target, progress, nullptr);
        target.Close();
        return result;
    }

    TempDir dir;
    std::string source;
    CAiffFile in;
    std::vector<std::int32_t> expected;
};

TEST_F(AudioFileWritersTest, AiffAndAuOfEveryWidthReadBackBySoxAsTheSourceCutToTheirBits)
{
    struct Case {
        const char* name;
        bool aiff;
        int format;
        int bits;
    };
    const Case cases[] = {{"a8.aif", true, AUDIOFMT_LINEAR8, 8},   {"a16.aif", true, AUDIOFMT_LINEAR16, 16},
                          {"a24.aif", true, AUDIOFMT_LINEAR24, 24}, {"a32.aif", true, AUDIOFMT_LINEAR32, 32},
                          {"u8.au", false, AUDIOFMT_LINEAR8, 8},    {"u16.au", false, AUDIOFMT_LINEAR16, 16},
                          {"u24.au", false, AUDIOFMT_LINEAR24, 24}, {"u32.au", false, AUDIOFMT_LINEAR32, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        CAiffFile aiff;
        CAuFile au;
        CAudioFile& target = c.aiff ? static_cast<CAudioFile&>(aiff) : au;
        EXPECT_GT(CopyInto(target, path, c.format, 1), 0);
        EXPECT_EQ(Output("sox --i -r " + Quote(path)), "22050");
        EXPECT_EQ(Output("sox --i -c " + Quote(path)), "2");
        EXPECT_EQ(Output("sox --i -b " + Quote(path)), std::to_string(c.bits));
        EXPECT_EQ(Output("sox --i -s " + Quote(path)), std::to_string(in.GetFrameCount()));
        const std::vector<std::int32_t> got = SoxSamples(path);
        ASSERT_EQ(got.size(), expected.size());
        const auto mask = static_cast<std::int32_t>(c.bits == 32 ? 0xFFFFFFFFu : ~((1u << (32 - c.bits)) - 1));
        int wrong = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            wrong += got[i] != (expected[i] & mask);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(AudioFileWritersTest, MuLawAuHoldsTheCodesSoxEncodes)
{
    const std::string ours = dir.file("mulaw.au");
    const std::string theirs = dir.file("sox-mulaw.raw");
    CAuFile au;
    ASSERT_GT(CopyInto(au, ours, AUDIOFMT_MULAW8, 1), 0);
    EXPECT_EQ(Output("sox --i -e " + Quote(ours)), "u-law");
    ASSERT_TRUE(RunTool("sox -D " + Quote(source) + " -t raw -e mu-law -b 8 " + Quote(theirs)));
    const std::vector<unsigned char> file = ReadAllBytes(ours);
    const std::vector<unsigned char> codes = ReadAllBytes(theirs);
    ASSERT_EQ(file.size(), 24 + codes.size());
    EXPECT_TRUE(std::equal(codes.begin(), codes.end(), file.begin() + 24));

    // Read back by the class itself, the codes expand as sox expands them.
    CAuFile back;
    ASSERT_EQ(back.Open(ours.c_str(), "rb"), 1);
    ASSERT_EQ(back.ReadHeader(), 1);
    ASSERT_GE(back.SeekToData(), 0);
    std::vector<std::int32_t> samples(codes.size());
    ASSERT_EQ(back.ReadSamples(samples.data(), static_cast<int>(samples.size())), static_cast<int>(samples.size()));
    EXPECT_EQ(samples, SoxSamples(ours));
}

TEST_F(AudioFileWritersTest, RawLittleEndianAndUnsignedKeepTheirByteOrder)
{
    const std::string path = dir.file("le16.raw");
    CAudioFile raw;
    ASSERT_GT(CopyInto(raw, path, AUDIOFMT_LINEAR16, 0), 0);
    const std::vector<std::int32_t> got = SoxSamples(path, "-t raw -r 22050 -c 2 -e signed -b 16 -L");
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); i += 997)
        EXPECT_EQ(got[i], expected[i] & static_cast<std::int32_t>(0xFFFF0000u)) << i;
}

TEST_F(AudioFileWritersTest, AnAiffHeaderIsFinishedFromTheDataWrittenWithItsPadByte)
{
    // Mono 8-bit with an odd frame count, the header written for a wrong size.
    const std::string path = dir.file("odd.aif");
    CAiffFile aiff;
    aiff.SetFormat(0, AUDIOFMT_LINEAR8, 8000, 1, 0, 1);
    ASSERT_EQ(aiff.Open(path.c_str(), "wb"), 1);
    ASSERT_EQ(aiff.WriteHeader(), 1);
    const std::vector<std::int32_t> samples = {0, 0x7F000000, -0x80000000LL, 0x01000000, -0x01000000};
    ASSERT_EQ(aiff.WriteSamples(samples.data(), 5), 5);
    ASSERT_EQ(aiff.FinishHeader(), 1);
    aiff.Close();
    const std::vector<unsigned char> b = ReadAllBytes(path);
    ASSERT_EQ(b.size(), 54u + 5 + 1);
    EXPECT_EQ((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7], static_cast<int>(b.size()) - 8);
    EXPECT_EQ(Output("sox --i -s " + Quote(path)), "5");
    if (RunTool("command -v ffprobe"))
        EXPECT_EQ(Output("ffprobe -v error -count_packets -show_entries stream=sample_rate,channels -of csv=p=0 " +
                         Quote(path)),
                  "8000,1");
    const std::vector<std::int32_t> back = SoxSamples(path);
    EXPECT_EQ(back, samples);
}

TEST_F(AudioFileWritersTest, AFullWorkDriveOrACancelFailsTheCopy)
{
    CAiffFile cancelled;
    EXPECT_EQ(CopyInto(cancelled, dir.file("cancelled.aif"), AUDIOFMT_LINEAR16, 1, CancelAtHalf), 0);

    HDRestCheckMmioInit(dir.path().c_str(), 1e18);
    CAiffFile full;
    EXPECT_EQ(full.Open(dir.file("full.aif").c_str(), "wb"), 1);
    full.SetFormat(4, AUDIOFMT_LINEAR16, 8000, 1, 0, 1);
    EXPECT_EQ(full.WriteHeader(), 0);
    const std::int32_t two[2] = {1 << 16, 2 << 16};
    EXPECT_EQ(full.WriteSamples(two, 2), 0);
    HDRestCheckMmioEnd();
    EXPECT_EQ(full.WriteSamples(two, 2), 2);
}

TEST(Extended80, DoublesWrittenReadBackAndTheKnownRateBytes)
{
    const unsigned char r44100[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    unsigned char bytes[10];
    WriteExtended80(44100.0, bytes);
    EXPECT_EQ(std::memcmp(bytes, r44100, 10), 0);
    for (double v : {8000.0, 22050.0, 11025.5, 0.0, -1.5, 1e300, 5e-324, 1.0 / 3.0, HUGE_VAL, -HUGE_VAL}) {
        WriteExtended80(v, bytes);
        EXPECT_EQ(ReadExtended80(bytes), v) << v;
    }
    WriteExtended80(-0.0, bytes);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0);
}

} // namespace
