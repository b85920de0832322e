#include "vxcdr/AudioTrackList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string PathOf(const CVxCDR_AudioTrackList& list, int index) {
    char path[CVxCDR_AudioTrack::kPathSize] = {};
    list.GetItemFilePath(index, path);
    return path;
}

TEST(AudioTrack, NewClearedAndPathRecords) {
    CVxCDR_AudioTrack empty;
    EXPECT_EQ(empty.IsInit(), 1);
    EXPECT_EQ(empty.GetPreGap(), 2000);
    EXPECT_EQ(empty.GetData(), 0u);
    CVxCDR_AudioTrack track("a.wav", 500);
    EXPECT_EQ(track.GetData(), 1u);
    track.SetTrackLength(1, 2, 3);
    track.Initialize();
    unsigned char m, s, f;
    track.GetTrackLength(m, s, f);
    EXPECT_EQ(track.IsInit(), 1);
    EXPECT_EQ(track.GetPreGap(), 2000);
    EXPECT_EQ(m * 10000 + s * 100 + f, 10203); // the length stays
    const std::string longPath(400, 'x');
    track.SetAudioFilePath(longPath.c_str());
    EXPECT_EQ(std::string(track.AudioFilePath()).size(), 259u);
}

TEST(AudioTrackList, AddInsertDeleteKeepTheItemsLeading) {
    CVxCDR_AudioTrackList list;
    EXPECT_EQ(list.AddItem("a", 0), 0);
    EXPECT_EQ(list.AddItem("c", 0), 1);
    EXPECT_EQ(list.InsertItem(1, "b", 10), 1);
    EXPECT_EQ(list.InsertItem(50, "d", 0), 3); // beyond the count appends
    EXPECT_EQ(list.InsertItem(-1, "x", 0), 0);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(PathOf(list, 0) + PathOf(list, 1) + PathOf(list, 2) + PathOf(list, 3), "abcd");
    EXPECT_EQ(list.GetItemPreGap(1), 10);
    EXPECT_EQ(list.DeleteItem(0), 1);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(PathOf(list, 0), "b");
    EXPECT_EQ(list.GetItemPreGap(3), 255);
    EXPECT_EQ(list.GetItemData(3), 0u);
    EXPECT_EQ(list.DeleteItem(3), 0);
    EXPECT_EQ(list.SetItemData(-1, 5), 0);
    EXPECT_EQ(list.DeleteAllItems(), 1);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(AudioTrackList, HoldsNinetyNine) {
    CVxCDR_AudioTrackList list;
    for (int i = 0; i < 99; ++i)
        ASSERT_EQ(list.AddItem("t", 0), i);
    EXPECT_EQ(list.AddItem("t", 0), -1);
    EXPECT_EQ(list.InsertItem(0, "t", 0), -1);
    CVxCDR_AudioTrackList copy(list);
    EXPECT_EQ(copy.GetItemCount(), 99);
}

} // namespace
