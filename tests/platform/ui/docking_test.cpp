// Docking bars on the frame's edges, floating them in mini frames, the
// saved bar layout in the registry profile, and the resizable docking bar.
#include "FrameTest.h"

namespace {

using DockingTest = FrameTest;

CRect RectIn(CWnd& frame, CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    frame.ScreenToClient(&r);
    return r;
}

TEST_F(DockingTest, AFloatingBarLivesInAMiniFrameAndDocksBackOnAnySide)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    app_.m_pMainWnd = frame;
    frame->FloatControlBar(&frame->more, CPoint(300, 200));
    ASSERT_TRUE(frame->more.IsFloating());
    CFrameWnd* mini = frame->more.GetParentFrame();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(mini, frame);
    const HWND miniHwnd = mini->m_hWnd;
    EXPECT_FALSE(mini->GetStyle() & WS_CHILD); // a window of its own, owned by the frame
    EXPECT_EQ(::GetWindow(miniHwnd, GW_OWNER), frame->m_hWnd);
    CRect r;
    mini->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(300, 200));
    EXPECT_TRUE(mini->IsWindowVisible());
    // Its caption and close box are its own, with or without a window manager;
    // the bar fits whole below the caption; the close box hides the bar.
    {
        CRect client, barRect;
        mini->GetClientRect(&client);
        frame->more.GetWindowRect(&barRect);
        const CSize wanted = frame->more.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
        EXPECT_EQ(client.Size(), wanted);
        EXPECT_EQ(barRect.Size(), wanted);
        EXPECT_GE(r.Height() - client.Height(), ::GetSystemMetrics(SM_CYCAPTION));
        const CPoint inCaption(r.left + r.Width() / 2, r.top + 3 + ::GetSystemMetrics(SM_CYCAPTION) / 3);
        EXPECT_EQ(mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inCaption.x, inCaption.y)), HTCAPTION);
        LRESULT closeHit = HTNOWHERE;
        for (int x = r.right - 2; x > r.right - 40 && closeHit != HTCLOSE; --x)
            closeHit = mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, inCaption.y));
        EXPECT_EQ(closeHit, HTCLOSE);
        mini->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_FALSE(frame->more.IsWindowVisible());
        EXPECT_FALSE(::IsWindowVisible(miniHwnd));
        frame->ShowControlBar(&frame->more, TRUE, FALSE);
        ASSERT_TRUE(::IsWindowVisible(miniHwnd));
    }

    // It still works for the frame: its commands and its command states.
    frame->more.GetToolBarCtrl().EnableButton(ID_CMD_NOBODY, TRUE);
    app_.OnIdle(0);
    EXPECT_FALSE(frame->more.GetToolBarCtrl().IsButtonEnabled(ID_CMD_NOBODY));
    ClickButton(frame->more, 0);
    EXPECT_EQ(app_.commands, std::vector<UINT>{ID_CMD_APP});

    frame->ShowControlBar(&frame->more, FALSE, FALSE);
    EXPECT_FALSE(::IsWindowVisible(miniHwnd));
    frame->ShowControlBar(&frame->more, TRUE, FALSE);
    EXPECT_TRUE(::IsWindowVisible(miniHwnd));

    frame->DockControlBar(&frame->more, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(frame->more.IsVertDocked());
    EXPECT_FALSE(::IsWindow(miniHwnd)); // the empty mini frame is gone
    const CRect left = RectIn(*frame, frame->more);
    EXPECT_EQ(left.left, 0);
    EXPECT_GT(left.Height(), left.Width()); // the buttons in a column

    // A double click beside the buttons floats it again, a second one docks it on the same side.
    CRect last;
    frame->more.GetItemRect(1, &last);
    const LPARAM below = MAKELPARAM(last.CenterPoint().x, last.bottom + 2);
    frame->more.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, below);
    ASSERT_TRUE(frame->more.IsFloating());
    frame->more.GetItemRect(1, &last); // now in a row
    frame->more.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(last.right + 2, last.CenterPoint().y));
    EXPECT_TRUE(frame->more.IsVertDocked());
    app_.m_pMainWnd = nullptr;
}

TEST_F(DockingTest, TheBarLayoutIsSavedInTheProfileAndRestored)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // The second bar beside the first, then floating; the first hidden.
    frame->FloatControlBar(&frame->more, CPoint(320, 240));
    frame->ShowControlBar(&frame->tools, FALSE, FALSE);
    frame->SaveBarState("Layout");
    EXPECT_GT(static_cast<int>(app_.GetProfileInt("Layout-Summary", "Bars", 0)), 0);
    frame->DestroyWindow();

    TestFrame* again = MakeFrame();
    ASSERT_NE(again, nullptr);
    ASSERT_FALSE(again->more.IsFloating()); // the default layout first
    again->LoadBarState("Layout");
    ASSERT_TRUE(again->more.IsFloating());
    CRect r;
    again->more.GetParentFrame()->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(320, 240));
    EXPECT_FALSE(again->tools.IsWindowVisible());
    EXPECT_TRUE(again->status.IsWindowVisible());

    // Docked again and saved, it comes back docked in its row.
    again->DockControlBar(&again->more, AFX_IDW_DOCKBAR_TOP);
    again->ShowControlBar(&again->tools, TRUE, FALSE);
    again->SaveBarState("Layout");
    again->FloatControlBar(&again->more, CPoint(10, 10));
    again->LoadBarState("Layout");
    EXPECT_TRUE(again->more.IsHorzDocked());
    EXPECT_TRUE(again->tools.IsWindowVisible());

    // A name never saved changes nothing.
    again->LoadBarState("Unknown");
    EXPECT_TRUE(again->more.IsHorzDocked());
}

// A resizable bar with two buttons: one the frame handles, one nobody does.
class PaneBar : public CSizingControlBar {
public:
    CButton open, nobody;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CSizingControlBar::OnCreate(cs) == -1)
            return -1;
        open.Create("Open", WS_CHILD | WS_VISIBLE, CRect(8, 8, 80, 30), this, ID_CMD_OPEN);
        nobody.Create("None", WS_CHILD | WS_VISIBLE, CRect(8, 40, 80, 62), this, ID_CMD_NOBODY);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaneBar, CSizingControlBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(DockingTest, AResizableBarDocksWithItsSizeResizesByItsEdgeAndKeepsItsSizes)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    PaneBar bar;
    bar.m_szMinVert = CSize(100, 100);
    ASSERT_TRUE(bar.Create("Pane", frame, CSize(200, 150), TRUE, 136, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    bar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(RectIn(*frame, bar).Width(), 200);
    EXPECT_EQ(RectIn(*frame, *CWnd::FromHandle(frame->m_hWndMDIClient)).left, 200);

    // Commands of its buttons go to the frame; their states follow the frame's handlers.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar.open.IsWindowEnabled());
    EXPECT_FALSE(bar.nobody.IsWindowEnabled());
    bar.open.SendMessage(BM_CLICK);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_CMD_OPEN});

    // Dragging the inner edge: wider, then never narrower than the minimum.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(198, 120));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(248, 120));
    EXPECT_EQ(RectIn(*frame, bar).Width(), 250);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(248, 120));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(248, 120));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-300, 120));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-300, 120));
    EXPECT_EQ(bar.m_szVert.cx, 100);

    bar.m_szVert.cx = 180;
    CSizingControlBar::GlobalSaveState(frame, "Layout");
    bar.m_szVert.cx = 120;
    CSizingControlBar::GlobalLoadState(frame, "Layout");
    EXPECT_EQ(bar.m_szVert.cx, 180);
    EXPECT_EQ(RectIn(*frame, bar).Width(), 180);

    // Floating, its frame takes the floating size.
    frame->FloatControlBar(&bar, CPoint(100, 100));
    CRect client;
    bar.GetParentFrame()->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 150));
    bar.DestroyWindow();
}

// Docked resizable bars take the whole length of their edge: one alone, two
// in a row in proportion to their sizes, and a side bar between the top and
// bottom edges' rows.
TEST_F(DockingTest, ResizableBarsFillTheLengthOfTheirEdge)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    PaneBar wide, narrow, side;
    ASSERT_TRUE(wide.Create("Wide", frame, CSize(300, 120), TRUE, 136, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(narrow.Create("Narrow", frame, CSize(100, 90), TRUE, 137, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(side.Create("Side", frame, CSize(150, 100), TRUE, 138, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    for (PaneBar* bar : {&wide, &narrow, &side})
        bar->EnableDocking(CBRS_ALIGN_ANY);
    CRect client;
    frame->GetClientRect(&client);

    frame->DockControlBar(&wide, AFX_IDW_DOCKBAR_BOTTOM);
    CRect w = RectIn(*frame, wide);
    EXPECT_EQ(w.left, client.left);
    EXPECT_EQ(w.right, client.right);
    EXPECT_EQ(w.Height(), 120);
    EXPECT_EQ(w.bottom, RectIn(*frame, frame->status).top);

    // The second one in the same row: they share the edge three to one.
    CRect beside;
    wide.GetWindowRect(&beside);
    beside.OffsetRect(1, 0);
    frame->DockControlBar(&narrow, AFX_IDW_DOCKBAR_BOTTOM, &beside);
    w = RectIn(*frame, wide);
    const CRect n = RectIn(*frame, narrow);
    EXPECT_EQ(w.left, client.left);
    EXPECT_EQ(n.left, w.right);
    EXPECT_EQ(n.right, client.right);
    EXPECT_NEAR(w.Width(), 3 * n.Width(), 3);
    EXPECT_EQ(n.top, w.top); // one row, as deep as its deepest bar

    frame->DockControlBar(&side, AFX_IDW_DOCKBAR_LEFT);
    const CRect s = RectIn(*frame, side);
    EXPECT_EQ(s.Width(), 150);
    EXPECT_EQ(s.top, RectIn(*frame, frame->more).bottom); // under the top edge's two rows
    EXPECT_EQ(s.bottom, w.top);

    // A hidden bar gives its share back.
    frame->ShowControlBar(&narrow, FALSE, FALSE);
    EXPECT_EQ(RectIn(*frame, wide).right, client.right);
    for (PaneBar* bar : {&wide, &narrow, &side})
        bar->DestroyWindow();
}

} // namespace
