#include "shellui/PlayWnd.h"

#include "shellui/MainFrame.h"

IMPLEMENT_DYNCREATE(CPlayWnd, CWnd)
IMPLEMENT_DYNCREATE(CQVTWnd, CPlayWnd)

BEGIN_MESSAGE_MAP(CPlayWnd, CWnd)
ON_WM_ENTERMENULOOP()
ON_WM_EXITMENULOOP()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CPlayWnd::OnEnterMenuLoop(BOOL)
{
    if (menuLoopTimer_ == 0)
        menuLoopTimer_ = SetTimer(kPlayWndMenuLoopTimer, kPlayWndMenuLoopPeriodMs);
}

void CPlayWnd::OnExitMenuLoop(BOOL)
{
    if (menuLoopTimer_ != 0)
        KillTimer(menuLoopTimer_);
    menuLoopTimer_ = 0;
}

void CPlayWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (menuLoopTimer_ != 0 && nIDEvent == menuLoopTimer_)
        RunIdleTasksWhilePlayerBusy();
    Default();
}
