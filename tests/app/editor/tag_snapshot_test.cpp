// A snapshot of the tag records is a deep copy: pictures included, and
// nothing of it changes with the current records until it is restored.
#include "editor/TagCarry.h"
#include "editor/TagSnapshot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void AddPicture(DSD_TAG& tag, int type, const char* mime, unsigned char fill, int size)
{
    const int at = tag.AddPicture(size, type, false);
    ASSERT_GE(at, 0);
    DSD_PICTURE* p = tag.GetPicture(at);
    std::strcpy(p->mimeType, mime);
    std::memset(p->data, fill, static_cast<std::size_t>(size));
}

} // namespace

TEST(TagSnapshot, RestoreBringsBackEveryRecordAsItWas)
{
    EditorTagRecords tags;
    tags.info.title = "Info";
    tags.id3.set_title("Id3");
    std::strcpy(tags.windowsMedia.title, "Wm");
    tags.windowsMedia.year = 2001;
    tags.ogg.comments = {"A=1", "B=2"};
    tags.mp4.totalDiscs = 2;
    tags.flac.date = "1999";
    std::strcpy(tags.dsd.title, "Dsd");
    tags.dsd.year = 1980;
    AddPicture(tags.dsd, 3, "image/png", 0xAB, 64);
    AddPicture(tags.dsd, 4, "image/jpeg", 0xCD, 16);

    tags.SnapshotTags();
    EXPECT_TRUE(tags.SnapshotTaken());
    // Everything changes, the pictures' bytes too.
    tags.info.title = "x";
    tags.id3.Init();
    ClearSongTagFields(&tags.windowsMedia);
    tags.ogg.comments.clear();
    tags.mp4.totalDiscs = 0;
    tags.flac.date.clear();
    std::memset(tags.dsd.GetPicture(0)->data, 0, 64);
    ClearWaveTagInfo(&tags.dsd);

    tags.RestoreTags();
    EXPECT_FALSE(tags.SnapshotTaken());
    EXPECT_EQ(tags.info.title, "Info");
    EXPECT_STREQ(tags.id3.title(), "Id3");
    EXPECT_STREQ(tags.windowsMedia.title, "Wm");
    EXPECT_EQ(tags.windowsMedia.year, 2001);
    EXPECT_EQ(tags.ogg.comments, (std::vector<std::string>{"A=1", "B=2"}));
    EXPECT_EQ(tags.mp4.totalDiscs, 2);
    EXPECT_EQ(tags.flac.date, "1999");
    EXPECT_STREQ(tags.dsd.title, "Dsd");
    EXPECT_EQ(tags.dsd.year, 1980u);
    ASSERT_EQ(tags.dsd.pictureCount, 2);
    const DSD_PICTURE* cover = tags.dsd.GetPicture(0);
    EXPECT_EQ(cover->pictureType, 3);
    EXPECT_STREQ(cover->mimeType, "image/png");
    ASSERT_EQ(cover->dataSize, 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(cover->data[i], 0xAB) << i;
    EXPECT_STREQ(tags.dsd.GetPicture(1)->mimeType, "image/jpeg");
}

TEST(TagSnapshot, ACopiedDsdTagOwnsItsOwnPictures)
{
    DSD_TAG source;
    AddPicture(source, 3, "image/png", 0x11, 8);
    DSD_TAG target;
    AddPicture(target, 5, "image/gif", 0x22, 4); // replaced, not kept
    ASSERT_TRUE(CopyWaveTagInfo(&target, source));
    ASSERT_EQ(target.pictureCount, 1);
    EXPECT_NE(target.GetPicture(0)->data, source.GetPicture(0)->data);
    source.Clear(); // the copy stays readable (the sanitizer sees a use after free otherwise)
    EXPECT_EQ(target.GetPicture(0)->data[7], 0x11);
    EXPECT_TRUE(CopyWaveTagInfo(&target, target)) << "a copy onto itself changes nothing";
    EXPECT_EQ(target.pictureCount, 1);
}
