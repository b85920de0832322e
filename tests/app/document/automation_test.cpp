#include "AutomationStreamBytes.h"
#include "DocumentFixture.h"
#include "document/AutomationPlayer.h"
#include "document/WaveUndo.h"

#include "VxWaveCore/FaderPan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

AutomationData Point(float value, std::int64_t position, int selected = 0) { return {value, position, selected}; }

void Put(CAutomationTrack& track, int lane, float value, std::int64_t position)
{
    int index = 0;
    track.FindPoint(lane, &index, position);
    track.PutPoint(lane, index, Point(value, position));
}

std::vector<std::int64_t> Positions(const CAutomationTrack& track, int lane)
{
    std::vector<std::int64_t> out;
    for (int i = 0; i < track.GetPointCount(lane); ++i) {
        AutomationData p;
        track.GetPoint(lane, i, &p);
        out.push_back(p.position);
    }
    return out;
}

float ValueOf(const CAutomationTrack& track, int lane, int index)
{
    AutomationData p;
    track.GetPoint(lane, index, &p);
    return p.value;
}

TEST(AutomationTrack, PutKeepsOrderAndReplacesSamePosition)
{
    CAutomationTrack track;
    for (std::int64_t pos : {500, 100, 300, 0, 300})
        Put(track, AUTOMATION_VOLUME, static_cast<float>(pos) / 1000.0f, pos);
    EXPECT_EQ(Positions(track, AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 100, 300, 500}));
    int index = -1;
    EXPECT_EQ(track.FindPoint(AUTOMATION_VOLUME, &index, 299), 100);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(track.FindPoint(AUTOMATION_VOLUME, &index, 300), 300);
    EXPECT_EQ(track.FindPoint(AUTOMATION_VOLUME, &index, 9000), 500);
    EXPECT_EQ(track.FindPoint(AUTOMATION_PAN, &index, 10), 0);
    EXPECT_EQ(index, 0);
    AutomationData p;
    EXPECT_EQ(track.GetPoint(AUTOMATION_PAN, 0, &p), 0);
    EXPECT_EQ(track.GetPoint(AUTOMATION_VOLUME, 99, &p), 1);
    EXPECT_EQ(p.position, 500);
}

TEST(AutomationCursor, InterpolatesLinearlyAndHoldsSinglePoints)
{
    CAutomationTrack track;
    Put(track, AUTOMATION_VOLUME, 0.0f, 100);
    Put(track, AUTOMATION_VOLUME, 2.0f, 300);
    Put(track, AUTOMATION_PAN, 0.25f, 50);
    AutomationCursor volume;
    volume.Init(AUTOMATION_VOLUME, &track);
    volume.Seek(0);
    EXPECT_FLOAT_EQ(volume.ValueAt(0), -1.0f); // the line through the first two points, continued
    EXPECT_FLOAT_EQ(volume.ValueAt(100), 0.0f);
    EXPECT_FLOAT_EQ(volume.ValueAt(150), 0.5f);
    EXPECT_FLOAT_EQ(volume.ValueAt(300), 2.0f);
    EXPECT_FLOAT_EQ(volume.ValueAt(100000), 2.0f);
    AutomationCursor pan;
    pan.Init(AUTOMATION_PAN, &track);
    for (std::int64_t f : {0, 50, 1000})
        EXPECT_FLOAT_EQ(pan.ValueAt(f), 0.25f);
    CAutomationTrack empty;
    AutomationCursor none;
    none.Init(AUTOMATION_VOLUME, &empty);
    EXPECT_EQ(none.ValueAt(10), kNoAutomationValue);
}

TEST(AutomationCursor, NothingPlayingGivesNoValue)
{
    CAutomationTrack track;
    Put(track, AUTOMATION_VOLUME, 0.5f, 0);
    AutomationCursor cursor;
    cursor.Init(AUTOMATION_VOLUME, &track);
    SetAutomationBusyProbe([] { return false; });
    EXPECT_EQ(cursor.ValueAt(0), kNoAutomationValue);
    SetAutomationBusyProbe([] { return true; });
    EXPECT_FLOAT_EQ(cursor.ValueAt(0), 0.5f);
    SetAutomationBusyProbe(nullptr);
}

TEST(AutomationCursor, RemoveRangeIsClosed)
{
    CAutomationTrack track;
    for (std::int64_t pos : {0, 10, 20, 30})
        Put(track, AUTOMATION_PAN, 0.5f, pos);
    AutomationCursor cursor;
    cursor.Init(AUTOMATION_PAN, &track);
    EXPECT_EQ(cursor.RemoveRange(10, 20), 1);
    EXPECT_EQ(Positions(track, AUTOMATION_PAN), (std::vector<std::int64_t>{0, 30}));
    EXPECT_EQ(cursor.RemoveRange(31, 40), 0);
}

TEST(AutomationTrack, MoveSelectedClampsAndReplaces)
{
    CAutomationTrack track;
    Put(track, AUTOMATION_VOLUME, 1.0f, 0);
    Put(track, AUTOMATION_VOLUME, 1.5f, 100);
    Put(track, AUTOMATION_VOLUME, 0.2f, 200);
    Put(track, AUTOMATION_PAN, 0.9f, 100);
    track.SelectRange(100, 100, 3);
    track.MoveSelected(100, 0.8f, false, false);
    // The volume point moved onto 200 and replaced the point there.
    EXPECT_EQ(Positions(track, AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 200}));
    EXPECT_FLOAT_EQ(ValueOf(track, AUTOMATION_VOLUME, 1), 2.0f);
    EXPECT_FLOAT_EQ(ValueOf(track, AUTOMATION_PAN, 0), 1.0f);
    track.SetRange(200, 200, 1, false);
    track.MoveSelected(-1000, -5.0f, false, false);
    EXPECT_EQ(Positions(track, AUTOMATION_VOLUME), (std::vector<std::int64_t>{0}));
    EXPECT_FLOAT_EQ(ValueOf(track, AUTOMATION_VOLUME, 0), 0.0f);
}

TEST(AutomationTrack, LogarithmicMoveFollowsItsCurve)
{
    CAutomationTrack track;
    Put(track, AUTOMATION_VOLUME, 1.0f, 50);
    track.SelectRange(50, 50, 1);
    track.MoveSelected(0, 0.2f, false, true);
    const double expected = (std::pow(10.0, std::log10(9.0 * 1.0 / 2.0 + 1.0) + 0.1) - 1.0) / 9.0 * 2.0;
    EXPECT_NEAR(ValueOf(track, AUTOMATION_VOLUME, 0), expected, 1e-6);
}

TEST(AutomationTrack, CutCopyAndPasteThroughTheClipboard)
{
    CAutomationTrack track;
    for (std::int64_t pos : {0, 100, 200, 300})
        Put(track, AUTOMATION_VOLUME, static_cast<float>(pos) / 300.0f, pos);
    track.SelectRange(100, 200, 1);
    track.CutSelected(true);
    EXPECT_EQ(Positions(track, AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 300}));
    ASSERT_TRUE(AutomationClipboardHasPoints());
    EXPECT_EQ(GetAutomationClipboard().lanes[0][0].position, 100);
    EXPECT_EQ(GetAutomationClipboard().lanes[0][0].selected, 0);

    CAutomationTrack other;
    other.Paste(1000);
    EXPECT_EQ(Positions(other, AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 1000, 1100}));
    EXPECT_FLOAT_EQ(ValueOf(other, AUTOMATION_VOLUME, 0), 100.0f / 300.0f);
    EXPECT_EQ(other.GetPointCount(AUTOMATION_PAN), 0);

    track.SelectRange(0, 300, 1);
    track.TrimToSelection();
    EXPECT_EQ(GetAutomationClipboard().lanes[0].size(), 2u);
    track.SelectRange(300, 300, 1);
    track.CopySelected();
    ASSERT_EQ(GetAutomationClipboard().lanes[0].size(), 1u);
    EXPECT_EQ(GetAutomationClipboard().lanes[0][0].position, 300);
    ClearAutomationClipboard();
    EXPECT_FALSE(AutomationClipboardHasPoints());
}

TEST(AutomationStream, FillsBothLanesFromTheLayout)
{
    AutomationStreamBytes s;
    s.Lane({{1.0f, 0, 0}, {0.5f, 44100, 1}, {2.0f, 0x123456789LL, 0}}).Lane({{0.25f, 7, 0}});
    CAutomationTrack track;
    const int before = track.GetRevision(AUTOMATION_PAN);
    track.LoadStream(s.bytes.data(), s.bytes.size());
    EXPECT_EQ(Positions(track, AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 44100, 0x123456789LL}));
    AutomationData p;
    track.GetPoint(AUTOMATION_VOLUME, 1, &p);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(p.selected, 1);
    EXPECT_EQ(Positions(track, AUTOMATION_PAN), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(track.GetRevision(AUTOMATION_PAN), before + 1);
}

TEST(AutomationStream, LanesHoldOnlyWhatWasRead)
{
    struct Case {
        const char* name;
        AutomationStreamBytes stream;
        std::size_t volume, pan;
    };
    std::vector<Case> cases;
    cases.push_back({"first lane only", AutomationStreamBytes().Lane({{1.0f, 0, 0}, {1.0f, 5, 0}}), 2, 0});
    cases.push_back({"count larger than the points",
                     AutomationStreamBytes().LaneMarker().Count(1000000).Point({1.0f, 0, 0}), 1, 0});
    cases.push_back({"points before any marker", AutomationStreamBytes().Point({1.0f, 0, 0}).Lane({}), 0, 0});
    cases.push_back({"a third lane is skipped",
                     AutomationStreamBytes().Lane({{1, 0, 0}}).Lane({{0.5f, 0, 0}}).Lane({{0.1f, 9, 0}}), 1, 1});
    cases.push_back({"truncated point", AutomationStreamBytes().Lane({{1, 0, 0}, {1, 4, 0}}), 1, 0});
    cases.back().stream.bytes.resize(cases.back().stream.bytes.size() - 3);
    for (auto& c : cases) {
        CAutomationTrack track;
        track.LoadStream(c.stream.bytes.data(), c.stream.bytes.size());
        EXPECT_EQ(static_cast<std::size_t>(track.GetPointCount(AUTOMATION_VOLUME)), c.volume) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(track.GetPointCount(AUTOMATION_PAN)), c.pan) << c.name;
    }
}

class AutomationPlayerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        player.SetTrack(nullptr);
        wpGetFaderPan()->SetFader(1.0f);
        wpGetFaderPan()->SetPan(0.5f);
    }
    AutomationPlayer player;
    CAutomationTrack track;
};

TEST_F(AutomationPlayerTest, VolumeRampScalesEveryFrame)
{
    Put(track, AUTOMATION_VOLUME, 0.0f, 0);
    Put(track, AUTOMATION_VOLUME, 2.0f, 8);
    player.SetTrack(&track);
    player.BeginPlayback(0, AutomationPlayer::kNoWrap);
    float left[8], right[8];
    std::fill(left, left + 8, 0.5f);
    std::fill(right, right + 8, -0.5f);
    player.ProcessBlock(left, right, 8);
    for (int i = 0; i < 8; ++i) {
        const float gain = 2.0f * static_cast<float>(i) / 8.0f;
        EXPECT_FLOAT_EQ(left[i], 0.5f * gain) << i;
        EXPECT_FLOAT_EQ(right[i], -0.5f * gain) << i;
    }
}

TEST_F(AutomationPlayerTest, LoopWrapsTheEnvelopeWithTheAudio)
{
    Put(track, AUTOMATION_VOLUME, 1.0f, 0);
    Put(track, AUTOMATION_VOLUME, 0.0f, 10);
    Put(track, AUTOMATION_PAN, 1.0f, 0); // full right: the left channel folds over
    player.SetTrack(&track);
    player.BeginPlayback(4, 6);
    float left[4] = {1, 1, 1, 1};
    float right[4] = {0, 0, 0, 0};
    player.ProcessBlock(left, right, 4);
    // Frames 4, 5, 4, 5: gains 0.6, 0.5, 0.6, 0.5, all sent right.
    const float gains[4] = {0.6f, 0.5f, 0.6f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(left[i], 0.0f) << i;
        EXPECT_NEAR(right[i], gains[i], 1e-6) << i;
    }
}

TEST_F(AutomationPlayerTest, DisabledPlaybackLeavesSamplesAlone)
{
    Put(track, AUTOMATION_VOLUME, 0.0f, 0);
    player.SetTrack(&track);
    player.BeginPlayback(0, AutomationPlayer::kNoWrap);
    player.playbackEnabled = 0;
    float left[2] = {0.3f, 0.3f}, right[2] = {0.1f, 0.1f};
    player.ProcessBlock(left, right, 2);
    EXPECT_FLOAT_EQ(left[1], 0.3f);
    player.playbackEnabled = 1;
    player.SetReadEnabled(false);
    player.ProcessBlock(left, right, 2); // fader untouched at unity
    EXPECT_FLOAT_EQ(left[1], 0.3f);
    EXPECT_FLOAT_EQ(right[1], 0.1f);
}

class AutomationUndoTest : public DocumentFixture {};

TEST_F(AutomationUndoTest, UndoAndRedoCarryTheTrack)
{
    const std::string path = MakeSource(1, 100, 1);
    WaveDocument doc("d.wav", 0, 44100, 16, 1);
    ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 100, 44100, 0, 100, 16, 0, true, nullptr));
    MarkInfoAry markers;
    WaveUndoStack stack;
    CAutomationTrack track;
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, &track, 0);
    Put(track, AUTOMATION_VOLUME, 0.5f, 10);
    const CAutomationTrack edited = track;
    PushUndoRecord(&stack, &doc, &markers, -1, -1, 3, nullptr, 0, &track, 0);
    Put(track, AUTOMATION_PAN, 0.1f, 20);
    const CAutomationTrack latest = track;
    std::int64_t s = -1, e = -1;
    DWORD c = 3;
    UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, &track, 0);
    EXPECT_EQ(track, edited);
    UndoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, &track, 0);
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 0);
    RedoStep(&stack, &doc, &markers, &s, &e, &c, nullptr, 0, nullptr, nullptr, &track, 1);
    EXPECT_EQ(track, latest);
}

} // namespace
