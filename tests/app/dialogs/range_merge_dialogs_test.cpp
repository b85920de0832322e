// Select Range and Merge worked by their controls: typed positions select
// exactly, the range's limits, marker jumps; merge levels from typed
// percentages, the linked channels and the loudest level.
#include "ScriptedDialog.h"
#include "dialogs/MergePasteDialog.h"
#include "dialogs/SetRangeDialog.h"
#include "document/EditClipboard.h"
#include "document/WaveDocument.h"
#include "playback/LevelCurves.h"
#include "playback/LevelMatrix.h"
#include "resource_editing_dialogs.h"

namespace {

class RangeDialogTest : public ::testing::Test {
protected:
    RangeDialogTest() : document(nullptr, 441000, 44100, 16, 2) {}
    WaveDocument document;
    MarkInfoAry markers;
};

TEST_F(RangeDialogTest, TypedPositionsSelectExactlyWithinTheDocument)
{
    struct Case {
        const char* start;
        const char* end;
        std::int64_t wantStart, wantEnd;
    } cases[] = {
        {"1000", "5000", 1000, 5000},
        {"5000", "1000", 1000, 5000},          // swapped
        {"300", "300", -1, -1},                // empty
        {"1000", "999999999", 1000, 441000},   // cut to the length
        {"500000", "999999", -1, -1},          // nothing left inside
        {"-250", "2000", 0, 2000},             // a negative start is the document's start
    };
    for (const Case& c : cases) {
        std::int64_t start = 10, end = 20;
        CQVTWaveSetRangeDialog dialog(nullptr, &start, &end, markers, 0, &document, true, 1);
        EXPECT_EQ(RunScripted(dialog,
                              [&](CDialog& d) {
                                  EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SETRANGE_LEFT));
                                  d.SetDlgItemText(IDC_SETRANGE_START_SAMPLES, c.start);
                                  d.SetDlgItemText(IDC_SETRANGE_END_SAMPLES, c.end);
                                  EXPECT_TRUE(PressOk(d));
                              }),
                  IDOK);
        EXPECT_EQ(start, c.wantStart) << c.start << " " << c.end;
        EXPECT_EQ(end, c.wantEnd) << c.start << " " << c.end;
        EXPECT_EQ(dialog.ChannelResult(), IDC_SETRANGE_LEFT);
    }
}

TEST_F(RangeDialogTest, TimesAndSamplesFollowEachOtherAndMarkersAreReached)
{
    markers.Add(22050, "a", 0, 0, "", "", nullptr);
    markers.Add(88200, "b", 0, 0, "", "", nullptr);
    std::int64_t start = 66150, end = -1;
    CQVTWaveSetRangeDialog dialog(nullptr, &start, &end, markers, 30000, &document, true, 0);
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_START_SEC), "1");
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_START_MS), "500");
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_END_SAMPLES), "0");
                              d.SetDlgItemText(IDC_SETRANGE_END_SEC, "75");
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_END_SEC), "59");
                              d.SetDlgItemText(IDC_SETRANGE_END_MIN, "0");
                              d.SetDlgItemText(IDC_SETRANGE_END_SEC, "3");
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_END_SAMPLES), "132300");
                              // Previous from the cursor, then next from the marker reached.
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETRANGE_START_PREV, BN_CLICKED), 0);
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_START_SAMPLES), "22050");
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_START_MS), "500");
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETRANGE_END_NEXT, BN_CLICKED), 0);
                              EXPECT_EQ(DialogText(d, IDC_SETRANGE_END_SAMPLES), "88200");
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(start, 22050);
    EXPECT_EQ(end, 88200);
}

TEST(MergeLevels, APercentageGivesTheFirstFaderPositionThatReachesIt)
{
    EXPECT_EQ(FaderPositionForPercent(100.0), 204);
    EXPECT_EQ(FaderPositionForPercent(0.0), 0);
    EXPECT_EQ(FaderPositionForPercent(FaderPositionToGain(255) * 100.0), 255);
    // Beyond the loudest position: the loudest, not unity.
    EXPECT_EQ(FaderPositionForPercent(250.0), 255);
    // Just above a position's gain: the next position.
    EXPECT_EQ(FaderPositionForPercent(FaderPositionToGain(230) * 100.0 + 0.2), 231);
}

TEST(MergeDialog, LevelsFollowTheEditsAndTheLinkKeepsTheirDistance)
{
    WaveDocument document(nullptr, 44100, 44100, 16, 2);
    EditClipboard clip;
    SetMergePasteLevels(204, 180);
    int left = 0, right = 0;
    CQVTMergePasteDialog dialog(nullptr, &left, &right, 1000, &document, clip, 3);
    EXPECT_EQ(left, 204);
    EXPECT_EQ(right, 180);
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              d.SetDlgItemText(IDC_MERGE_LEFT, "50");
                              const int half = FaderPositionForPercent(50);
                              EXPECT_EQ(dialog.Level(0), half);
                              EXPECT_EQ(d.SendDlgItemMessage(IDC_MERGE_LEFT_BAR, TBM_GETPOS), 255 - half);
                              EXPECT_EQ(dialog.Level(1), 180) << "unlinked";
                              d.SetDlgItemText(IDC_MERGE_LEFT, "100");
                              EXPECT_EQ(d.SendDlgItemMessage(IDC_MERGE_LEFT_BAR, TBM_GETPOS), 51);
                              d.CheckDlgButton(IDC_MERGE_LINK, BST_CHECKED);
                              // 214 on the left: the right keeps its distance of -24.
                              char text[16];
                              std::snprintf(text, sizeof text, "%.1f", FaderPositionToGain(214) * 100.0);
                              d.SetDlgItemText(IDC_MERGE_LEFT, text);
                              EXPECT_EQ(dialog.Level(0), 214);
                              EXPECT_EQ(dialog.Level(1), 190);
                              // More than the loudest: the loudest.
                              d.SetDlgItemText(IDC_MERGE_LEFT, "300");
                              EXPECT_EQ(dialog.Level(0), 255);
                              EXPECT_EQ(dialog.Level(1), 231);
                              PressOk(d);
                          }),
              IDOK);
    EXPECT_EQ(left, 255);
    EXPECT_EQ(right, 231);
}

} // namespace
