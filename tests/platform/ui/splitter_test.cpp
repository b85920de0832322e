// Splitter windows: how rows and columns share the client area, dragging a
// bar, and the scroll bars' and the wheel's messages handed on to the panes.
#include "UiTest.h"

#include "winui/afxext.h"

#include <vector>

namespace {

struct Heard {
    UINT message;
    UINT code;
    HWND from;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h)
{
    return os << "{msg " << h.message << ", code " << h.code << "}";
}

// A pane made by the splitter: it records what it hears, takes the wheel
// or leaves it to its parent, and deletes itself when its window goes.
class Pane : public CWnd {
    DECLARE_DYNCREATE(Pane)
public:
    std::vector<Heard> heard;
    bool takesWheel = true;

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        heard.push_back({WM_MOUSEWHEEL, 0, nullptr});
        return takesWheel ? TRUE : CWnd::OnMouseWheel(nFlags, zDelta, pt);
    }
    afx_msg void OnHScroll(UINT code, UINT, CScrollBar* bar) { heard.push_back({WM_HSCROLL, code, bar->m_hWnd}); }
    afx_msg void OnVScroll(UINT code, UINT, CScrollBar* bar) { heard.push_back({WM_VSCROLL, code, bar->m_hWnd}); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(Pane, CWnd)

BEGIN_MESSAGE_MAP(Pane, CWnd)
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

// Creatable, but not a window.
class NotAWindow : public CObject {
    DECLARE_DYNCREATE(NotAWindow)
};

IMPLEMENT_DYNCREATE(NotAWindow, CObject)

// The splitter's parent counts the wheel messages that come up to it.
class Host : public CWnd {
public:
    int wheels = 0;

protected:
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint)
    {
        ++wheels;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

juce::Colour SysColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return juce::Colour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Panes start 2 pixels in (the border); each bar's gap is 7 pixels.
class SplitterTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        UiTest::TearDown();
    }

    // Panes of class Pane in every place, then the splitter at 400 by 300.
    void Make(int rows, int cols, SIZE initial = {100, 100})
    {
        ASSERT_TRUE(splitter.CreateStatic(&host, rows, cols));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                ASSERT_TRUE(splitter.CreateView(r, c, RUNTIME_CLASS(Pane), initial, nullptr));
        splitter.MoveWindow(0, 0, 400, 300);
    }

    Pane* PaneAt(int row, int col) { return dynamic_cast<Pane*>(splitter.GetPane(row, col)); }

    // The window's rectangle in the splitter's client coordinates.
    CRect Placed(CWnd* wnd) const
    {
        CRect r;
        wnd->GetWindowRect(&r);
        splitter.ScreenToClient(&r);
        return r;
    }

    std::vector<int> ColumnSizes() const
    {
        std::vector<int> sizes;
        for (int c = 0; c < splitter.GetColumnCount(); ++c) {
            int cur = -1, min = -1;
            splitter.GetColumnInfo(c, cur, min);
            sizes.push_back(cur);
        }
        return sizes;
    }

    void Drag(CPoint from, CPoint to)
    {
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(from.x, from.y));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(to.x, to.y));
        splitter.SendMessage(WM_LBUTTONUP, 0, At(to.x, to.y));
    }

    Host host;
    CSplitterWnd splitter;
};

TEST_F(SplitterTest, CreatesPanesFromTheirClassAndKnowsThemByPlace)
{
    EXPECT_FALSE(splitter.CreateStatic(&host, 0, 2));
    EXPECT_FALSE(splitter.CreateStatic(&host, 2, 17));
    Make(2, 3);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 3);
    EXPECT_EQ(splitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST); // a frame's view by default
    EXPECT_FALSE(splitter.CreateStatic(&host, 1, 1)); // once only: the grid stays
    EXPECT_EQ(splitter.GetRowCount(), 2);

    Pane* pane = PaneAt(1, 2);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16 + 2);
    int row = -1, col = -1;
    EXPECT_TRUE(splitter.IsChildPane(pane, &row, &col));
    EXPECT_EQ(std::pair(row, col), std::pair(1, 2));
    EXPECT_FALSE(splitter.IsChildPane(&host, &row, &col));
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);

    // A place is filled once; what is not a window makes no pane.
    EXPECT_FALSE(splitter.CreateView(1, 2, RUNTIME_CLASS(Pane), SIZE{10, 10}, nullptr));
    EXPECT_FALSE(splitter.CreateView(0, 3, RUNTIME_CLASS(Pane), SIZE{10, 10}, nullptr));

    CSplitterWnd other;
    ASSERT_TRUE(other.CreateStatic(&host, 1, 1, WS_CHILD, 100));
    EXPECT_FALSE(other.CreateView(0, 0, RUNTIME_CLASS(NotAWindow), SIZE{10, 10}, nullptr));
    EXPECT_EQ(other.GetPane(0, 0), nullptr);
    // Any window given the place's id is the pane there.
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 10, 10), &other, other.IdFromRowCol(0, 0)));
    EXPECT_EQ(other.GetPane(0, 0), &bar);
}

TEST_F(SplitterTest, ColumnsTakeTheirIdealSizesInOrderAndTheLastTakesTheRest)
{
    // 400 wide: 396 inside the border, 7 for each bar.
    const struct {
        const char* what;
        int ideal[2];
        int min[3];
        std::vector<int> expect;
    } cases[] = {
        {"ideal sizes", {100, 150}, {0, 0, 0}, {100, 150, 132}},
        {"the first fills what there is", {500, 50}, {0, 0, 0}, {396, 0, 0}},
        {"a middle one under its minimum", {100, 20}, {0, 30, 0}, {100, 0, 282}},
        {"the last one under its minimum", {200, 170}, {0, 0, 50}, {200, 170, 0}},
        {"cut short by the room left", {300, 150}, {0, 0, 0}, {300, 89, 0}},
    };
    Make(1, 3);
    for (const auto& c : cases) {
        for (int col = 0; col < 3; ++col)
            splitter.SetColumnInfo(col, col < 2 ? c.ideal[col] : 0, c.min[col]);
        splitter.RecalcLayout();
        EXPECT_EQ(ColumnSizes(), c.expect) << c.what;
        int left = 2;
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(Placed(PaneAt(0, col)), CRect(left, 2, left + c.expect[col], 298)) << c.what << ", column " << col;
            left += c.expect[col] + 7;
        }
    }
}

TEST_F(SplitterTest, RowsAndColumnsTileTheGridAndFollowTheWindowsSize)
{
    Make(2, 2, SIZE{150, 100});
    EXPECT_EQ(Placed(PaneAt(0, 0)), CRect(2, 2, 152, 102));
    EXPECT_EQ(Placed(PaneAt(0, 1)), CRect(159, 2, 398, 102));
    EXPECT_EQ(Placed(PaneAt(1, 0)), CRect(2, 109, 152, 298));
    EXPECT_EQ(Placed(PaneAt(1, 1)), CRect(159, 109, 398, 298));

    splitter.SetRowInfo(0, 100, 60);
    splitter.MoveWindow(0, 0, 120, 80); // the first row gets 76 of its 100; the rest have no room
    int cur = -1, min = -1;
    splitter.GetRowInfo(0, cur, min);
    EXPECT_EQ(std::pair(cur, min), std::pair(76, 60));
    EXPECT_EQ(ColumnSizes(), (std::vector<int>{116, 0}));
    splitter.MoveWindow(0, 0, 120, 50); // 46 is under the row's minimum
    splitter.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 0);
    splitter.GetRowInfo(1, cur, min);
    EXPECT_EQ(cur, 39);

    splitter.MoveWindow(0, 0, 500, 400); // the ideal sizes were kept
    EXPECT_EQ(Placed(PaneAt(0, 0)), CRect(2, 2, 152, 102));
    EXPECT_EQ(Placed(PaneAt(1, 1)), CRect(159, 109, 498, 398));
}

TEST_F(SplitterTest, EachPaneSitsInASunkenEdgeWithTheBarsFaceBetween)
{
    Make(1, 2);
    const juce::Image image = winui::RenderWindow(host.m_hWnd);
    // Along a line across the first bar: each pane's two rings, three pixels of face between.
    const struct {
        int x;
        int index;
    } expect[] = {
        {0, COLOR_BTNSHADOW}, {1, COLOR_3DDKSHADOW}, {2, COLOR_WINDOW}, {101, COLOR_WINDOW},        // first pane
        {102, COLOR_3DLIGHT}, {103, COLOR_BTNHIGHLIGHT}, {104, COLOR_BTNFACE}, {106, COLOR_BTNFACE}, // the bar
        {107, COLOR_BTNSHADOW}, {108, COLOR_3DDKSHADOW}, {109, COLOR_WINDOW}, {399, COLOR_BTNHIGHLIGHT}, // second
    };
    for (const auto& e : expect)
        EXPECT_EQ(image.getPixelAt(e.x, 150).withAlpha(1.0f), SysColour(e.index)) << "at " << e.x;
}

TEST_F(SplitterTest, DraggingABarShowsATrackerAndMovesTheSplitOnRelease)
{
    Make(1, 3);
    // Columns of 100, 100 and 182; the first bar is at 102..109.
    splitter.SendMessage(WM_MOUSEMOVE, 0, At(105, 150));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    splitter.SendMessage(WM_MOUSEMOVE, 0, At(1, 150)); // the outer border is no bar
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));

    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(105, 150));
    EXPECT_EQ(CWnd::GetCapture(), &splitter);
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(155, 150));
    // A dark line over the first column's old place, which has not moved yet.
    const juce::Image during = winui::RenderWindow(host.m_hWnd);
    const juce::Colour shadow = SysColour(COLOR_3DDKSHADOW);
    EXPECT_EQ(during.getPixelAt(155, 150).withAlpha(1.0f), shadow);
    EXPECT_EQ(ColumnSizes(), (std::vector<int>{100, 100, 182}));

    splitter.SendMessage(WM_LBUTTONUP, 0, At(155, 150));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The first column grows by 50, the second gives it up: the second bar stays.
    EXPECT_EQ(ColumnSizes(), (std::vector<int>{150, 50, 182}));
    const juce::Image after = winui::RenderWindow(host.m_hWnd);
    EXPECT_NE(after.getPixelAt(155, 150).withAlpha(1.0f), shadow);

    // Beyond the next bar the drag stops at it; a lost capture abandons a drag.
    Drag(CPoint(155, 150), CPoint(390, 150));
    EXPECT_EQ(ColumnSizes(), (std::vector<int>{200, 0, 182}));
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(205, 150));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(20, 150));
    host.SetCapture();
    ReleaseCapture();
    splitter.SendMessage(WM_LBUTTONUP, 0, At(20, 150));
    EXPECT_EQ(ColumnSizes(), (std::vector<int>{200, 0, 182}));
}

TEST_F(SplitterTest, DraggingWhereTwoBarsCrossMovesBothSplits)
{
    Make(2, 2);
    splitter.SendMessage(WM_MOUSEMOVE, 0, At(105, 105));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEALL));
    splitter.SendMessage(WM_MOUSEMOVE, 0, At(200, 105));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENS));
    Drag(CPoint(105, 105), CPoint(65, 205));
    int cur = -1, min = -1;
    splitter.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 200);
    EXPECT_EQ(ColumnSizes(), (std::vector<int>{60, 329}));
}

// Panes A and B on the diagonal, a vertical bar right of A and a horizontal
// one under it: each bar speaks to the pane beside it only.
TEST_F(SplitterTest, AScrollBarsNotificationsGoToTheOtherPanesInItsRowOrColumn)
{
    ASSERT_TRUE(splitter.CreateStatic(&host, 2, 2));
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(Pane), SIZE{360, 260}, nullptr));
    ASSERT_TRUE(splitter.CreateView(1, 1, RUNTIME_CLASS(Pane), SIZE{20, 20}, nullptr));
    CScrollBar vertical, horizontal;
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), &splitter, splitter.IdFromRowCol(0, 1)));
    ASSERT_TRUE(
        horizontal.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(), &splitter, splitter.IdFromRowCol(1, 0)));
    for (CScrollBar* bar : {&vertical, &horizontal})
        bar->SetScrollRange(0, 100);
    splitter.MoveWindow(0, 0, 400, 300);
    ASSERT_EQ(Placed(&vertical), CRect(369, 2, 398, 262));
    ASSERT_EQ(Placed(&horizontal), CRect(2, 269, 362, 298));
    Pane* a = PaneAt(0, 0);
    Pane* b = PaneAt(1, 1);

    // The bars' arrows: the bottom one of the vertical bar, the left one of the horizontal.
    vertical.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(14, 250));
    vertical.SendMessage(WM_LBUTTONUP, 0, At(14, 250));
    horizontal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 14));
    horizontal.SendMessage(WM_LBUTTONUP, 0, At(5, 14));
    EXPECT_EQ(a->heard, (std::vector<Heard>{{WM_VSCROLL, SB_LINEDOWN, vertical.m_hWnd},
                                            {WM_VSCROLL, SB_ENDSCROLL, vertical.m_hWnd},
                                            {WM_HSCROLL, SB_LINEUP, horizontal.m_hWnd},
                                            {WM_HSCROLL, SB_ENDSCROLL, horizontal.m_hWnd}}));
    EXPECT_TRUE(b->heard.empty());

    a->heard.clear();
    splitter.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); // from no control: nobody hears it
    EXPECT_TRUE(a->heard.empty());
}

TEST_F(SplitterTest, TheWheelGoesToThePaneUnderTheCursorOrTheActiveOneAndUpOnlyOnce)
{
    Make(1, 2);
    Pane* left = PaneAt(0, 0);
    Pane* right = PaneAt(0, 1);
    auto wheelAt = [&](int x, int y) {
        POINT p{x, y};
        splitter.ClientToScreen(&p);
        return splitter.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(p.x, p.y));
    };
    const Heard wheel{WM_MOUSEWHEEL, 0, nullptr};

    EXPECT_TRUE(wheelAt(300, 150));
    EXPECT_EQ(right->heard, std::vector<Heard>{wheel});
    EXPECT_TRUE(left->heard.empty());

    // Over the bar: the pane with the focus.
    splitter.SetActivePane(0, 0);
    EXPECT_EQ(splitter.GetActivePane(), left);
    right->heard.clear();
    EXPECT_TRUE(wheelAt(105, 150));
    EXPECT_EQ(left->heard, std::vector<Heard>{wheel});
    EXPECT_TRUE(right->heard.empty());

    // A pane that leaves the wheel alone passes it up: the splitter hands
    // it on to its parent instead of back to the pane.
    left->heard.clear();
    left->takesWheel = false;
    POINT p{50, 50};
    left->ClientToScreen(&p);
    left->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(p.x, p.y));
    EXPECT_EQ(left->heard, std::vector<Heard>{wheel});
    EXPECT_EQ(host.wheels, 1);
}

} // namespace
