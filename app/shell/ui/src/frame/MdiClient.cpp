#include "shellui/MdiClient.h"

#include "resource_frame.h"

BEGIN_MESSAGE_MAP(CQVTMDIClientWindow, CQVTWnd)
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CQVTMDIClientWindow::CQVTMDIClientWindow() = default;
CQVTMDIClientWindow::~CQVTMDIClientWindow() = default;

BOOL CQVTMDIClientWindow::Attach(CWnd*, HWND mdiClient)
{
    if (m_background.LoadResource(IDB_MDI_BACKGROUND))
        m_tile = CSize(GetBitmapWidth(m_background), GetBitmapHeight(m_background));
    return SubclassWindow(mdiClient);
}

int CQVTMDIClientWindow::TileBackground(CDC* pDC)
{
    // A missing or empty picture leaves the area unpainted (and the loop
    // below would never advance).
    if (m_tile.cx <= 0 || m_tile.cy <= 0)
        return 0;
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return 0;
    CBitmap* old = memory.SelectObject(&m_background);
    int copied = 0;
    for (int x = 0; x < client.right; x += m_tile.cx)
        for (int y = 0; y < client.bottom; y += m_tile.cy) {
            CRect tile(x, y, x + m_tile.cx, y + m_tile.cy);
            CRect meet;
            if (meet.IntersectRect(tile, clip)) {
                pDC->BitBlt(x, y, m_tile.cx, m_tile.cy, &memory, 0, 0, SRCCOPY);
                ++copied;
            }
        }
    memory.SelectObject(old);
    return copied;
}

BOOL CQVTMDIClientWindow::OnEraseBkgnd(CDC* pDC)
{
    TileBackground(pDC);
    return TRUE;
}

// Only a scroll-bar control's scrolling goes on; the client's own bars are dead.
void CQVTMDIClientWindow::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar)
        Default();
}

void CQVTMDIClientWindow::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar)
        Default();
}

void CQVTMDIClientWindow::PostNcDestroy()
{
    delete this;
}
