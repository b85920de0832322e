// Leave tracking: the tracked window hears WM_MOUSELEAVE once when input
// reaches another window, and again only after it asked again.
#include "UiTest.h"

namespace {

class Counting : public CWnd {
public:
    int leaves = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSELEAVE)
            ++leaves;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MouseTrackingTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(left.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top.m_hWnd, nullptr));
        ASSERT_TRUE(right.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top.m_hWnd, nullptr));
    }
    void TearDown() override
    {
        top.DestroyWindow();
        UiTest::TearDown();
    }
    static void Track(CWnd& w, DWORD flags = TME_LEAVE)
    {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), flags, w.m_hWnd, 0};
        EXPECT_TRUE(::TrackMouseEvent(&track));
    }
    static HWND Tracked()
    {
        TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
        ::TrackMouseEvent(&query);
        return query.hwndTrack;
    }
    static void MoveOver(CWnd& w)
    {
        winui::SimulateMouseInput(w.m_hWnd, WM_MOUSEMOVE, 0, POINT{5, 5});
        Pump();
    }

    Counting top, left, right;
};

TEST_F(MouseTrackingTest, TheTrackedWindowIsToldOnceWhenThePointerGoesElsewhere)
{
    MoveOver(left);
    Track(left);
    EXPECT_EQ(Tracked(), left.m_hWnd);
    MoveOver(left); // still inside
    EXPECT_EQ(left.leaves, 0);
    MoveOver(right);
    EXPECT_EQ(left.leaves, 1);
    EXPECT_EQ(Tracked(), nullptr);
    MoveOver(left);
    MoveOver(right);
    EXPECT_EQ(left.leaves, 1) << "told again only after asking again";
    EXPECT_EQ(right.leaves, 0);
}

TEST_F(MouseTrackingTest, CancellingOrTrackingAnotherWindowEndsTheFirstTrack)
{
    Track(left);
    Track(left, TME_LEAVE | TME_CANCEL);
    MoveOver(right);
    EXPECT_EQ(left.leaves, 0);

    Track(left);
    Track(right); // the pointer is over one window at a time
    Pump();
    EXPECT_EQ(left.leaves, 1);
    EXPECT_EQ(Tracked(), right.m_hWnd);
}

} // namespace
