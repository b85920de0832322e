#include "EditorModelFixture.h"
#include "editor/SelectionCommands.h"
#include "editor/TransportPlan.h"

#include <gtest/gtest.h>

namespace {

class TransportPlanTest : public EditorModelFixture {};

TEST_F(TransportPlanTest, PlayRangeFollowsSelectionPlayRangeAndCursor)
{
    Open(model, 1, 1000);
    struct Case {
        const char* name;
        std::int64_t s, e, rs, re, cursor;
        int channel;
        PlaySettings settings;
        std::int64_t start, end;
        int passes;
        std::uint32_t levels;
    };
    const Case cases[] = {
        {"cursor to the end", -1, -1, -1, -1, 300, SELECT_BOTH, {}, 300, kPlayToEnd, 1, kLevelsBoth},
        {"selection loops", 100, 200, -1, -1, 150, SELECT_LEFT, {}, 100, 200, 0, kLevelsLeftOnly},
        {"selection once", 100, 200, -1, -1, 150, SELECT_RIGHT, {false, true}, 100, 200, 1, kLevelsRightOnly},
        {"cursor inside the play range", -1, -1, 400, 600, 500, SELECT_BOTH, {}, 500, 600, 1, kLevelsBoth},
        {"cursor outside the play range", -1, -1, 400, 600, 700, SELECT_BOTH, {}, 400, 600, 1, kLevelsBoth},
    };
    for (const Case& c : cases) {
        model.SetSelection(c.s, c.e, c.channel);
        model.SetPlayRange(c.rs, c.re);
        model.SetCursorFrame(c.cursor);
        const PlayPlan plan = PlanPlayback(model, c.settings, false, false);
        ASSERT_TRUE(plan.play) << c.name;
        EXPECT_FALSE(plan.fromCursor) << c.name;
        EXPECT_EQ(plan.start, c.start) << c.name;
        EXPECT_EQ(plan.end, c.end) << c.name;
        EXPECT_EQ(plan.transportStart, c.start) << c.name;
        EXPECT_EQ(plan.passCount, c.passes) << c.name;
        EXPECT_EQ(plan.levels, c.levels) << c.name;
    }
    model.SetSelection(-1, -1, SELECT_BOTH);
    model.SetPlayRange(-1, -1);
    model.SetCursorFrame(1000);
    EXPECT_FALSE(PlanPlayback(model, {}, false, false).play); // nothing ahead
    EXPECT_TRUE(PlanPlayback(model, {}, false, true).play);   // a reverse jog may start there
}

TEST_F(TransportPlanTest, FromTheCursorThePlaybackDocumentIsTheRotatedSelection)
{
    Open(model, 2, 1000);
    model.SetSelection(100, 400, SELECT_BOTH);
    model.SetCursorFrame(250);
    const PlayPlan plan = PlanPlayback(model, {true, false}, false, false);
    ASSERT_TRUE(plan.play);
    EXPECT_TRUE(plan.fromCursor);
    EXPECT_EQ(plan.start, 0);
    EXPECT_EQ(plan.end, 300);
    EXPECT_EQ(plan.transportStart, 250);
    const Channels rotated = Render(model.PlaybackDocument());
    const Channels source = SourceSamples(2, 1000);
    for (int c = 0; c < 2; ++c) {
        std::vector<std::int32_t> expected(source[c].begin() + 250, source[c].begin() + 400);
        expected.insert(expected.end(), source[c].begin() + 100, source[c].begin() + 250);
        EXPECT_EQ(rotated[c], expected);
    }
    // The polled source position maps back into the selection.
    model.transportStart = plan.transportStart;
    EXPECT_EQ(PlayCursorFor(model, 100, -1, false, false), 350);
    EXPECT_EQ(PlayCursorFor(model, 200, -1, false, false), 150); // past the end: from the start
    EXPECT_EQ(PlayCursorFor(model, 0, -1, false, true), 100);

    // With the cursor at the selection start the rotation is the selection.
    model.SetCursorFrame(100);
    ASSERT_TRUE(BuildPlaybackDocument(model, true));
    EXPECT_EQ(Render(model.PlaybackDocument())[0],
              std::vector<std::int32_t>(source[0].begin() + 100, source[0].begin() + 400));
}

TEST_F(TransportPlanTest, PlayCursorAndScrubWindow)
{
    Open(model, 3, 1000);
    model.transportStart = 40;
    EXPECT_EQ(PlayCursorFor(model, 60, -1, false, false), 100);
    model.SetSelection(200, 300, SELECT_BOTH);
    EXPECT_EQ(PlayCursorFor(model, 10, 200, false, false), 210); // the running range's start
    EXPECT_EQ(PlayCursorFor(model, 10, 200, true, false), 50);   // recording counts from the start
    EXPECT_EQ(ScrubWindowFrames(44100, 500), 22050);
    EXPECT_EQ(ScrubWindowFrames(44100, 2000), 88200);
}

TEST_F(TransportPlanTest, SelectionCommands)
{
    Open(model, 4, 100, 1);
    ApplySelectRange(model, 30, 10, 1091);
    std::int64_t s = 0, e = 0;
    int channel = 0;
    model.GetSelection(&s, &e, &channel);
    EXPECT_EQ(s, 10);
    EXPECT_EQ(e, 30);
    EXPECT_EQ(channel, SELECT_BOTH); // a mono document ignores the buttons
    model.transportRunning = true;
    EXPECT_FALSE(UnselectIfIdle(model));
    EXPECT_TRUE(model.HasSelection());
    model.transportRunning = false;
    EXPECT_TRUE(UnselectIfIdle(model));
    EXPECT_FALSE(model.HasSelection());
}

TEST_F(TransportPlanTest, ZeroCrossingsMoveThePlayRangeWithoutASelection)
{
    // 1, -1 at frames 0/1 ... a crossing between every pair of frames but
    // a run of positive values from 10 to 29.
    std::vector<std::int32_t> samples;
    for (int i = 0; i < 40; ++i)
        samples.push_back(i >= 10 && i < 30 ? 5 : (i % 2 ? -3 : 3));
    const std::string path = dir.file("zc.wav");
    ASSERT_TRUE(WriteEngineWave(path, 1, 44100, 16, samples));
    model.Document().Reset(path.c_str(), 44100, 16, 1);
    ASSERT_TRUE(model.Document().AppendFileRange(path.c_str(), 40, 44100, 0, 40, 16, 0, true, nullptr));
    model.SetPlayRange(15, 25);
    ASSERT_TRUE(AdjustToZeroCrossings(model, true));
    std::int64_t rs = 0, re = 0;
    model.GetPlayRange(&rs, &re);
    EXPECT_LE(rs, 10);
    EXPECT_GE(re, 30);
    EXPECT_FALSE(model.HasSelection());
}

} // namespace
