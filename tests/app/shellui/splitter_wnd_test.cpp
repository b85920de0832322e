// The program's splitter base: the wheel goes nowhere, and only scroll-bar
// controls get their notifications through to the panes.
#include "shellui/ScrollBar64.h"
#include "shellui/SplitterWnd.h"
#include "winui/Controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pane that records what reaches it and passes the wheel on up.
class Pane : public CWnd {
    DECLARE_DYNCREATE(Pane)
public:
    int wheels = 0;
    std::vector<UINT> scrolls;

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        ++wheels;
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar*) { scrolls.push_back(WM_HSCROLL); }
    afx_msg void OnVScroll(UINT, UINT, CScrollBar*) { scrolls.push_back(WM_VSCROLL); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(Pane, CWnd)

BEGIN_MESSAGE_MAP(Pane, CWnd)
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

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

// A pane top left, the program's scroll bars right of it and under it, and
// a button lying over the pane.
class QvtSplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(splitter.CreateStatic(&host, 2, 2));
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(Pane), SIZE{360, 260}, nullptr));
        ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), &splitter, splitter.IdFromRowCol(0, 1)));
        ASSERT_TRUE(
            horizontal.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(), &splitter, splitter.IdFromRowCol(1, 0)));
        splitter.MoveWindow(0, 0, 400, 300);
        ASSERT_TRUE(button.Create("x", WS_CHILD | WS_VISIBLE, CRect(20, 20, 60, 40), &splitter, 1));
        pane = dynamic_cast<Pane*>(splitter.GetPane(0, 0));
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override { host.DestroyWindow(); }

    Host host;
    CQVTSplitterWnd splitter;
    CScrollBar64 vertical, horizontal;
    CButton button;
    Pane* pane = nullptr;
};

TEST_F(QvtSplitterTest, TheWheelIsSwallowedWhetherSentOrPassedUpByAPane)
{
    POINT over{100, 100};
    splitter.ClientToScreen(&over);
    const WPARAM notch = MAKEWPARAM(0, WHEEL_DELTA);
    EXPECT_EQ(splitter.SendMessage(WM_MOUSEWHEEL, notch, MAKELPARAM(over.x, over.y)), 0);
    EXPECT_EQ(pane->wheels, 0);
    pane->SendMessage(WM_MOUSEWHEEL, notch, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(pane->wheels, 1);
    EXPECT_EQ(host.wheels, 0);
}

TEST_F(QvtSplitterTest, OnlyAScrollBarControlsNotificationsReachThePanes)
{
    const struct {
        const char* what;
        UINT message;
        HWND from;
        std::vector<UINT> heard;
    } cases[] = {
        {"the bar beside the pane", WM_VSCROLL, vertical.m_hWnd, {WM_VSCROLL}},
        {"the bar under the pane", WM_HSCROLL, horizontal.m_hWnd, {WM_HSCROLL}},
        {"a button", WM_VSCROLL, button.m_hWnd, {}},
        {"a button", WM_HSCROLL, button.m_hWnd, {}},
        {"no window", WM_VSCROLL, nullptr, {}},
    };
    for (const auto& c : cases) {
        pane->scrolls.clear();
        splitter.SendMessage(c.message, SB_LINEDOWN, reinterpret_cast<LPARAM>(c.from));
        EXPECT_EQ(pane->scrolls, c.heard) << c.what;
    }
}

} // namespace
