// Timers and the application's message loop: WM_TIMER ticks until the timer
// is killed, idle processing runs with a growing count whenever the queue is
// empty and starts again from 0 after a message, WM_QUIT ends the loop.
#include "UiTest.h"

#include <vector>

namespace {

class Ticking : public CWnd {
public:
    std::vector<UINT_PTR> ticks;

protected:
    afx_msg void OnTimer(UINT_PTR id)
    {
        ticks.push_back(id);
        if (ticks.size() == 3)
            KillTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Ticking, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

using TimerTest = UiTest;

TEST_F(TimerTest, ATimerTicksUntilItIsKilled)
{
    Ticking wnd;
    wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
    EXPECT_EQ(wnd.SetTimer(303, 10), 303u);
    ASSERT_TRUE(winui::PumpUntil([&] { return wnd.ticks.size() == 3; }, 3000));
    winui::PumpUntil([] { return false; }, 80);
    EXPECT_EQ(wnd.ticks, (std::vector<UINT_PTR>{303, 303, 303}));
    EXPECT_FALSE(wnd.KillTimer(303));
    wnd.DestroyWindow();
}

TEST_F(TimerTest, ATimerGoesWithItsWindow)
{
    Ticking wnd;
    wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
    const HWND hwnd = wnd.m_hWnd;
    wnd.SetTimer(1, 10);
    wnd.DestroyWindow();
    winui::PumpUntil([] { return false; }, 60);
    EXPECT_TRUE(wnd.ticks.empty());
    EXPECT_FALSE(KillTimer(hwnd, 1));
}

constexpr UINT kPoke = WM_USER + 1;

class IdleApp : public CWinApp {
public:
    std::vector<LONG> counts;
    HWND target = nullptr;
    int exitResult = 0;

    BOOL OnIdle(LONG lCount) override
    {
        counts.push_back(lCount);
        CWinApp::OnIdle(lCount);
        // First round: more idle time wanted up to count 2, then a message
        // starts a second round, which asks no more and quits.
        if (counts.size() == 3) {
            ::PostMessage(target, kPoke, 0, 0);
            return FALSE;
        }
        if (counts.size() == 4) {
            PostQuitMessage(9);
            return FALSE;
        }
        return TRUE;
    }
    int ExitInstance() override
    {
        exitResult = m_nExitCode;
        return m_nExitCode + 100;
    }
};

using IdleTest = UiTest;

TEST_F(IdleTest, IdleRunsWhenTheQueueIsEmptyAndQuitEndsTheLoop)
{
    Pump();
    IdleApp app;
    CWnd wnd;
    wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
    app.target = wnd.m_hWnd;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.Run(), 109);
    EXPECT_EQ(app.exitResult, 9);
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 0}));
    wnd.DestroyWindow();
}

TEST_F(IdleTest, AQuitRequestTakenBackNoLongerEndsTheLoops)
{
    CWinApp app;
    PostQuitMessage(4);
    EXPECT_FALSE(app.PumpMessage());
    int code = 0;
    EXPECT_TRUE(winui::TakeQuitRequest(&code));
    EXPECT_EQ(code, 4);
    EXPECT_FALSE(winui::TakeQuitRequest());
    CWnd wnd;
    wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
    wnd.PostMessage(WM_NULL);
    EXPECT_TRUE(app.PumpMessage());
    wnd.DestroyWindow();
}

class UpdatingWnd : public CWnd {
public:
    int updates = 0;

protected:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingWnd, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &UpdatingWnd::OnIdleUpdate)
END_MESSAGE_MAP()

TEST_F(IdleTest, IdleCountZeroUpdatesTheMainWindowAndItsBars)
{
    CWinApp app;
    CWnd main;
    UpdatingWnd bar;
    main.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
    bar.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &main, 1);
    app.m_pMainWnd = &main;
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(bar.updates, 1);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(bar.updates, 1);
    main.DestroyWindow();
}

} // namespace
