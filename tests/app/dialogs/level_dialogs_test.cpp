// The two level forms and the Gain and Normalize dialogs worked by their
// edits: linking, clamping, the refused ranges and the last-used value.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "dialogs/GainDialogs.h"
#include "dialogs/LevelConversions.h"
#include "resource_editing_dialogs.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(LevelConversions, SixDecibelsPerDoublingBothWays)
{
    struct Case {
        double db, percent;
    } cases[] = {{0, 100}, {6, 200}, {-6, 50}, {12, 400}, {-20, 100 * std::pow(2.0, -20.0 / 6)}, {20, 100 * std::pow(2.0, 20.0 / 6)}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DecibelsToPercent(c.db), c.percent, 1e-6) << c.db;
        EXPECT_NEAR(PercentToDecibels(c.percent), c.db, 1e-9) << c.percent;
        EXPECT_NEAR(PercentToDecibels(DecibelsToPercent(c.db)), c.db, 1e-9);
    }
    // No level in dB: zero, negatives and not-a-number share one value.
    for (double p : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(PercentToDecibels(p), -2147483648.0);
    // Underflow answers 1 rather than a silent 0.
    EXPECT_EQ(DecibelsToPercent(-1e6), 1.0);
}

class LevelDialogTest : public BoxRecordingTest {};

TEST_F(LevelDialogTest, GainLinksItsEditsClampsAndReturnsThePercentOfTheClampedDecibels)
{
    double gain = 0;
    CQVTChangeGainDialog dialog(&gain, PeakScanRange{}, nullptr);
    EXPECT_EQ(gain, 100.0) << "the last-used 0 dB is written at once";
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_DB), "0.0");
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_PERCENT), "100.0");
                              // 25 dB is beyond the range: 20 dB, whose 1007.9 % is capped.
                              d.SetDlgItemText(IDC_LEVEL_DB, "25");
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_DB), "20.0");
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_PERCENT), "1000.0");
                              // 5 % is below -20 dB: the dB side stops at -20.
                              d.SetDlgItemText(IDC_LEVEL_PERCENT, "5");
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_DB), "-20.0");
                              // 1500 % is refused at OK, with the range told.
                              d.SetDlgItemText(IDC_LEVEL_PERCENT, "1500");
                              EXPECT_FALSE(PressOk(d));
                              ASSERT_EQ(boxes.size(), 1u);
                              EXPECT_NE(boxes[0].find("1000"), std::string::npos);
                              d.SetDlgItemText(IDC_LEVEL_PERCENT, "5");
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    // Derived from -20 dB, not the 5 % typed.
    EXPECT_NEAR(gain, 100 * std::pow(2.0, -20.0 / 6), 1e-9);

    // Reopened: the last OK's value; a Cancel leaves it.
    CQVTChangeGainDialog again(&gain, PeakScanRange{}, nullptr);
    EXPECT_EQ(RunScripted(again,
                          [](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_DB), "-20.0");
                              d.SetDlgItemText(IDC_LEVEL_DB, "6");
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_PERCENT), "200.0");
                          }),
              IDCANCEL);
    double third = 0;
    CQVTChangeGainDialog reopened(&third, PeakScanRange{}, nullptr);
    EXPECT_NEAR(third, 100 * std::pow(2.0, -20.0 / 6), 1e-9);
    EXPECT_EQ(RunScripted(reopened,
                          [](CDialog& d) {
                              d.SetDlgItemText(IDC_LEVEL_DB, "6");
                              PressOk(d);
                          }),
              IDOK);
    EXPECT_DOUBLE_EQ(third, 200.0);
}

TEST_F(LevelDialogTest, NormalizeStaysAtOrBelowFullScaleAndRefusesNothing)
{
    double target = 0;
    CQVTNormalizeDialog dialog(nullptr, &target);
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              // A positive dB value shows at most 100 %.
                              d.SetDlgItemText(IDC_LEVEL_DB, "3");
                              EXPECT_EQ(DialogText(d, IDC_LEVEL_PERCENT), "100.0");
                              d.SetDlgItemText(IDC_LEVEL_PERCENT, "0");
                              EXPECT_FALSE(PressOk(d)) << "0 % is refused";
                              ASSERT_EQ(boxes.size(), 1u);
                              EXPECT_NE(boxes[0].find("100"), std::string::npos);
                              d.SetDlgItemText(IDC_LEVEL_DB, "-0.1");
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_NEAR(target, 100 * std::pow(2.0, -0.1 / 6), 1e-4);
}

} // namespace
