#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TempDir.h"
#include "editor/TagCarry.h"

namespace {

std::string Or(const char* text)
{
    return text ? text : "<unset>";
}

TEST(FillTagRecords, OggCommentWithoutValueIsTakenWhole)
{
    EditorTagRecords records;
    records.ogg.comments = {"Comment="};
    records.FillTagRecords(11);
    EXPECT_EQ(records.info.comment, "Comment=");
    EXPECT_EQ(Or(records.id3.comment()), "Comment=");
    EXPECT_EQ(records.flac.comments, (std::vector<std::string>{"Comment="}));
}

TEST(FillTagRecords, OggItemsGoToFlacAsTheyAreAndTheirValueEverywhereElse)
{
    EditorTagRecords records;
    records.ogg.title = "Title";
    records.ogg.track = "3/9";
    records.ogg.date = "2020-05";
    records.ogg.comments = {"DESCRIPTION=hello", "MOOD=calm", "\xE5\x90\x8D=wide name", "plain"};
    records.flac.comments = {"stale"};
    records.FillTagRecords(11);

    EXPECT_EQ(records.info.comment, "hello");
    EXPECT_EQ(Or(records.id3.comment()), "hello");
    EXPECT_EQ(records.mp4.comment, "hello");
    EXPECT_STREQ(records.windowsMedia.comment, "hello");
    EXPECT_STREQ(records.dsd.comment, "hello");
    EXPECT_EQ(records.flac.comments,
              (std::vector<std::string>{"DESCRIPTION=hello", "MOOD=calm", "", "plain"}));
    EXPECT_EQ(records.flac.track, "3/9");
    EXPECT_EQ(records.flac.date, "2020-05");
    // The track text passes unchanged where a text is kept, as a number elsewhere.
    EXPECT_EQ(Or(records.id3.track()), "3/9");
    EXPECT_STREQ(records.dsd.track, "3/9");
    EXPECT_EQ(records.mp4.track, 3);
    EXPECT_EQ(records.windowsMedia.track, 3);
    EXPECT_EQ(records.windowsMedia.year, -1); // a date text is no year
    EXPECT_EQ(records.ogg.title, "Title");    // the source stays as it was
}

TEST(FillTagRecords, InfoTextsLeaveEverythingElseEmpty)
{
    EditorTagRecords records;
    records.info.title = "Song";
    records.info.artist = "Band";
    records.info.comment = "Note";
    records.info.copyright = "(c)";
    records.mp4.album = "kept";
    records.mp4.year = 1990;
    records.FillTagRecords(4);

    EXPECT_EQ(Or(records.id3.title()), "Song");
    EXPECT_EQ(Or(records.id3.copyright()), "(c)");
    EXPECT_EQ(Or(records.id3.album()), "<unset>");
    EXPECT_EQ(records.id3.year(), 0);
    EXPECT_EQ(records.ogg.album, "");
    EXPECT_EQ(records.ogg.date, "");
    EXPECT_EQ(records.ogg.comments, (std::vector<std::string>{"Comment=Note"}));
    EXPECT_STREQ(records.windowsMedia.copyright, "(c)");
    EXPECT_STREQ(records.windowsMedia.genre, "");
    EXPECT_EQ(records.windowsMedia.year, -1);
    EXPECT_EQ(records.windowsMedia.track, -1);
    EXPECT_EQ(records.windowsMedia.third, -1);
    EXPECT_EQ(records.mp4.album, "kept"); // a text the source does not carry stays
    EXPECT_EQ(records.mp4.year, 0);
    EXPECT_STREQ(records.dsd.copyright, "(c)");
    EXPECT_STREQ(records.dsd.album, "");
}

TEST(FillTagRecords, DsdSourceSetsTheId3NumbersEvenWhenZero)
{
    EditorTagRecords records;
    std::strcpy(records.dsd.title, "DSD title");
    std::strcpy(records.dsd.composer, "Composer");
    records.mp4.track = 8;
    records.FillTagRecords(24);
    EXPECT_EQ(Or(records.id3.track()), "0");
    EXPECT_EQ(records.id3.year(), 0);
    EXPECT_EQ(Or(records.id3.composer()), "Composer");
    EXPECT_EQ(records.mp4.track, 0);
    EXPECT_EQ(records.windowsMedia.track, -1);
    EXPECT_EQ(records.windowsMedia.year, -1);
    EXPECT_EQ(records.info.title, "DSD title");

    std::strcpy(records.dsd.track, "12");
    records.dsd.year = 2011;
    records.FillTagRecords(24);
    EXPECT_EQ(Or(records.id3.track()), "12");
    EXPECT_EQ(records.id3.year(), 2011);
    EXPECT_EQ(records.ogg.track, "12");
    EXPECT_EQ(records.ogg.date, "2011");
}

TEST(FillTagRecords, Id3SourceGivesOnlyTheTextsItHolds)
{
    EditorTagRecords records;
    records.id3.Init();
    records.id3.set_title("T");
    records.id3.set_track("7/12");
    records.id3.set_year(1999);
    records.mp4.album = "old album";
    records.mp4.writer = "writer";
    records.mp4.tempo = 120;
    records.FillTagRecords(9);
    EXPECT_EQ(records.mp4.title, "T");
    EXPECT_EQ(records.mp4.album, "old album");
    EXPECT_EQ(records.mp4.writer, "writer");
    EXPECT_EQ(records.mp4.tempo, 0);
    EXPECT_EQ(records.mp4.track, 7);
    EXPECT_EQ(records.mp4.year, 1999);
    EXPECT_EQ(records.ogg.track, "7");
    EXPECT_EQ(records.ogg.date, "1999");
    EXPECT_TRUE(records.ogg.comments.empty());
    EXPECT_EQ(records.dsd.year, 1999u);
}

TEST(FillTagRecords, WindowsMediaTextsEndWithinTheirFieldOnACharacter)
{
    const struct {
        std::string title;
        std::size_t kept;
    } cases[] = {
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + "\xC3\xA9" + "tail", 254},
        {std::string(253, 'a') + "\xE6\x97\xA5" + "tail", 253},
        {std::string(253, 'a') + "\xC3\xA9" + "tail", 255},
    };
    for (const auto& c : cases) {
        EditorTagRecords records;
        records.info.title = c.title;
        records.FillTagRecords(4);
        EXPECT_EQ(std::strlen(records.windowsMedia.title), c.kept);
        EXPECT_EQ(std::string(records.windowsMedia.title), c.title.substr(0, c.kept));
        EXPECT_EQ(std::string(records.dsd.title), c.title); // fits whole
    }
}

TEST(FillTagRecords, OtherKindsChangeNothing)
{
    EditorTagRecords records;
    records.info.title = "x";
    records.ogg.title = "y";
    records.FillTagRecords(5);
    EXPECT_EQ(records.ogg.title, "y");
    EXPECT_EQ(Or(records.id3.title()), "<unset>");
}

std::string V1Tag(const std::string& title, int track, unsigned char genre)
{
    std::string tag = "TAG";
    const auto field = [&tag](std::string text, std::size_t size) {
        text.resize(size, ' ');
        tag += text;
    };
    field(title, 30);
    field("Artist", 30);
    field("Album", 30);
    tag += "1987";
    std::string comment = "A comment of exactly 28 byte";
    comment.resize(28, ' ');
    tag += comment;
    tag += '\0';
    tag += static_cast<char>(track);
    tag += static_cast<char>(genre);
    return tag;
}

TEST(ReadMp3Tag, FallsBackToTheVersion1Tag)
{
    TempDir dir;
    const std::string path = dir.file("v1.mp3");
    const std::string bytes = std::string(64, '\x55') + V1Tag("Title", 5, 255);
    WriteAllBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));

    MP3_ID3TagV2 record;
    record.Init();
    EXPECT_NE(ReadMp3Tag(path.c_str(), &record), 0);
    EXPECT_EQ(Or(record.title()), "Title");
    EXPECT_EQ(Or(record.album()), "Album");
    EXPECT_EQ(Or(record.comment()), "A comment of exactly 28 byte");
    EXPECT_EQ(Or(record.track()), "5");
    EXPECT_EQ(record.year(), 1987);
    EXPECT_EQ(Or(record.genre()), "<unset>"); // no name for 255

    const std::string plain(200, '\x55');
    WriteAllBytes(dir.file("none.mp3"), std::vector<unsigned char>(plain.begin(), plain.end()));
    MP3_ID3TagV2 none;
    none.Init();
    EXPECT_EQ(ReadMp3Tag(dir.file("none.mp3").c_str(), &none), 0);
}

TEST(ReadMp3Tag, PrefersTheVersion2Tag)
{
    TempDir dir;
    const std::string path = dir.file("v2.mp3");
    const std::string command = "ffmpeg -loglevel error -f lavfi -i anullsrc=r=44100:cl=mono -t 0.2 -c:a libmp3lame "
                                "-metadata title=Newer -id3v2_version 3 -write_id3v1 0 -y '" +
                                path + "'";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "ffmpeg cannot write MP3 here";
    std::vector<unsigned char> bytes = ReadAllBytes(path);
    const std::string v1 = V1Tag("Older", 0, 0);
    bytes.insert(bytes.end(), v1.begin(), v1.end());
    WriteAllBytes(path, bytes);

    MP3_ID3TagV2 record;
    record.Init();
    EXPECT_NE(ReadMp3Tag(path.c_str(), &record), 0);
    EXPECT_EQ(Or(record.title()), "Newer");
    EXPECT_EQ(Or(record.album()), "<unset>");
}

} // namespace
