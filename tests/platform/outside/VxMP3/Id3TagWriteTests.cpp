// ID3v2 tags written into MP3 files are read back by ffprobe and by our
// reader; the audio and the frames the record does not hold stay.
#include <gtest/gtest.h>

#include "PeakMemory.h"
#include "ToolFiles.h"
#include "VxMP3/VxMP3.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class Id3TagWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("ffmpeg") || !HaveTool("ffprobe"))
            GTEST_SKIP() << "ffmpeg and ffprobe are needed";
    }

    // An MP3 with an old title and an encoder frame in an ID3v2 tag of the version.
    std::string MakeMp3(const char* name, int version)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(RunTool("ffmpeg -nostdin -y -f lavfi -i sine=frequency=440:duration=0.5 -c:a libmp3lame "
                            "-id3v2_version " + std::to_string(version) +
                            " -metadata title=Old -metadata TPUB='Kept Publisher' " + Quoted(path)));
        return path;
    }

    static MP3_ID3TagV2 NewTag(const char* title)
    {
        MP3_ID3TagV2 tag;
        tag.set_title(title);
        tag.set_artist("New Artist");
        tag.set_album("New Album");
        tag.set_comment("A comment");
        tag.set_genre("Jazz");
        tag.set_year(2024);
        tag.set_track("3/12");
        tag.set_composer("A Composer");
        tag.set_copyright("2024 Owner");
        return tag;
    }

    TempDir dir;
};

TEST_F(Id3TagWrite, BothVersionsCarryEveryFieldAndKeepTheRest)
{
    for (int version : {3, 4}) {
        const std::string path = MakeMp3(version == 3 ? "v3.mp3" : "v4.mp3", version);
        const std::vector<std::int16_t> before = FfmpegS16(path, dir.file("before.raw"));
        ASSERT_FALSE(before.empty());
        const char* title = "Ünïcode 日本語";
        ASSERT_EQ(PutID3TagV2(path.c_str(), NewTag(title)), 1) << version;

        const std::string tags = ProbeTags(path);
        for (const std::string& line : {std::string("title=") + title, std::string("artist=New Artist"),
                                       std::string("album=New Album"), std::string("comment=A comment"),
                                       std::string("genre=Jazz"), std::string("date=2024"), std::string("track=3/12"),
                                       std::string("composer=A Composer"), std::string("copyright=2024 Owner"),
                                       std::string("publisher=Kept Publisher")})
            EXPECT_TRUE(HasLine(tags, line)) << version << ": " << line << "\n" << tags;
        EXPECT_EQ(tags.find("title=Old"), std::string::npos) << "replaced, not added";
        EXPECT_EQ(FfmpegS16(path, dir.file("after.raw")), before) << "the audio is untouched";
        EXPECT_EQ(ReadAllBytes(path)[3], version) << "the tag keeps its version";

        MP3_ID3TagV2 read;
        ASSERT_EQ(GetID3TagV2(path.c_str(), read), 1);
        EXPECT_STREQ(read.title(), title);
        EXPECT_STREQ(read.track(), "3/12");
        EXPECT_EQ(read.year(), 2024) << version;
    }
}

TEST_F(Id3TagWrite, AFileWithoutTagGetsOneAndAnEmptyRecordRemovesIt)
{
    const std::string path = dir.file("bare.mp3");
    ASSERT_TRUE(RunTool("ffmpeg -nostdin -y -f lavfi -i sine=frequency=440:duration=0.5 -c:a libmp3lame "
                        "-id3v2_version 0 -write_xing 0 " + Quoted(path)));
    const std::vector<unsigned char> bare = ReadAllBytes(path);
    ASSERT_NE(std::string(bare.begin(), bare.begin() + 3), "ID3");
    ASSERT_EQ(PutID3TagV2(path.c_str(), NewTag("Fresh")), 1);
    EXPECT_TRUE(HasLine(ProbeTags(path), "title=Fresh"));

    ASSERT_EQ(PutID3TagV2(path.c_str(), MP3_ID3TagV2()), 1);
    EXPECT_EQ(ReadAllBytes(path), bare) << "no frames left: the file is its audio again";
}

TEST_F(Id3TagWrite, AVersion1TagAtTheEndFollowsTheRecord)
{
    const std::string path = dir.file("v1.mp3");
    ASSERT_TRUE(RunTool("ffmpeg -nostdin -y -f lavfi -i sine=frequency=440:duration=0.5 -c:a libmp3lame "
                        "-write_id3v1 1 -metadata title=Old -metadata genre=Rock " + Quoted(path)));
    MP3_ID3TagV1 before;
    before.Init();
    ASSERT_EQ(GetID3TagV1(path.c_str(), before), 1);
    const std::vector<std::int16_t> audio = FfmpegS16(path, dir.file("before.raw"));
    const std::size_t size = ReadAllBytes(path).size();

    ASSERT_EQ(PutID3TagV2(path.c_str(), NewTag("A title longer than thirty bytes, cut")), 1);
    MP3_ID3TagV1 after;
    after.Init();
    ASSERT_EQ(GetID3TagV1(path.c_str(), after), 1);
    EXPECT_EQ(std::string(after.title, 30), "A title longer than thirty byt");
    EXPECT_EQ(std::string(after.artist, strnlen(after.artist, 30)), "New Artist");
    EXPECT_EQ(after.year, 2024);
    EXPECT_EQ(after.track, 3);
    EXPECT_EQ(std::string(after.comment, strnlen(after.comment, 28)), "A comment");
    char genre[32] = {};
    ASSERT_EQ(GetID3TagV1_GenreName(after.genre, genre, sizeof genre), 1);
    EXPECT_STREQ(genre, "Jazz");
    EXPECT_EQ(FfmpegS16(path, dir.file("after.raw")), audio);
    const std::vector<unsigned char> bytes = ReadAllBytes(path);
    EXPECT_EQ(std::string(bytes.end() - 128, bytes.end() - 125), "TAG") << "one version 1 tag, still last";
    EXPECT_NE(std::string(bytes.end() - 256, bytes.end() - 253), "TAG");
    EXPECT_GT(bytes.size(), size - 200) << "the audio is all there";
}

TEST_F(Id3TagWrite, ANonMp3FileIsRefusedAndLeftAsItWas)
{
    const std::string path = dir.file("text.mp3");
    WriteAllBytes(path, std::vector<unsigned char>(4000, 'x'));
    EXPECT_EQ(PutID3TagV2(path.c_str(), NewTag("No")), 0);
    EXPECT_EQ(ReadAllBytes(path), std::vector<unsigned char>(4000, 'x'));
    EXPECT_EQ(PutID3TagV2(dir.file("missing.mp3").c_str(), NewTag("No")), 0);
}

TEST_F(Id3TagWrite, ATagDeclaredLargerThanItsFileIsRefusedBeforeItsBufferIsMade)
{
    const std::string audio = dir.file("audio.mp3");
    ASSERT_TRUE(RunTool("ffmpeg -nostdin -y -f lavfi -i sine=frequency=440:duration=0.2 -c:a libmp3lame "
                        "-id3v2_version 0 -write_xing 0 " + Quoted(audio)));
    // A header of a version no one knows, so that the decoder looks past it,
    // with the largest size one can declare, 2^28 - 1 bytes.
    std::vector<unsigned char> bytes{'I', 'D', '3', 0xFF, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    const std::vector<unsigned char> frames = ReadAllBytes(audio);
    bytes.insert(bytes.end(), frames.begin(), frames.end());
    const std::string path = dir.file("bomb.mp3");
    WriteAllBytes(path, bytes);
    ASSERT_TRUE(IsMP3File(path.c_str(), nullptr)) << "the decoder finds its frames past the bad tag";

    int result = -1;
    const std::int64_t grown = PeakMemoryGrowthKb([&] { result = PutID3TagV2(path.c_str(), NewTag("No")); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAllBytes(path), bytes);
    ASSERT_GE(grown, 0) << "the kernel keeps no resettable peak";
    EXPECT_LT(grown, 32 * 1024) << "kB taken for a file of " << bytes.size() << " bytes";
}

}  // namespace
