#include "shellui/MdiChildBase.h"

#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/ShortcutAccelerators.h"
#include "shellui/StatusPanes.h"
#include "midi/SongContainer.h"

IMPLEMENT_DYNAMIC(CQVTMDIChildWindow, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CQVTMDIChildWindow, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MDIACTIVATE()
ON_WM_ENTERMENULOOP()
ON_WM_EXITMENULOOP()
ON_WM_TIMER()
ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

namespace {

// Panes 1 to 4 emptied and one unit wide, and the song state cleared.
void TidyStatusPanesAfterDeactivation()
{
    for (int pane = 1; pane <= 4; ++pane) {
        SetStatusPaneText(pane, "");
        SetStatusPaneWidth(pane, 1, 1, FALSE);
    }
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetSongContainer())
        app->GetSongContainer()->state = 0;
}

} // namespace

CQVTMDIChildWindow::CQVTMDIChildWindow() = default;
CQVTMDIChildWindow::~CQVTMDIChildWindow() = default;

LPCSTR CQVTMDIChildWindow::GetClassName()
{
    return "";
}

BOOL CQVTMDIChildWindow::CanCloseWindow()
{
    return TRUE;
}

void CQVTMDIChildWindow::OnIdleTask() {}

BOOL CQVTMDIChildWindow::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    if (*GetClassName() != '\0')
        cs.lpszClass = GetClassName();
    return TRUE;
}

void CQVTMDIChildWindow::DestroyAccelerators()
{
    if (m_hAccelTable) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
}

void CQVTMDIChildWindow::BuildAccelerators()
{
    DestroyAccelerators();
    // Without a table of its own the frame's keys still apply.
    m_hAccelTable = BuildAcceleratorTableFor(m_hWnd);
    if (m_hMenuShared)
        ApplyShortcutsToMenu(GetClassName(), m_hMenuShared);
}

void CQVTMDIChildWindow::RebuildAccelerators()
{
    BuildAccelerators();
}

int CQVTMDIChildWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    BuildAccelerators();
    return 0;
}

void CQVTMDIChildWindow::OnDestroy()
{
    DestroyAccelerators();
    CMDIChildWnd::OnDestroy();
}

void CQVTMDIChildWindow::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate)
        SetFocus();
    else
        TidyStatusPanesAfterDeactivation();
}

void CQVTMDIChildWindow::OnEnterMenuLoop(BOOL)
{
    if (m_nMenuLoopTimer == 0)
        m_nMenuLoopTimer = SetTimer(kChildMenuLoopTimer, 250);
}

void CQVTMDIChildWindow::OnExitMenuLoop(BOOL)
{
    if (m_nMenuLoopTimer != 0) {
        KillTimer(m_nMenuLoopTimer);
        m_nMenuLoopTimer = 0;
    }
}

void CQVTMDIChildWindow::OnTimer(UINT_PTR nIDEvent)
{
    if (m_nMenuLoopTimer != 0 && nIDEvent == m_nMenuLoopTimer)
        RunIdleTasksWhilePlayerBusy();
    CMDIChildWnd::OnTimer(nIDEvent);
}

void CQVTMDIChildWindow::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    RunIdleTasksWhilePlayerBusy();
    CMDIChildWnd::OnEnterIdle(nWhy, pWho);
}
