#include "shellui/neighbours/FrameDialogs.h"

#include "shellui/MainFrame.h"

IMPLEMENT_DYNAMIC(CQVTCDWriteWnd, CQVTMDIChildWindow)

BEGIN_MESSAGE_MAP(CQVTCDWriteWnd, CQVTMDIChildWindow)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CQVTCDWriteWnd::CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title)
{
    return Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault, frame);
}

void CQVTCDWriteWnd::OnDestroy()
{
    if (CQVTMDIFrame* frame = GetMainFrame(); frame && frame->GetPlaylistWindow() == this)
        frame->ForgetPlaylistWindow();
    CQVTMDIChildWindow::OnDestroy();
}
