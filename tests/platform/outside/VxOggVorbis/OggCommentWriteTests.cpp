// Comments written into Ogg Vorbis files are read back by vorbiscomment and
// checked page by page by ogginfo; the vendor text and the audio stay.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "VxOggVorbis/VxOggVorbis.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class OggCommentWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("oggenc") || !HaveTool("vorbiscomment") || !HaveTool("ogginfo") || !HaveTool("sox"))
            GTEST_SKIP() << "vorbis-tools and sox are needed";
        const std::string wav = dir.file("tone.wav");
        path = dir.file("tone.ogg");
        ASSERT_TRUE(MakeToneWave(wav, 2.0, 44100, 2, 16));
        ASSERT_TRUE(RunTool("oggenc -Q -t Old -c OTHER=kept -o " + Quoted(path) + " " + Quoted(wav)));
    }

    std::string Comments() const { return ToolOutput("vorbiscomment -l -R " + Quoted(path)); }
    // ogginfo reports sequence, checksum and stream faults as warnings or errors.
    bool PagesClean() const
    {
        const std::string report = ToolOutput("ogginfo " + Quoted(path));
        return report.find("WARNING") == std::string::npos && report.find("ERROR") == std::string::npos &&
               report.find("Warning") == std::string::npos;
    }

    std::string VendorLine() const
    {
        const std::string report = ToolOutput("ogginfo " + Quoted(path));
        const std::size_t at = report.find("Vendor:");
        return at == std::string::npos ? std::string() : report.substr(at, report.find('\n', at) - at);
    }

    TempDir dir;
    std::string path;
};

TEST_F(OggCommentWrite, ShortAndPageSpanningCommentsReplaceTheOldOnes)
{
    const std::vector<std::int16_t> before = FfmpegS16(path, dir.file("before.raw"));
    ASSERT_FALSE(before.empty());
    const std::string vendor = VendorLine();
    ASSERT_FALSE(vendor.empty());
    // A long line makes the headers take more pages than before, which moves
    // every later page's sequence number.
    for (const std::string& longLine : {std::string(), std::string("LYRICS=") + std::string(70000, 'a')}) {
        char title[] = "Ünïcode 日本語", date[] = "2024", other[] = "OTHER=kept";
        std::vector<char*> lines = {other};
        std::vector<char> longText(longLine.begin(), longLine.end());
        longText.push_back(0);
        if (!longLine.empty())
            lines.push_back(longText.data());
        OggVorbisComment comment{};
        comment.title = title;
        comment.date = date;
        comment.count = static_cast<int>(lines.size());
        comment.comments = lines.data();
        ASSERT_EQ(PutOggComment(path.c_str(), &comment), 1) << longLine.size();

        std::string expected = std::string("TITLE=") + title + "\nDATE=2024\nOTHER=kept\n";
        if (!longLine.empty())
            expected += longLine + "\n";
        EXPECT_EQ(Comments(), expected);
        EXPECT_TRUE(PagesClean()) << ToolOutput("ogginfo " + Quoted(path));
        EXPECT_EQ(FfmpegS16(path, dir.file("after.raw")), before) << "the audio is untouched";
    }
    EXPECT_EQ(VendorLine(), vendor);

    OggVorbisComment read{};
    ASSERT_EQ(GetOggComment(path.c_str(), &read), 1);
    EXPECT_STREQ(read.title, "Ünïcode 日本語");
    ASSERT_EQ(read.count, 2);
    EXPECT_STREQ(read.comments[0], "OTHER=kept");
    FreeOggCommentBuffer(&read);
}

TEST_F(OggCommentWrite, ACutFileOrANonOggFileChangesNothing)
{
    const std::string cut = dir.file("cut.ogg");
    Truncate(path, cut, 0.6);
    const std::vector<unsigned char> cutBytes = ReadAllBytes(cut);
    char title[] = "Never";
    OggVorbisComment comment{};
    comment.title = title;
    EXPECT_EQ(PutOggComment(cut.c_str(), &comment), 0);
    EXPECT_EQ(ReadAllBytes(cut), cutBytes);

    const std::string wav = dir.file("tone.wav");
    const std::vector<unsigned char> wave = ReadAllBytes(wav);
    EXPECT_EQ(PutOggComment(wav.c_str(), &comment), 0);
    EXPECT_EQ(ReadAllBytes(wav), wave);
}

}  // namespace
