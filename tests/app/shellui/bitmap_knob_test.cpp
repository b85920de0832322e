// The rotary knob: its angle law, where it draws its indicator, what the
// parent hears from drags, spring-back and the right button, and the
// keyboard knob's accelerating steps and focus chain.
#include "ControlHostTest.h"
#include "SkinBitmaps.h"

#include "shellui/BitmapKnob.h"
#include "winui/WinKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr UINT kId = 55;
constexpr COLORREF kFace = RGB(90, 90, 90), kDot = RGB(255, 255, 0);
using Note = ControlHost::Note;

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

class KnobTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        MakeStrip(face_, 41, 41, {kFace});
    }
    void Make(CQVTBitmapTumami& knob, int minimum, int maximum, int angleMinimum, int angleMaximum, BOOL fixedPoint,
              UINT id = kId)
    {
        CQVTBitmapTumami::Look look;
        look.dotColour = kDot;
        look.dotRadius = 2;
        look.indicatorRadius = 10;
        ASSERT_TRUE(knob.Create(CRect(0, 0, 41, 41), host_, &face_, minimum, maximum, 10, id, CRect(), angleMinimum,
                                angleMaximum, fixedPoint, look));
        host_->notes.clear();
    }

    CQVTBitmap face_;
};

TEST_F(KnobTest, FixedPointKnobPutsTheMiddleStraightUpPlusTen)
{
    CQVTBitmapTumami knob;
    Make(knob, 65536, 13107200, 50, 330, TRUE);
    EXPECT_EQ(knob.GetPos(), -1);
    knob.SetPos(65536, 0);
    EXPECT_DOUBLE_EQ(knob.GetAngle(), 50.0);
    knob.SetPos(6586368, 0); // 100.5
    EXPECT_DOUBLE_EQ(knob.GetAngle(), 190.0);
    EXPECT_EQ(knob.ValueText(), "100.5");
    // 190 degrees: a little right of straight up.
    EXPECT_EQ(knob.IndicatorCentre(), CPoint(22, 10));
    Canvas canvas(41, 41);
    knob.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(22, 10), kDot);
    EXPECT_EQ(canvas.At(20, 30), kFace);
    EXPECT_TRUE(host_->notes.empty());
}

TEST_F(KnobTest, DraggingFollowsThePointerAndStopsAtTheGap)
{
    CQVTBitmapTumami knob;
    Make(knob, 0, 280, 30, 310, FALSE);
    knob.SetPos(0, 0);
    knob.SendMessage(WM_LBUTTONDOWN, 0, At(5, 30));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_KNOB_PRESS, kId, 0}})) << "a press does not move the knob";
    host_->notes.clear();
    knob.SendMessage(WM_MOUSEMOVE, 0, At(30, 35)); // right of the bottom, from the minimum
    EXPECT_EQ(knob.GetPos(), 0) << "not pulled across the gap";
    knob.SendMessage(WM_MOUSEMOVE, 0, At(20, 0));
    EXPECT_DOUBLE_EQ(knob.GetAngle(), 180.0);
    EXPECT_EQ(knob.GetPos(), 150);
    knob.SendMessage(WM_MOUSEMOVE, 0, At(20, 20)); // the centre changes nothing
    knob.SendMessage(WM_LBUTTONUP, 0, At(20, 20));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_KNOB_POS, kId, 0},
                                               {UWM_KNOB_POS, kId, 150},
                                               {UWM_KNOB_POS, kId, 150},
                                               {UWM_KNOB_POS, kId, 150},
                                               {UWM_KNOB_RELEASE, kId, 150}}));
}

TEST_F(KnobTest, SpringBackReleaseReportsZeroTwiceWhenItMoved)
{
    CQVTBitmapTumami knob;
    Make(knob, -420, 420, 40, 320, FALSE);
    knob.SetPos(0, 0);
    knob.m_springBack = TRUE;
    knob.SendMessage(WM_LBUTTONDOWN, 0, At(20, 0));
    knob.SendMessage(WM_MOUSEMOVE, 0, At(0, 20)); // 90 degrees
    host_->notes.clear();
    knob.SendMessage(WM_LBUTTONUP, 0, At(0, 20));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_KNOB_POS, kId, 0},
                                               {UWM_KNOB_POS, kId, 0},
                                               {UWM_KNOB_RELEASE, kId, 0}}));
    host_->notes.clear();
    knob.SendMessage(WM_LBUTTONDOWN, 0, At(20, 0));
    knob.SendMessage(WM_LBUTTONUP, 0, At(20, 0));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_KNOB_PRESS, kId, 0},
                                               {UWM_KNOB_POS, kId, 0},
                                               {UWM_KNOB_RELEASE, kId, 0}}));
}

TEST_F(KnobTest, SetPosWithTheCurrentPositionAndTheRightButton)
{
    CQVTBitmapTumami knob;
    Make(knob, 0, 100, 30, 330, FALSE);
    knob.SetPos(40, 1);
    knob.SetPos(40, 1);
    knob.SetPos(500, 1);
    knob.SendMessage(WM_RBUTTONDOWN, 0, At(5, 5));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_KNOB_POS, kId, 40},
                                               {UWM_KNOB_POS, kId, 100},
                                               {UWM_KNOB_RBUTTON, kId, 0}}));
    knob.m_enabled = FALSE;
    host_->notes.clear();
    knob.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    knob.SendMessage(WM_RBUTTONDOWN, 0, At(5, 5));
    EXPECT_TRUE(host_->notes.empty());
}

// Holds Up from 0 until the position passes limit; returns the steps taken.
std::vector<int> HoldUp(CQVTBitmapTumamiKB& knob, int limit)
{
    std::vector<int> steps;
    knob.SendMessage(WM_KEYDOWN, VK_UP, 1);
    steps.push_back(knob.GetPos());
    while (knob.GetPos() < limit) {
        const int before = knob.GetPos();
        knob.SendMessage(WM_KEYDOWN, VK_UP, 0x40000001);
        steps.push_back(knob.GetPos() - before);
    }
    knob.SendMessage(WM_KEYUP, VK_UP, 0);
    return steps;
}

TEST_F(KnobTest, HeldUpOnAFixedPointKnobAccelerates)
{
    CQVTBitmapTumamiKB knob;
    Make(knob, 0, 2000 * 65536, 50, 330, TRUE);
    knob.SetPos(0, 0);
    const std::vector<int> steps = HoldUp(knob, 1100 * 65536);
    EXPECT_EQ(std::set<int>(steps.begin(), steps.end()), (std::set<int>{6553, 72089, 727449, 7281049}));
    // Distances count from where the repeat began, after the first press.
    int travelled = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        const int expected = travelled > 1000 * 65536  ? 7281049
                             : travelled > 100 * 65536 ? 727449
                             : travelled > 5 * 65536   ? 72089
                                                       : 6553;
        ASSERT_EQ(steps[i], expected) << "after " << travelled / 65536.0;
        travelled += steps[i];
    }
}

TEST_F(KnobTest, HeldUpOnAnIntegerKnobSteps1Then11Then111)
{
    CQVTBitmapTumamiKB knob;
    Make(knob, 0, 5000, 50, 330, FALSE);
    knob.SetPos(0, 0);
    const std::vector<int> steps = HoldUp(knob, 1200);
    EXPECT_EQ(std::set<int>(steps.begin(), steps.end()), (std::set<int>{1, 11, 111}));
    int travelled = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_EQ(steps[i], travelled > 1000 ? 111 : travelled > 50 ? 11 : 1) << "after " << travelled;
        travelled += steps[i];
    }
    const int held = knob.GetPos();
    knob.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(knob.GetPos(), held - 1) << "a fresh key-down after the release steps by one again";
}

TEST_F(KnobTest, TabMovesAlongTheChainAndStaysWithoutALink)
{
    CQVTBitmapTumamiKB first, second;
    Make(first, 0, 100, 50, 330, FALSE, kId);
    Make(second, 0, 100, 50, 330, FALSE, kId + 1);
    first.SetNextControl(&second);
    first.SetFocus();
    first.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &second);
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    second.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    winui::ClearSimulatedKeyStates();
    EXPECT_EQ(CWnd::GetFocus(), &first) << "the chain links back";
    second.SetFocus();
    second.SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(CWnd::GetFocus(), &second) << "no next control keeps the focus";
    second.SendMessage(WM_KEYUP, VK_ESCAPE, 1);
    EXPECT_EQ(CWnd::GetFocus(), host_);
}

} // namespace
