// Conversion against sox: AIFF and µ-law AU files sox writes convert to the
// samples sox decodes them to, and sox reads what a conversion writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PcmFormat.h"
#include "PcmWaveFiles.h"
#include "TempDir.h"
#include "VxWaveCore/FileConversion.h"

namespace {

bool RunCommand(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

class FileConversionPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RunCommand("command -v sox >/dev/null"))
            GTEST_SKIP() << "sox is not installed";
        ASSERT_TRUE(WritePcmWave(wave_, PcmFormat(2, 44100, 16), NumberedFrames(-20000, 40000)));
    }

    TempDir dir_;
    std::string wave_ = dir_.file("source.wav");
};

TEST_F(FileConversionPeer, AiffAndMulawSourcesConvertToWhatSoxDecodes)
{
    struct Case {
        const char* name;
        const char* options;
    };
    const Case cases[] = {{"source.aiff", ""}, {"source.au", "-e mu-law"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string peer = dir_.file(c.name);
        const std::string decoded = dir_.file("decoded.wav");
        const std::string ours = dir_.file("ours.wav");
        ASSERT_TRUE(RunCommand("sox " + Quoted(wave_) + " " + c.options + " " + Quoted(peer)));
        ASSERT_TRUE(RunCommand("sox " + Quoted(peer) + " -e signed -b 16 " + Quoted(decoded)));
        ASSERT_EQ(wvConvert(ours.c_str(), 0, 44100, 2, 16, 0, peer.c_str(), 1, nullptr, nullptr, 0), 1u);
        const PcmWave expected = ReadPcmWave(decoded);
        const PcmWave got = ReadPcmWave(ours);
        EXPECT_EQ(got.frames, 40000);
        EXPECT_TRUE(got.data == expected.data) << "samples differ";
    }
}

TEST_F(FileConversionPeer, SoxReadsAConvertedFile)
{
    const std::string out = dir_.file("small.wav");
    ASSERT_EQ(wvConvert(out.c_str(), 0, 22050, 1, 8, 0, wave_.c_str(), 1, nullptr, nullptr, 0), 1u);
    const std::string info = dir_.file("info.txt");
    std::string command;
    for (const char* option : {"-r", "-c", "-b", "-s"})
        command += std::string(command.empty() ? "" : "; ") + "soxi " + option + " " + Quoted(out);
    ASSERT_TRUE(RunCommand("(" + command + ") > " + Quoted(info)));
    const PcmBytes text = ReadAllBytes(info);
    EXPECT_EQ(std::string(text.begin(), text.end()), "22050\n1\n8\n20000\n");
}

} // namespace
