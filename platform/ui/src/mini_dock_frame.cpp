// The small captioned frame of a floating bar: owned by the dock site, sized
// to its bar, and closing it hides the bar.
#include "winui/FrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd()
{
    m_wndDockBar.m_bAutoDelete = FALSE; // a member, not a heap object
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    const CRect empty(0, 0, 0, 0);
    if (!CFrameWnd::Create(nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, empty, pParent, nullptr,
                           WS_EX_TOOLWINDOW))
        return FALSE;
    return m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT);
}

void CMiniDockFrameWnd::FitToBar()
{
    for (const auto& row : m_wndDockBar.GetRows())
        for (CControlBar* bar : row) {
            // The bar fills the client area, below the caption and inside the edges.
            // Measured on a window larger than its frame, where the client area is not clipped to nothing.
            const CSize size = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
            constexpr int kRoomy = 400;
            SetWindowPos(nullptr, 0, 0, kRoomy, kRoomy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            CRect client;
            GetClientRect(&client);
            SetWindowPos(nullptr, 0, 0, size.cx + kRoomy - client.Width(), size.cy + kRoomy - client.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            RecalcLayout();
            return;
        }
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_wndDockBar.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_wndDockBar.MoveWindow(&client);
    for (const auto& row : m_wndDockBar.GetRows())
        for (CControlBar* bar : row)
            bar->MoveWindow(0, 0, client.Width(), client.Height());
}

void CMiniDockFrameWnd::OnClose()
{
    for (const auto& row : m_wndDockBar.GetRows())
        for (CControlBar* bar : row)
            if (bar->m_pDockSite) {
                bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
                return;
            }
    ShowWindow(SW_HIDE);
}
