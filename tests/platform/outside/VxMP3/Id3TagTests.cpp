// ID3 tags written by lame and by hand are read back.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "VxMP3/VxMP3.h"

#include <string>
#include <vector>

namespace {

std::string Field(const char* bytes, std::size_t size)
{
    std::string s(bytes, strnlen(bytes, size));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string Text(const char* text)
{
    return text ? text : "(null)";
}

class Id3Tags : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("lame") || !HaveTool("sox"))
            GTEST_SKIP() << "lame and sox are needed";
        wav = dir.file("tone.wav");
        ASSERT_TRUE(MakeToneWave(wav, 0.5, 44100, 1, 16));
    }

    TempDir dir;
    std::string wav;
};

TEST_F(Id3Tags, TagsWrittenByTheEncoderAreRead)
{
    const std::string mp3 = dir.file("tagged.mp3");
    ASSERT_TRUE(RunTool("lame --quiet --add-id3v2 --tt 'Song Title' --ta 'The Artist' --tl 'An Album' --ty 2001 "
                    "--tc 'A comment' --tn 5 --tg Rock --tv TCOM=Composer --tv 'TCOP=2001 Someone' " +
                    Quoted(wav) + " " + Quoted(mp3)));

    MP3_ID3TagV2 v2;
    ASSERT_NE(GetID3TagV2(mp3.c_str(), v2), 0);
    EXPECT_EQ(Text(v2.title()), "Song Title");
    EXPECT_EQ(Text(v2.artist()), "The Artist");
    EXPECT_EQ(Text(v2.album()), "An Album");
    EXPECT_EQ(Text(v2.comment()), "A comment");
    EXPECT_EQ(Text(v2.genre()), "Rock");
    EXPECT_EQ(Text(v2.track()), "5");
    EXPECT_EQ(Text(v2.composer()), "Composer");
    EXPECT_EQ(Text(v2.copyright()), "2001 Someone");
    EXPECT_EQ(v2.year(), 2001);

    MP3_ID3TagV1 v1;
    v1.Init();
    ASSERT_NE(GetID3TagV1(mp3.c_str(), v1), 0);
    EXPECT_EQ(Field(v1.title, 30), "Song Title");
    EXPECT_EQ(Field(v1.artist, 30), "The Artist");
    EXPECT_EQ(Field(v1.album, 30), "An Album");
    EXPECT_EQ(Field(v1.comment, 28), "A comment");
    EXPECT_EQ(v1.year, 2001);
    EXPECT_EQ(v1.track, 5);
    EXPECT_EQ(v1.genre, 17);
}

TEST_F(Id3Tags, FileWithoutTagsLeavesRecordsAlone)
{
    const std::string mp3 = dir.file("plain.mp3");
    ASSERT_TRUE(RunTool("lame --quiet " + Quoted(wav) + " " + Quoted(mp3)));
    MP3_ID3TagV2 v2;
    v2.set_title("kept");
    EXPECT_EQ(GetID3TagV2(mp3.c_str(), v2), 0);
    EXPECT_EQ(Text(v2.title()), "kept");
    MP3_ID3TagV1 v1;
    v1.Init();
    v1.year = 7;
    EXPECT_EQ(GetID3TagV1(mp3.c_str(), v1), 0);
    EXPECT_EQ(v1.year, 7);
    EXPECT_EQ(GetID3TagV1(dir.file("missing.mp3").c_str(), v1), 0);
}

// An ID3v2.3 tag in front of an untagged stream, frames given as id + body.
std::vector<unsigned char> Id3v23(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& frames)
{
    std::vector<unsigned char> body;
    for (const auto& [id, data] : frames) {
        body.insert(body.end(), id.begin(), id.end());
        const auto n = static_cast<std::uint32_t>(data.size());
        for (int shift : {24, 16, 8, 0})
            body.push_back(static_cast<unsigned char>(n >> shift));
        body.push_back(0);
        body.push_back(0);
        body.insert(body.end(), data.begin(), data.end());
    }
    std::vector<unsigned char> tag = {'I', 'D', '3', 3, 0, 0};
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int shift : {21, 14, 7, 0})
        tag.push_back(static_cast<unsigned char>((n >> shift) & 0x7F));
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

std::vector<unsigned char> Latin1(const std::string& s)
{
    std::vector<unsigned char> v = {0};
    v.insert(v.end(), s.begin(), s.end());
    return v;
}

TEST_F(Id3Tags, HandMadeTagDecodesTextsAndGenreNumbers)
{
    const std::string plain = dir.file("plain.mp3");
    ASSERT_TRUE(RunTool("lame --quiet " + Quoted(wav) + " " + Quoted(plain)));
    // UTF-16 with a byte-order mark: "Été".
    const std::vector<unsigned char> utf16 = {1, 0xFF, 0xFE, 0xC9, 0x00, 't', 0x00, 0xE9, 0x00};
    // Latin-1 "Café".
    const std::vector<unsigned char> latin = {0, 'C', 'a', 'f', 0xE9};
    const struct {
        const char* genreFrame;
        const char* genre;
    } cases[] = {{"(13)", "Pop"}, {"17", "Rock"}, {"(17)Hard", "Hard"}, {"Chiptune", "Chiptune"}, {"(200)", "(200)"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.genreFrame);
        std::vector<unsigned char> file =
            Id3v23({{"TIT2", utf16}, {"TPE1", latin}, {"TCON", Latin1(c.genreFrame)}, {"TRCK", Latin1("3/12")}});
        const std::vector<unsigned char> audio = ReadAllBytes(plain);
        file.insert(file.end(), audio.begin(), audio.end());
        const std::string mp3 = dir.file("hand" + std::to_string(n++) + ".mp3");
        WriteAllBytes(mp3, file);
        MP3_ID3TagV2 v2;
        ASSERT_NE(GetID3TagV2(mp3.c_str(), v2), 0);
        EXPECT_EQ(Text(v2.title()), "\xC3\x89t\xC3\xA9");
        EXPECT_EQ(Text(v2.artist()), "Caf\xC3\xA9");
        EXPECT_EQ(Text(v2.genre()), c.genre);
        EXPECT_EQ(Text(v2.track()), "3/12");
        EXPECT_EQ(v2.album(), nullptr);
        EXPECT_EQ(v2.year(), 0);
        EXPECT_NE(IsMP3File(mp3.c_str(), nullptr), 0) << "the tag is skipped";
    }
}

TEST(Id3Record, SettersInitAndCopies)
{
    MP3_ID3TagV2 tag;
    EXPECT_EQ(tag.title(), nullptr);
    tag.set_title("T");
    tag.set_track(7);
    tag.set_year(1999);
    MP3_ID3TagV2 snapshot;
    snapshot = tag;
    tag.set_title(nullptr);
    tag.set_track("2/9");
    EXPECT_EQ(tag.title(), nullptr);
    EXPECT_EQ(Text(tag.track()), "2/9");
    EXPECT_EQ(Text(snapshot.title()), "T");
    EXPECT_EQ(Text(snapshot.track()), "7");
    snapshot.Init();
    EXPECT_EQ(snapshot.title(), nullptr);
    EXPECT_EQ(snapshot.track(), nullptr);
    EXPECT_EQ(snapshot.year(), 0);
}

TEST(Id3Genres, NamesByNumber)
{
    char buffer[32] = {};
    const struct {
        int number;
        const char* name;
    } known[] = {{0, "Blues"}, {17, "Rock"}, {80, "Folk"}, {147, "SynthPop"}};
    for (const auto& k : known) {
        std::memset(buffer, 0, sizeof buffer);
        ASSERT_NE(GetID3TagV1_GenreName(k.number, buffer, 32), 0);
        EXPECT_STREQ(buffer, k.name);
    }
    for (int bad : {-1, 148, 255})
        EXPECT_EQ(GetID3TagV1_GenreName(bad, buffer, 32), 0) << bad;
    EXPECT_EQ(GetID3TagV1_GenreName(140, buffer, 8), 0) << "Contemporary Christian does not fit";
}

}  // namespace
