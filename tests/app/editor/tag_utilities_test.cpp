#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/TagUtilities.h"

namespace {

TEST(Utf8ToAnsi, EmptyAndNullGiveNull)
{
    EXPECT_EQ(Utf8ToAnsi(nullptr), nullptr);
    EXPECT_EQ(Utf8ToAnsi(""), nullptr);
}

TEST(Utf8ToAnsi, CopiesValidTextAndReplacesBrokenSequences)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Title", "Title"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"cut \xE6\x97", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<char[]> text = Utf8ToAnsi(c.in);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text.get(), c.out);
    }
}

TEST(CopyTagTextRecord, CopiesTextsAndNumbers)
{
    SongTagFields source;
    ClearSongTagFields(&source);
    EXPECT_EQ(source.year, -1);
    EXPECT_EQ(source.third, -1);
    std::strcpy(source.title, "T");
    std::strcpy(source.copyright, "C");
    source.year = 1999;
    source.track = 4;
    SongTagFields target;
    std::memset(&target, 0x55, sizeof target);
    EXPECT_EQ(CopyTagTextRecord(&target, &source), &target);
    EXPECT_EQ(std::memcmp(&target, &source, sizeof target), 0);
}

class DsdPicture : public ::testing::Test {
protected:
    static const unsigned char* Bytes(const DSD_PICTURE* entry)
    {
        return static_cast<const unsigned char*>(entry->data);
    }

    DSD_TAG tag_;
};

TEST_F(DsdPicture, FirstPictureCreatesTheArray)
{
    EXPECT_EQ(AddDsdTagPicture(&tag_, 100, 3, true), 0);
    ASSERT_EQ(tag_.pictureCount, 1);
    const DSD_PICTURE* entry = tag_.pictures[0];
    EXPECT_EQ(entry->pictureType, 3);
    EXPECT_EQ(entry->dataSize, 100);
    EXPECT_STREQ(entry->mimeType, "");
    EXPECT_STREQ(entry->description, "");
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Bytes(entry)[i], 0);
}

TEST_F(DsdPicture, AFrontCoverTwiceKeepsOneEntryWithANewBlock)
{
    ASSERT_EQ(AddDsdTagPicture(&tag_, 10, 3, true), 0);
    std::memset(tag_.pictures[0]->data, 0xAB, 10);
    std::strcpy(tag_.pictures[0]->mimeType, "image/png");
    EXPECT_EQ(AddDsdTagPicture(&tag_, 40, 3, true), 0);
    ASSERT_EQ(tag_.pictureCount, 1);
    EXPECT_EQ(tag_.pictures[0]->dataSize, 40);
    EXPECT_EQ(Bytes(tag_.pictures[0])[0], 0);
    EXPECT_STREQ(tag_.pictures[0]->mimeType, "image/png");
}

TEST_F(DsdPicture, NewEntriesGoFirstOrLast)
{
    ASSERT_EQ(AddDsdTagPicture(&tag_, 1, 4, false), 0);
    ASSERT_EQ(AddDsdTagPicture(&tag_, 2, 5, false), 1);
    ASSERT_EQ(AddDsdTagPicture(&tag_, 3, 3, true), 0);
    // Type -1 never matches: always a new entry.
    ASSERT_EQ(AddDsdTagPicture(&tag_, 4, -1, false), 3);
    ASSERT_EQ(AddDsdTagPicture(&tag_, 5, -1, false), 4);
    ASSERT_EQ(tag_.pictureCount, 5);
    const int types[] = {3, 4, 5, -1, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tag_.pictures[i]->pictureType, types[i]) << i;
    EXPECT_EQ(AddDsdTagPicture(&tag_, 9, 5, true), 2);
    EXPECT_EQ(AddDsdTagPicture(&tag_, -1, 7, true), -1);
    EXPECT_EQ(tag_.pictureCount, 5);

    std::strcpy(tag_.title, "kept until cleared");
    tag_.year = 2001;
    ClearWaveTagInfo(&tag_);
    EXPECT_EQ(tag_.pictureCount, 0);
    EXPECT_EQ(tag_.pictures, nullptr);
    EXPECT_STREQ(tag_.title, "");
    EXPECT_EQ(tag_.year, 0u);
}

} // namespace
