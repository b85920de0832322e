// The CD track list: lengths, moves, fades and the dirty marks that decide
// which cross-fade files must be rebuilt.
#include "cdmodel/CdTrackList.h"

#include <gtest/gtest.h>

namespace {

class TrackListTest : public ::testing::Test {
protected:
    void Add(int count, int lengthMs = 60000)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(list.InsertFile(list.Count(), "/music/t" + std::to_string(list.Count()) + ".wav", lengthMs,
                                      CdSourceKind::PcmWave, true),
                      1);
    }
    void CrossFade(int index, int ms)
    {
        CdFadeSettings fades;
        fades.crossTimeMs = ms;
        ASSERT_EQ(list.SetFades(index, fades), 1);
    }
    void Clean()
    {
        for (int i = 0; i < list.Count(); ++i)
            list.NodeAt(i)->dirty = 0;
    }
    std::string Dirty()
    {
        std::string marks;
        for (int i = 0; i < list.Count(); ++i)
            marks += list.NodeAt(i)->dirty ? 'x' : '.';
        return marks;
    }
    std::string Order()
    {
        std::string order;
        for (int i = 0; i < list.Count(); ++i)
            order += list.NodeAt(i)->sourcePath.substr(8, 1);
        return order;
    }
    CdTrackList list;
};

TEST_F(TrackListTest, TotalLengthAddsLaterPreGapsAndSubtractsOverlaps)
{
    Add(3);
    list.SetPreGap(0, 2000); // the first track's pause does not count
    list.SetPreGap(1, 2000);
    CrossFade(2, 3000); // sets its pre-gap to 0
    EXPECT_EQ(list.NodeAt(2)->preGapMs, 0);
    EXPECT_EQ(list.TotalLength(), 60000 * 3 + 2000 + (0 - 3000));
    EXPECT_EQ(list.CountCrossFaded(), 1);
}

TEST_F(TrackListTest, SourcesNeedingDecodingHaveNoDecodedPathYet)
{
    ASSERT_EQ(list.InsertFile(0, "/a.mp3", 1000, CdSourceKind::Mp3, true), 1);
    ASSERT_EQ(list.InsertFile(1, "/b.wav", 1000, CdSourceKind::PcmWave, false), 1);
    ASSERT_EQ(list.InsertFile(3, "/c.wav", 1000, CdSourceKind::PcmWave, true), 0);
    EXPECT_EQ(list.NodeAt(0)->decodeState, 1);
    EXPECT_EQ(list.NodeAt(0)->currentPath, "");
    EXPECT_EQ(list.NodeAt(1)->decodeState, 0);
    EXPECT_EQ(list.NodeAt(1)->currentPath, "/b.wav");
    EXPECT_EQ(list.NodeAt(1)->convertState, 1);
    EXPECT_EQ(list.NodeAt(1)->preGapMs, 2000);
}

TEST_F(TrackListTest, FirstTrackIsNeverCrossFadedAndRefusesFades)
{
    Add(2);
    CdFadeSettings fades;
    fades.crossTimeMs = 5000;
    EXPECT_EQ(list.SetFades(0, fades), 0);
    list.NodeAt(0)->fades.crossTimeMs = 5000; // as a read file may leave it
    EXPECT_FALSE(list.IsCrossFaded(list.NodeAt(0)));
    EXPECT_EQ(list.TotalLength(), 120000 + 2000);
    EXPECT_EQ(list.ClearCrossFade(0), 0);
}

TEST_F(TrackListTest, UnchangedFadesChangeNothingAndChangedOnesMarkTheJoint)
{
    Add(4);
    CrossFade(2, 2000);
    CrossFade(3, 2000);
    Clean();
    CdFadeSettings same;
    list.GetFades(2, &same);
    EXPECT_EQ(list.SetFades(2, same), 1);
    EXPECT_EQ(Dirty(), "....");
    CdFadeSettings longer = same;
    longer.fadeInTimeMs = 4000;
    EXPECT_EQ(list.SetFades(2, longer), 1);
    EXPECT_EQ(Dirty(), ".xx.");
    Clean();
    longer.crossTimeMs = 2500; // a new overlap shifts every following joint
    EXPECT_EQ(list.SetFades(2, longer), 1);
    EXPECT_EQ(Dirty(), ".xxx");
}

TEST_F(TrackListTest, MovingToTheFirstPlaceDropsTheOverlapAndGivesTheDefaultPause)
{
    Add(3);
    CrossFade(2, 3000);
    EXPECT_EQ(list.MoveTo(2, 0), 1);
    EXPECT_EQ(Order(), "201");
    EXPECT_EQ(list.NodeAt(0)->fades.crossTimeMs, 0);
    EXPECT_EQ(list.NodeAt(0)->preGapMs, 2000);
    EXPECT_EQ(list.MoveTo(0, 1), 0); // onto its own place
    EXPECT_EQ(list.MoveTo(0, 0), 0);
    EXPECT_EQ(list.MoveTo(0, 3), 1);
    EXPECT_EQ(Order(), "012");
}

TEST_F(TrackListTest, MoveByOneSwapsNeighboursAndRefusesTheEnds)
{
    Add(3);
    EXPECT_EQ(list.MoveByOne(0, true), 0);
    EXPECT_EQ(list.MoveByOne(2, false), 0);
    EXPECT_EQ(list.MoveByOne(1, true), 1);
    EXPECT_EQ(Order(), "102");
    EXPECT_EQ(list.MoveByOne(1, false), 1);
    EXPECT_EQ(Order(), "120");
}

TEST_F(TrackListTest, RemovingACrossFadedTrackMarksItsNeighbours)
{
    Add(4);
    CrossFade(2, 1000);
    CrossFade(3, 1000);
    Clean();
    EXPECT_EQ(list.Remove(2), 1);
    EXPECT_EQ(Order(), "013");
    EXPECT_EQ(Dirty(), "..x");
    EXPECT_EQ(list.Remove(5), 0);
}

TEST_F(TrackListTest, TextsAreBoundedAndIndexesPastTheEndAnswerAsDocumented)
{
    Add(1);
    EXPECT_EQ(list.SetTitle(0, std::string(300, 'a')), 1);
    EXPECT_EQ(list.NodeAt(0)->title.size(), 254u);
    EXPECT_EQ(list.SetTitle(1, "x"), 1); // one past the end: accepted, nothing changes
    EXPECT_EQ(list.SetTitle(2, "x"), 0);
    list.SetAlbumTitle(std::string(150, 'b'));
    EXPECT_EQ(list.GetAlbumTitle().size(), 99u);
    list.SetEanCode("12345678901234567");
    EXPECT_EQ(list.GetEanCode(), "1234567890123");
    list.SetIsrc(0, "JPABC2600001XYZ");
    std::string isrc;
    list.GetIsrc(0, &isrc);
    EXPECT_EQ(isrc, "JPABC2600001");
    std::string title, artist;
    EXPECT_EQ(list.GetTitleArtist(1, &title, &artist), 0);
    EXPECT_EQ(title, "");
}

TEST_F(TrackListTest, MaximiseSwitchesEachMaximisedTracksFileAndBurnPathFollowsTheEffect)
{
    Add(2);
    CdTrackNode* node = list.NodeAt(1);
    node->maximised = 1;
    node->maximisedPath = "/work/max.wav";
    list.SetMaximise(1);
    EXPECT_EQ(node->currentPath, "/work/max.wav");
    list.SetMaximise(0);
    EXPECT_EQ(node->currentPath, node->decodedPath);
    node->effectPath = "/work/fx.wav";
    std::string path;
    int gap = 0, total = 0;
    list.applyEffect = 1;
    list.GetBurnInfo(1, &path, &gap, &total);
    EXPECT_EQ(path, "/work/fx.wav");
    list.applyEffect = 0;
    list.GetBurnInfo(1, &path, &gap, &total);
    EXPECT_EQ(path, node->decodedPath);
}

TEST(FadeSettingsTest, EqualityAllowsOnlyRoundingInTheRates)
{
    CdFadeSettings a, b;
    EXPECT_TRUE(a.IsDefault());
    b.fadeInRate = 1.0 + 1e-17;
    EXPECT_TRUE(a == b);
    b.fadeInRate = 1.0 + 1e-12;
    EXPECT_FALSE(a == b);
    b = a;
    b.fadeOutTargetRate = 1;
    EXPECT_FALSE(a == b);
}

} // namespace
