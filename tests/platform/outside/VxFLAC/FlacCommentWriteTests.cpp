// Vorbis comments written into FLAC files are read back by metaflac; the
// vendor text, the other blocks and the audio stay.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "VxFLAC/VxFLAC.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The record owns its texts and frees them with free().
void SetLines(FLACVorbisComment& comment, const std::vector<std::string>& lines)
{
    comment.comments = static_cast<char**>(std::calloc(lines.size() + 1, sizeof(char*)));
    for (const std::string& line : lines)
        comment.comments[comment.numComments++] = strdup(line.c_str());
}

class FlacCommentWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("sox") || !HaveTool("flac") || !HaveTool("metaflac"))
            GTEST_SKIP() << "sox, flac and metaflac are needed";
        path = dir.file("tone.flac");
        const std::string wav = dir.file("tone.wav");
        ASSERT_TRUE(MakeToneWave(wav, 0.5, 44100, 2, 16));
        ASSERT_TRUE(RunTool("flac -s -f -T TITLE=Old -T OTHER=kept -o " + Quoted(path) + " " + Quoted(wav)));
    }

    std::string Tags() const { return ToolOutput("metaflac --export-tags-to=- " + Quoted(path)); }
    std::string Md5() const { return ToolOutput("metaflac --show-md5sum " + Quoted(path)); }

    TempDir dir;
    std::string path;
};

TEST_F(FlacCommentWrite, TheRecordReplacesEveryCommentAndTheAudioStays)
{
    const std::string vendor = ToolOutput("metaflac --show-vendor-tag " + Quoted(path));
    const std::vector<std::int16_t> before = FfmpegS16(path, dir.file("before.raw"));
    FLACVorbisComment comment;
    const char* title = "Ünïcode 日本語";
    comment.title = strdup(title);
    comment.artist = strdup("New Artist");
    comment.tracknumber = strdup("7");
    comment.genre = strdup("");
    SetLines(comment, {"OTHER=kept", "Comment=Long text"});
    ASSERT_EQ(FLAC_PutVorbisComment(path.c_str(), &comment), 1);
    EXPECT_EQ(Tags(), std::string("TITLE=") + title + "\nARTIST=New Artist\nTRACKNUMBER=7\nOTHER=kept\n"
                                                      "Comment=Long text\n")
        << "set texts in their order, empty ones left out, then the lines";
    EXPECT_EQ(ToolOutput("metaflac --show-vendor-tag " + Quoted(path)), vendor);
    EXPECT_EQ(FfmpegS16(path, dir.file("after.raw")), before);
    EXPECT_TRUE(RunTool("flac -s -t " + Quoted(path))) << "the stream still verifies";
}

TEST_F(FlacCommentWrite, AnIllegalLineOrANonFlacFileChangesNothing)
{
    const std::vector<unsigned char> original = ReadAllBytes(path);
    FLACVorbisComment comment;
    SetLines(comment, {"TITLE=fine", "no equals sign"});
    EXPECT_EQ(FLAC_PutVorbisComment(path.c_str(), &comment), 0);
    EXPECT_EQ(ReadAllBytes(path), original);

    const std::string wav = dir.file("tone.wav");
    const std::vector<unsigned char> wave = ReadAllBytes(wav);
    EXPECT_EQ(FLAC_PutVorbisComment(wav.c_str(), &comment), 0);
    EXPECT_EQ(ReadAllBytes(wav), wave);
}

}  // namespace
