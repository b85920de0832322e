#include "EditorModelFixture.h"
#include "document/AutomationPlayer.h"
#include "editor/AutomationRecording.h"
#include "PlayerBlockProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class AutomationRecordingTest : public EditorModelFixture {
protected:
    void TearDown() override
    {
        GetAutomationPlayer().writeEnabled = 0;
        GetAutomationPlayer().SetTrack(nullptr);
        EditorModelFixture::TearDown();
    }
    std::vector<std::int64_t> Positions(int lane)
    {
        std::vector<std::int64_t> out;
        for (int i = 0; i < model.Automation().GetPointCount(lane); ++i) {
            AutomationData p;
            model.Automation().GetPoint(lane, i, &p);
            out.push_back(p.position);
        }
        return out;
    }
};

TEST_F(AutomationRecordingTest, MovesAreWrittenOnlyWhilePlayingWithWriteOn)
{
    model.transportRunning = true;
    model.playCursor = 100;
    RecordAutomationPoint(model, AUTOMATION_VOLUME, 0.5f);
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_VOLUME), 0); // write switch off
    GetAutomationPlayer().writeEnabled = 1;
    model.transportRunning = false;
    RecordAutomationPoint(model, AUTOMATION_VOLUME, 0.5f);
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_VOLUME), 0); // not playing
    model.transportRunning = true;
    RecordAutomationPoint(model, AUTOMATION_VOLUME, 0.5f);
    EXPECT_EQ(Positions(AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 100}));
    model.Automation().InsertPoint(AUTOMATION_VOLUME, 2, {1.0f, 150, 0});
    model.Automation().InsertPoint(AUTOMATION_VOLUME, 3, {1.0f, 400, 0});
    model.playCursor = 300;
    RecordAutomationPoint(model, AUTOMATION_VOLUME, 0.7f);
    // The point at 150 lay between the last write and the play cursor.
    EXPECT_EQ(Positions(AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 100, 300, 400}));
    RecordAutomationPoint(model, 2, 0.7f);
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_PAN), 0);
}

TEST_F(AutomationRecordingTest, APointRecordedIntoThePlayedTrackWaitsForThePlayersBlock)
{
    GetAutomationPlayer().writeEnabled = 1;
    model.transportRunning = true;
    model.playCursor = 100;
    // A track the player does not play is written at once: the probe tells the two apart.
    EXPECT_TRUE(EditLandsDuringAPlayerBlock(model.Automation(),
                                            [&] { RecordAutomationPoint(model, AUTOMATION_VOLUME, 0.5f); }));
    GetAutomationPlayer().SetTrack(&model.Automation());
    model.playCursor = 200;
    EXPECT_FALSE(EditLandsDuringAPlayerBlock(model.Automation(),
                                             [&] { RecordAutomationPoint(model, AUTOMATION_VOLUME, 0.6f); }));
    EXPECT_EQ(Positions(AUTOMATION_VOLUME), (std::vector<std::int64_t>{0, 100, 200}));
}

TEST_F(AutomationRecordingTest, TheWorkerNeverSeesAHalfEditedLane)
{
    // The player's block processing and the recorder run at once; the
    // sanitizers and the lane invariants catch an unguarded edit.
    GetAutomationPlayer().writeEnabled = 1;
    GetAutomationPlayer().SetTrack(&model.Automation());
    GetAutomationPlayer().BeginPlayback(0, AutomationPlayer::kNoWrap);
    model.transportRunning = true;
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        float left[64], right[64];
        while (!stop) {
            std::fill(left, left + 64, 0.25f);
            std::fill(right, right + 64, 0.25f);
            GetAutomationPlayer().ProcessBlock(left, right, 64);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        model.playCursor = i * 10;
        RecordAutomationPoint(model, i % 2, 0.5f + 0.0001f * i);
    }
    stop = true;
    worker.join();
    EXPECT_GT(model.Automation().GetPointCount(AUTOMATION_VOLUME), 900);
}

} // namespace
