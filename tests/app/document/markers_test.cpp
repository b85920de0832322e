#include "document/Markers.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

MarkInfoAry With(std::initializer_list<std::int64_t> positions)
{
    MarkInfoAry a;
    for (std::int64_t p : positions)
        a.AppendUnsorted(p, "m" + std::to_string(p), MARK_GENERIC);
    return a;
}

std::vector<std::int64_t> Positions(const MarkInfoAry& a)
{
    std::vector<std::int64_t> out;
    for (int i = 0; i < a.GetCount(); ++i)
        out.push_back(a.At(i)->position);
    return out;
}

TEST(Markers, AddKeepsOrderAndRefusesTakenPositions)
{
    MarkInfoAry a;
    EXPECT_EQ(a.FindInsertIndex(5, true), 0);
    EXPECT_EQ(a.Add(200, "b", MARK_DIVISION, 0, "", "", nullptr), 0);
    EXPECT_EQ(a.Add(100, "a", MARK_GENERIC, 0, "", "", nullptr), 0);
    EXPECT_EQ(a.Add(201, "c", MARK_CHAPTER, 0, "t", "u", nullptr), 2) << "one past the last appends";
    EXPECT_EQ(a.Add(200, "dup", MARK_GENERIC, 0, "", "", nullptr), -1);
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{100, 200, 201}));
    EXPECT_EQ(a.At(1)->name, "b");
    EXPECT_EQ(a.FindInsertIndex(200, true), -1);
    EXPECT_EQ(a.FindInsertIndex(200, false), 2);
    EXPECT_EQ(a.FindPrevIndex(200), 0);
    EXPECT_EQ(a.FindPrevIndex(100), -1);

    MarkInfo m;
    int index = -1;
    EXPECT_TRUE(a.GetNextAfter(100, &m, &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(a.GetPrevBefore(201, &m, &index));
    EXPECT_EQ(m.position, 200);
    EXPECT_FALSE(a.GetNextAfter(201, &m, &index));
    EXPECT_TRUE(a.GetLast(&m, &index));
    EXPECT_EQ(m.firstText, "t");
    EXPECT_FALSE(a.GetAt(3, &m));
    EXPECT_FALSE(a.SetName(-1, "x"));
}

TEST(Markers, ReplaceResortsAndLosesOnTakenPosition)
{
    MarkInfoAry a = With({100, 200, 300});
    MarkInfo moved;
    ASSERT_TRUE(a.GetAt(0, &moved));
    moved.position = 250;
    int index = 0;
    ASSERT_TRUE(a.Replace(&index, moved));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{200, 250, 300}));

    moved.position = 300;
    index = 0;
    ASSERT_TRUE(a.Replace(&index, moved));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{250, 300}));
    index = 7;
    EXPECT_FALSE(a.Replace(&index, moved));
}

TEST(Markers, DeleteRangeRemovesAndCloses)
{
    MarkInfoAry a = With({50, 100, 150, 199, 200, 300});
    a.DeleteRange(100, 199);
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{50, 100, 200}));
    EXPECT_EQ(a.At(1)->name, "m200");
    a.DeleteRange(10, 5);
    EXPECT_EQ(a.GetCount(), 3);
}

TEST(Markers, ShiftFromSkipsPinnedAndEarlierMarkers)
{
    MarkInfoAry a;
    a.Add(10, "before", 0, MARKSTATE_PINNED, "", "", nullptr);
    a.Add(100, "pinned", 0, MARKSTATE_PINNED, "", "", nullptr);
    a.Add(200, "free", 0, MARKSTATE_NORMAL, "", "", nullptr);
    a.ShiftFrom(50, 1000, true);
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{10, 100, 1200}));
    a.ShiftFrom(50, 5, false);
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{10, 105, 1205}));
}

TEST(Markers, RemapRangeStretchesProportionally)
{
    MarkInfoAry a = With({500, 1000, 1333, 1500, 2000, 2500});
    a.RemapRange(1000, 2000, 1500);
    // 1333 -> 1000 + 166.5 rounds half up to 1167.
    EXPECT_EQ(Positions(a), (std::vector<std::int64_t>{500, 1000, 1167, 1250, 1500, 2000}));
    MarkInfoAry b = With({0, 1, 2, 3});
    b.RemapRange(0, 3, 9);
    EXPECT_EQ(Positions(b), (std::vector<std::int64_t>{0, 3, 6, 9}));
}

TEST(Markers, CopyAndInsertCarryOnlyCopiedMarkers)
{
    MarkInfoAry doc = With({10, 100, 150, 400});
    CMarkerImageRef picture;
    const unsigned char bytes[] = {1, 2, 3};
    picture.SetBytes(bytes, sizeof bytes);
    doc.SetPicture(1, picture);
    doc.SetTexts(1, "title", nullptr);

    MarkInfoAry clip;
    doc.CopyRangeRelative(100, 199, &clip);
    ASSERT_EQ(Positions(clip), (std::vector<std::int64_t>{0, 50}));
    EXPECT_EQ(clip.At(0)->state, MARKSTATE_COPIED);
    EXPECT_EQ(clip.At(0)->firstText, "title");
    EXPECT_EQ(clip.At(0)->secondText, "");
    EXPECT_EQ(picture.ShareCount(), 3) << "copies share the picture";
    clip.AppendUnsorted(60, "plain", MARK_GENERIC); // state 0: stays behind

    doc.InsertCopied(300, 100, clip);
    EXPECT_EQ(Positions(doc), (std::vector<std::int64_t>{10, 100, 150, 300, 350, 500}));
    EXPECT_EQ(doc.At(3)->state, MARKSTATE_NORMAL);
    doc.InsertCopied(0, -1, clip);
    EXPECT_EQ(doc.GetCount(), 6);

    MarkInfoAry copy;
    copy.CopyFrom(doc);
    EXPECT_EQ(Positions(copy), Positions(doc));
    copy.ClearStates();
    std::size_t size = 0;
    EXPECT_EQ(copy.At(1)->picture.GetData(&size)[2], 3);
    EXPECT_EQ(size, 3u);
}

TEST(Markers, TypeNames)
{
    EXPECT_EQ(MarkTypeNameId(MARK_GENERIC), 0u);
    EXPECT_EQ(MarkTypeNameId(MARK_DIVISION), 20534u);
    EXPECT_EQ(MarkTypeNameId(MARK_CHAPTER), 20537u);
    EXPECT_EQ(MarkTypeNameId(9), 0u);
}

} // namespace
