// The property sheets' tab control: the band round the tabs takes the sheet's
// colour, the tabs' outlines stay, and without a theme the label cells take
// the tab colour.
#include "ControlHostTest.h"
#include "SkinBitmaps.h"

#include "shellui/QvtTabCtrl.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBand = RGB(204, 204, 204), kTab = RGB(230, 220, 0);

class TabCtrlTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        ASSERT_TRUE(tabs_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), host_, 300));
        tabs_.InsertItem(0, "General");
        tabs_.InsertItem(1, "Recording");
        tabs_.SetCurSel(1);
        tabs_.SetBackgroundColor(kBand);
        tabs_.SetTabColor(kTab);
        tabs_.GetItemRect(0, &first_);
        tabs_.GetItemRect(1, &second_);
    }

    CQVTTabCtrl tabs_;
    CRect first_, second_;
};

TEST_F(TabCtrlTest, ThemedFillsOnlyTheBandRoundTheTabs)
{
    ASSERT_FALSE(first_.IsRectEmpty());
    Canvas canvas(300, 200);
    tabs_.PaintOver(canvas.dc(), TRUE);
    EXPECT_EQ(canvas.At(second_.right + 10, first_.top + 2), kBand) << "right of the last tab";
    EXPECT_EQ(canvas.At(first_.left, first_.top), kBand) << "a cut corner";
    EXPECT_EQ(canvas.At(first_.left + 5, first_.top + 5), RGB(1, 2, 3)) << "inside a tab";
    EXPECT_EQ(canvas.At(second_.left - 1, second_.top), RGB(1, 2, 3)) << "the selected tab reaches two further";
    EXPECT_EQ(canvas.At(150, first_.bottom + 5), RGB(1, 2, 3)) << "below the band";
}

TEST_F(TabCtrlTest, UnthemedAlsoPaintsTheLabelCells)
{
    Canvas canvas(300, 200);
    tabs_.PaintOver(canvas.dc(), FALSE);
    EXPECT_EQ(canvas.At(first_.left + 2, first_.top + 2), kTab);
    EXPECT_EQ(canvas.At(first_.left + 1, first_.top + 3), RGB(1, 2, 3)) << "an unselected cell is inset by two";
    EXPECT_EQ(canvas.At(second_.left, second_.bottom + 1), kTab) << "the selected cell reaches two lower";
}

} // namespace
