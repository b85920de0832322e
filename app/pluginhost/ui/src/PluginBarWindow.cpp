#include "pluginhostui/PluginBarWindow.h"

BEGIN_MESSAGE_MAP(CPluginBarWindow, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_COMMAND(CPluginBarWindow::kRenameCommand, &CPluginBarWindow::OnRenameEnd)
ON_COMMAND_RANGE(kFirstProgramCommand, kLastProgramCommand, &CPluginBarWindow::OnProgramCommand)
ON_MESSAGE(UWM_SWITCH_STATE, &CPluginBarWindow::OnSwitch)
END_MESSAGE_MAP()

void CPluginBarWindow::OnPaint()
{
    CPaintDC dc(this);
    bar_.Paint(dc);
}

BOOL CPluginBarWindow::OnEraseBkgnd(CDC* pDC)
{
    return FillHeaderBackground(pDC);
}

void CPluginBarWindow::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!bar_.ClickName(point))
        CWnd::OnLButtonDown(nFlags, point);
}

void CPluginBarWindow::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!bar_.StartRename(point))
        CWnd::OnRButtonDown(nFlags, point);
}

void CPluginBarWindow::OnRenameEnd()
{
    bar_.EndRename();
    RefreshProgramName();
}

void CPluginBarWindow::OnProgramCommand(UINT id)
{
    bar_.SelectProgram(id);
    RefreshProgramName();
}

LRESULT CPluginBarWindow::OnSwitch(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam);
    switch (bar_.RunSwitch(id, lParam, FilesRefused())) {
    case HeaderSwitchOutcome::FileLoaded:
        RefreshProgramName();
        Invalidate(TRUE);
        break;
    case HeaderSwitchOutcome::ProgramChanged:
        RefreshProgramName();
        break;
    case HeaderSwitchOutcome::NotABarSwitch:
        OnOwnSwitch(id);
        break;
    case HeaderSwitchOutcome::Done:
        break;
    }
    return 0;
}
