// The program's scroll bar on a real control: 64-bit values shown shifted,
// and a drag of the thumb read back at full size by the owner.
#include "shellui/ScrollBar64.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads its bars the way the wave panes do, while handling their messages.
class Owner : public CWnd {
public:
    CScrollBar64* other = nullptr;
    std::vector<LONGLONG> tracks;      // the dragged bar's track position at each thumb message
    std::vector<LONGLONG> otherTracks; // the other bar's, asked at the same time

protected:
    afx_msg void OnHScroll(UINT code, UINT, CScrollBar* bar)
    {
        auto* bar64 = dynamic_cast<CScrollBar64*>(bar);
        ASSERT_NE(bar64, nullptr);
        if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION)
            return;
        SCROLLINFO64 info;
        EXPECT_TRUE(bar64->GetScrollInfo64(&info, SIF_TRACKPOS));
        tracks.push_back(info.nTrackPos);
        if (other) {
            EXPECT_TRUE(other->GetScrollInfo64(&info, SIF_TRACKPOS));
            otherTracks.push_back(info.nTrackPos);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

class ScrollBar64Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 240, nullptr, nullptr));
        // 200 long, 20 thick: without a page the thumb is 20 long and travels 140 pixels.
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 200, 20), &owner, 100));
    }
    void TearDown() override { owner.DestroyWindow(); }

    static int SetRange(CScrollBar64& target, LONGLONG minimum, LONGLONG maximum, LONGLONG pos)
    {
        SCROLLINFO64 info;
        info.fMask = SIF_RANGE | SIF_POS;
        info.nMin = minimum;
        info.nMax = maximum;
        info.nPos = pos;
        return target.SetScrollInfo64(&info, TRUE);
    }

    // Grabs the thumb at position 0 ten pixels in and moves it to the middle of its travel.
    void DragToTheMiddle()
    {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 10));
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 10));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
    }

    Owner owner;
    CScrollBar64 bar;
};

TEST_F(ScrollBar64Test, TheControlRunsOnShiftedValuesAndADragComesBackAtFullSize)
{
    const struct {
        LONGLONG maximum;
        int shift;
        int controlMax;
        LONGLONG middle; // the track position half way
    } cases[] = {
        {1LL << 40, 10, 1 << 30, 1LL << 39},
        {1LL << 33, 3, 1 << 30, 1LL << 32},
        {0x7FFFFFFF, 0, 0x7FFFFFFF, 1LL << 30},
    };
    for (const auto& c : cases) {
        owner.tracks.clear();
        // A position past the end is clamped; the answer is the control's.
        EXPECT_EQ(SetRange(bar, 0, c.maximum, c.maximum * 2), c.controlMax);
        EXPECT_EQ(bar.GetShift(), c.shift);
        SCROLLINFO control{};
        ASSERT_TRUE(bar.GetScrollInfo(&control, SIF_RANGE | SIF_POS));
        EXPECT_EQ(control.nMax, c.controlMax);
        EXPECT_EQ(control.nPos, c.controlMax);

        SetRange(bar, 0, c.maximum, 0);
        DragToTheMiddle();
        // Track and release, each read back shifted up: steps of 2^shift.
        EXPECT_EQ(owner.tracks, (std::vector<LONGLONG>{c.middle, c.middle})) << "shift " << c.shift;
        SCROLLINFO64 info;
        EXPECT_TRUE(bar.GetScrollInfo64(&info, SIF_TRACKPOS | SIF_POS | SIF_RANGE));
        EXPECT_EQ(info.nTrackPos, c.middle); // kept after the drag
        EXPECT_EQ(info.nPos, 0);             // the owner did not move the bar
        EXPECT_EQ(info.nMax, c.maximum);
    }
}

TEST_F(ScrollBar64Test, ANegativeRangeShowsAsIsAndClampsAtBothEnds)
{
    EXPECT_EQ(SetRange(bar, -300, 300, 500), 300);
    EXPECT_EQ(SetRange(bar, -300, 300, -500), -300);
    EXPECT_EQ(bar.GetShift(), 0);
    EXPECT_EQ(bar.GetScrollPos(), -300);
}

TEST_F(ScrollBar64Test, ADragOfOneBarLeavesTheOtherBarsTrackPosition)
{
    CScrollBar64 vertical;
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(220, 0, 240, 200), &owner, 200));
    SCROLLINFO64 info;
    info.fMask = SIF_RANGE | SIF_TRACKPOS;
    info.nMax = 1LL << 40;
    info.nTrackPos = 777;
    vertical.SetScrollInfo64(&info, TRUE);
    owner.other = &vertical;

    SetRange(bar, 0, 1LL << 40, 0);
    DragToTheMiddle();
    EXPECT_EQ(owner.tracks.size(), 2u);
    EXPECT_EQ(owner.otherTracks, (std::vector<LONGLONG>{777, 777}));
    owner.other = nullptr;
}

} // namespace
