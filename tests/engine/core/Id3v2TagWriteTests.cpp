#include "VxWaveCore/DSDRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "DsdFixtures.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

namespace {

// Writes the tag into a new file and returns the file's bytes.
std::vector<unsigned char> TagBytes(const TempDir& dir, DSD_TAG& tag, int* length)
{
    const std::string path = dir.file("tag.bin");
    CDSDRenderer renderer(1);
    const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, 0x11002, 1);
    *length = renderer.id3tag_write_v2(file, &tag);
    mmioClose_D(file, 0);
    return ReadAllBytes(path);
}

TEST(Id3v2TagWrite, TitleOnlyIsHeaderAndOneFrame)
{
    TempDir dir;
    DSD_TAG tag;
    std::strcpy(tag.title, "abc");
    int length = 0;
    const std::vector<unsigned char> bytes = TagBytes(dir, tag, &length);
    const std::vector<unsigned char> expected{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 14, 'T', 'I', 'T', '2', 0, 0, 0, 4, 0, 0, 3, 'a', 'b', 'c'};
    EXPECT_EQ(length, 24);
    EXPECT_EQ(bytes, expected);
}

TEST(Id3v2TagWrite, CommentCarriesLanguageAndEmptyDescription)
{
    TempDir dir;
    DSD_TAG tag;
    std::strcpy(tag.comment, "abc");
    int length = 0;
    const std::vector<unsigned char> bytes = TagBytes(dir, tag, &length);
    ASSERT_EQ(length, 10 + 10 + 8);
    const std::vector<unsigned char> body(bytes.begin() + 20, bytes.end());
    EXPECT_EQ(body, (std::vector<unsigned char>{3, 'j', 'p', 'n', 0, 'a', 'b', 'c'}));
    EXPECT_EQ(bytes[17], 8);
}

// The codec library's tag reader and ffprobe find what was written, in a DSF
// file whose metadata pointer leads to the tag.
TEST(Id3v2TagWrite, ReadersFindEveryFieldInADsfFile)
{
    TempDir dir;
    const std::string path = dir.file("tagged.dsf");
    std::vector<unsigned char> dsf = dsdfixture::Dsf({});
    const std::uint64_t tagAt = dsf.size();
    for (int i = 0; i < 8; ++i)
        dsf[20 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(tagAt >> (8 * i));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(dsf.data()), static_cast<std::streamsize>(dsf.size()));

    DSD_TAG tag;
    std::strcpy(tag.title, "Title \xE3\x81\x82");
    std::strcpy(tag.artist, "Artist");
    std::strcpy(tag.album, "Album");
    tag.year = 2024;
    std::strcpy(tag.comment, "Note");
    std::strcpy(tag.track, "7");
    std::strcpy(tag.genre, "Jazz");
    std::strcpy(tag.composer, "Composer");
    std::strcpy(tag.copyright, "Copy");
    const int picture = tag.AddPicture(5, 3, false);
    std::strcpy(tag.GetPicture(picture)->mimeType, "image/png");
    std::memcpy(tag.GetPictureData(picture), "PNG!!", 5);

    const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, 0x2, 1);
    ASSERT_EQ(mmioSeek_D(file, static_cast<std::int64_t>(tagAt), 0), static_cast<std::int64_t>(tagAt));
    CDSDRenderer renderer(1);
    const int length = renderer.id3tag_write_v2(file, &tag);
    mmioClose_D(file, 0);
    EXPECT_GT(length, 10);

    DSD_TAG back;
    ASSERT_EQ(DSDTag(path.c_str(), &back), 0);
    EXPECT_STREQ(back.title, tag.title);
    EXPECT_STREQ(back.artist, "Artist");
    EXPECT_STREQ(back.album, "Album");
    EXPECT_EQ(back.year, 2024u);
    EXPECT_STREQ(back.comment, "Note");
    EXPECT_STREQ(back.track, "7");
    EXPECT_STREQ(back.genre, "Jazz");
    EXPECT_STREQ(back.composer, "Composer");
    ASSERT_EQ(back.pictureCount, 1);
    EXPECT_EQ(back.GetPicture(0)->dataSize, 5);
    EXPECT_EQ(std::memcmp(back.GetPictureData(0), "PNG!!", 5), 0);

    const std::string command = "ffprobe -v error -show_entries format_tags=title,artist -of default=nw=1 '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string seen;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        seen += line;
    pclose(pipe);
    EXPECT_NE(seen.find("TAG:title=Title \xE3\x81\x82"), std::string::npos) << seen;
    EXPECT_NE(seen.find("TAG:artist=Artist"), std::string::npos) << seen;
}

}  // namespace
