// CD write data files: the exact bytes written, reading them back, and the
// reader's handling of versions, counts and unusable items.
#include "cdmodel/CdWriteDataFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Spit(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A silent 16-bit wave of the given frames.
void WriteWave(const std::string& path, int frames, int rate = 44100, int channels = 2)
{
    std::string bytes = "RIFF";
    const auto le = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes += static_cast<char>(v >> (8 * i));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    le(36 + data, 4);
    bytes += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(static_cast<std::uint32_t>(channels), 2);
    le(static_cast<std::uint32_t>(rate), 4);
    le(static_cast<std::uint32_t>(rate * channels * 2), 4);
    le(static_cast<std::uint32_t>(channels * 2), 2);
    le(16, 2);
    bytes += "data";
    le(data, 4);
    bytes.append(data, '\0');
    Spit(path, bytes);
}

class WriteDataFileTest : public ::testing::Test {
protected:
    std::string Wave(const std::string& name, int frames, int rate = 44100)
    {
        const std::string path = dir.path() + "/" + name;
        WriteWave(path, frames, rate);
        return path;
    }
    TempDir dir;
    std::string tls = dir.path() + "/list.tls";
    CdTrackList list;
};

TEST_F(WriteDataFileTest, WritesTheLayoutByteForByteAndReadsItBack)
{
    const std::string a = Wave("a.wav", 44100 * 2);
    const std::string b = Wave("b.wav", 44100);
    list.SetAlbumTitle("Night Drive");
    list.SetAlbumArtist("The Quiet Ones");
    list.SetEanCode("4901234567894");
    list.InsertFile(0, a, 2000, CdSourceKind::PcmWave, true);
    list.InsertFile(1, b, 1000, CdSourceKind::PcmWave, true);
    list.SetTitle(0, "  Intro ");
    list.SetArtist(0, "\"Quoted\"");
    list.SetTitle(1, "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91"); // Japanese, UTF-8
    list.SetIsrc(1, "JPXYZ2600002");
    CdFadeSettings fades;
    fades.crossTimeMs = 1500;
    fades.fadeInRate = 0.5;
    fades.fadeOutTimeMs = 3000;
    list.SetFades(1, fades);
    ASSERT_TRUE(WriteCdWriteDataFile(tls, list));
    const std::string expected = "[Version]\r\nQuorlen CDWriteData Ver=2.0\r\n"
                                 "[Header]\r\nCDTitle=Night Drive\r\nCDArtist=The Quiet Ones\r\n"
                                 "EANCode=4901234567894\r\nCount=2\r\n"
                                 "[Item1]\r\nFileName=" + a + "\r\nSongTitle=\"  Intro \"\r\n"
                                 "SongArtist=\"\"Quoted\"\"\r\nPreGap=2000\r\nTotalTime=2000\r\n"
                                 "FadeOutRate=1.0\r\nFadeInRate=1.0\r\nFadeOutTime=10000\r\nFadeInTime=10000\r\n"
                                 "CrossTime=0\r\nFadeOutStartRate=100\r\nFadeOutEndRate=0\r\nFadeInStartRate=0\r\n"
                                 "FadeInEndRate=100\r\nDivideNumber=0\r\nDivideFlag=\" \"\r\nISRC=\r\n"
                                 "[Item2]\r\nFileName=" + b + "\r\nSongTitle=\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91\r\n"
                                 "SongArtist=\r\nPreGap=0\r\nTotalTime=1000\r\n"
                                 "FadeOutRate=1.0\r\nFadeInRate=0.5\r\nFadeOutTime=3000\r\nFadeInTime=10000\r\n"
                                 "CrossTime=1500\r\nFadeOutStartRate=100\r\nFadeOutEndRate=0\r\nFadeInStartRate=0\r\n"
                                 "FadeInEndRate=100\r\nDivideNumber=0\r\nDivideFlag=\" \"\r\nISRC=JPXYZ2600002\r\n";
    EXPECT_EQ(Slurp(tls), expected);

    CdTrackList read;
    const CdWriteDataResult result = ReadCdWriteDataFile(tls, read);
    ASSERT_EQ(result.ok, 1);
    EXPECT_TRUE(result.problems.empty());
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.NodeAt(0)->title, "  Intro ");
    EXPECT_EQ(read.NodeAt(0)->artist, "\"Quoted\"");
    EXPECT_EQ(read.NodeAt(1)->isrc, "JPXYZ2600002");
    EXPECT_TRUE(read.NodeAt(1)->fades == fades);
    EXPECT_EQ(read.NodeAt(1)->crossFadeState, 1);
    EXPECT_EQ(read.GetEanCode(), "4901234567894");
    const std::string again = dir.path() + "/again.tls";
    ASSERT_TRUE(WriteCdWriteDataFile(again, read));
    EXPECT_EQ(Slurp(again), expected);
}

TEST_F(WriteDataFileTest, VersionsAreComparedAsNumbers)
{
    const struct {
        const char* version;
        bool readable;
    } cases[] = {{"", true}, {"1.0", true}, {"2.0", true}, {"2", true}, {"2.1", false},
                 {"10.0", false}, {"abc", false}, {"2.0x", false}, {"-1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsReadableCdWriteDataVersion(c.version), c.readable) << c.version;

    Spit(tls, "[Version]\nQuorlen CDWriteData Ver=10.0\n[Header]\nCDTitle=x\nCount=0\n");
    list.SetAlbumTitle("old");
    const CdWriteDataResult result = ReadCdWriteDataFile(tls, list);
    EXPECT_EQ(result.ok, 0);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].messageId, 21354);
    EXPECT_EQ(list.GetAlbumTitle(), "");
}

TEST_F(WriteDataFileTest, BadItemsAreReportedAndSkippedWhileTheRestLoads)
{
    const std::string good = Wave("good.wav", 22050, 22050);
    const std::string notAudio = dir.path() + "/notes.txt";
    Spit(notAudio, "hello");
    Spit(tls, "[Header]\nCDTitle=" + std::string(120, 'T') + "\nCount=4\n"
              "[Item1]\nFileName=" + dir.path() + "/missing.wav\n"
              "[Item2]\nFileName=" + good + "\nCrossTime=4000\n"
              "[Item3]\nFileName=" + notAudio + "\n"
              "[Item4]\nFileName=" + good + "\nDivideNumber=2\nDivideFlag=D\n");
    const CdWriteDataResult result = ReadCdWriteDataFile(tls, list);
    ASSERT_EQ(result.ok, 1);
    ASSERT_EQ(result.problems.size(), 3u);
    EXPECT_EQ(result.problems[0].messageId, 21355);
    EXPECT_EQ(result.problems[1].messageId, 21357);
    EXPECT_EQ(result.problems[2].messageId, 21356);
    EXPECT_EQ(result.problems[2].divideNumber, 2);
    ASSERT_EQ(list.Count(), 1);
    const CdTrackNode* node = list.NodeAt(0);
    EXPECT_EQ(node->title, "good"); // an empty title takes the file's name
    EXPECT_EQ(node->totalTimeMs, 1000);
    EXPECT_EQ(node->convertState, 1);
    EXPECT_EQ(node->preGapMs, 2000);
    EXPECT_FALSE(list.IsCrossFaded(node)); // the overlap of a track that ends up first is ignored
    EXPECT_EQ(list.GetAlbumTitle().size(), 99u);
}

TEST_F(WriteDataFileTest, OnlyTheFirstNinetyNineItemsAreRead)
{
    const std::string good = Wave("one.wav", 441);
    std::string text = "[Header]\nCount=120\n";
    for (int n = 1; n <= 120; ++n)
        text += "[Item" + std::to_string(n) + "]\nFileName=" + good + "\n";
    Spit(tls, text);
    ASSERT_EQ(ReadCdWriteDataFile(tls, list).ok, 1);
    EXPECT_EQ(list.Count(), 99);
}

TEST_F(WriteDataFileTest, NumbersOutsideWhatTheEditorsAllowAreHeldToTheirLimits)
{
    const std::string good = Wave("one.wav", 441);
    struct Case {
        const char* text;
        int preGap, fadeOut, fadeIn, cross, outStart, inEnd;
        double outRate, inRate;
    } cases[] = {
        // key values as written, then what the track gets
        {"PreGap=-2147483648\nFadeOutTime=4294967295\nFadeInTime=-5\nCrossTime=2147483647\n"
         "FadeOutStartRate=4294967295\nFadeInEndRate=-1\nFadeOutRate=inf\nFadeInRate=nan\n",
         0, 20000, 0, 10000, 100, 0, 1.0, 1.0},
        {"PreGap=99999999999999999999\nFadeOutRate=1e308\nFadeInRate=-inf\n", 60000, 10000, 10000, 0, 100, 100,
         100.0, 1.0},
        {"PreGap=3000\nFadeOutTime=5000\nCrossTime=2000\nFadeOutRate=2.5\nFadeInRate=1e-9\n", 3000, 5000, 10000,
         2000, 100, 100, 2.5, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The first item only gives the second a predecessor to cross-fade with.
        Spit(tls, "[Header]\nCount=2\n[Item1]\nFileName=" + good + "\n[Item2]\nFileName=" + good + "\n" + c.text);
        ASSERT_EQ(ReadCdWriteDataFile(tls, list).ok, 1);
        ASSERT_EQ(list.Count(), 2);
        const CdTrackNode& node = *list.NodeAt(1);
        EXPECT_EQ(node.preGapMs, c.preGap);
        EXPECT_EQ(node.fades.fadeOutTimeMs, static_cast<unsigned>(c.fadeOut));
        EXPECT_EQ(node.fades.fadeInTimeMs, static_cast<unsigned>(c.fadeIn));
        EXPECT_EQ(node.fades.crossTimeMs, c.cross);
        EXPECT_EQ(node.fades.fadeOutStartRate, static_cast<unsigned>(c.outStart));
        EXPECT_EQ(node.fades.fadeInTargetRate, static_cast<unsigned>(c.inEnd));
        EXPECT_DOUBLE_EQ(node.fades.fadeOutRate, c.outRate);
        EXPECT_DOUBLE_EQ(node.fades.fadeInRate, c.inRate);
    }
}

TEST_F(WriteDataFileTest, SectionsAreFoundWhateverTheirOrderCaseAndRepeats)
{
    const std::string a = Wave("a.wav", 441), b = Wave("b.wav", 882);
    // Items before the header, names in other cases, comments, CR LF, and a
    // repeated section of which the first counts.
    Spit(tls, "\xEF\xBB\xBF[ITEM2]\r\nfilename = \"" + b + "\"\r\nSongTitle=  Second  \r\n"
              "[item1]\r\n; a comment\r\nFileName=" + a + "\r\nSongTitle='First'\r\nSongTitle=Later\r\n"
              "[Header]\r\ncount=2\r\nCDTitle=Album\r\n[Item1]\r\nFileName=" + b + "\r\n");
    ASSERT_EQ(ReadCdWriteDataFile(tls, list).ok, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetAlbumTitle(), "Album");
    EXPECT_EQ(list.NodeAt(0)->sourcePath, a);
    EXPECT_EQ(list.NodeAt(0)->title, "First");
    EXPECT_EQ(list.NodeAt(1)->sourcePath, b);
    EXPECT_EQ(list.NodeAt(1)->title, "Second");
}

} // namespace
