// Resizable docking bars: their sizes per state, dragging the inner edge of
// a docked bar, their child controls' command states, and their sizes in the
// registry profile.
#include "winui/Dc.h"
#include "winui/FrameWnd.h"
#include "winui/SizingControlBar.h"
#include "winui/WinApp.h"

#include <string>

IMPLEMENT_DYNAMIC(CSizingControlBar, CControlBar)

namespace {

constexpr int kEdge = 4; // the width of the draggable edge

CSize AtLeast(CSize size, CSize minimum)
{
    return CSize(std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy));
}

} // namespace

BEGIN_MESSAGE_MAP(CSizingControlBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_WM_SIZE()
END_MESSAGE_MAP()

CSizingControlBar::CSizingControlBar()
{
    SetBorders(0, 0, 0, 0);
}

CSizingControlBar::~CSizingControlBar() = default;

BOOL CSizingControlBar::Create(LPCSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                               UINT nID, DWORD dwStyle)
{
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    m_bHasGripper = bHasGripper;
    m_dwStyle = dwStyle & CBRS_ALL;
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    const CRect empty;
    return CWnd::Create("AfxSizingBar", lpszWindowName, (dwStyle & ~CBRS_ALL) | WS_CLIPCHILDREN, empty, pParentWnd,
                        nID);
}

BOOL CSizingControlBar::Create(LPCSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    return Create(lpszWindowName, pParentWnd, m_szHorz, TRUE, nID, dwStyle);
}

CSize CSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bHorz) {
        const CSize s = AtLeast(m_szHorz, m_szMinHorz);
        return CSize(bStretch ? 32767 : s.cx, s.cy);
    }
    const CSize s = AtLeast(m_szVert, m_szMinVert);
    return CSize(s.cx, bStretch ? 32767 : s.cy);
}

CSize CSizingControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    if (nMode & LM_HORZDOCK)
        return CalcFixedLayout(FALSE, TRUE);
    if (nMode & LM_VERTDOCK)
        return CalcFixedLayout(FALSE, FALSE);
    return AtLeast(m_szFloat, m_szMinFloat);
}

void CSizingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

CRect CSizingControlBar::GetEdgeRect() const
{
    CRect client;
    GetClientRect(&client);
    if (m_pDockBar == nullptr || m_pDockBar->m_bFloating)
        return CRect();
    switch (m_pDockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_LEFT:
        return CRect(client.right - kEdge, client.top, client.right, client.bottom);
    case AFX_IDW_DOCKBAR_RIGHT:
        return CRect(client.left, client.top, client.left + kEdge, client.bottom);
    case AFX_IDW_DOCKBAR_TOP:
        return CRect(client.left, client.bottom - kEdge, client.right, client.bottom);
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CRect(client.left, client.top, client.right, client.top + kEdge);
    default:
        return CRect();
    }
}

void CSizingControlBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
    const CRect edge = GetEdgeRect();
    if (!edge.IsRectEmpty())
        pDC->Draw3dRect(&edge, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void CSizingControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!GetEdgeRect().PtInRect(point)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_bTracking = TRUE;
    m_ptTrackStart = point;
    ClientToScreen(&m_ptTrackStart);
    m_szTrackStart = IsHorzDocked() ? m_szHorz : m_szVert;
    SetCapture();
}

void CSizingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking || m_pDockBar == nullptr) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    ClientToScreen(&point);
    const int dx = point.x - m_ptTrackStart.x, dy = point.y - m_ptTrackStart.y;
    switch (m_pDockBar->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_LEFT:
        m_szVert.cx = std::max(m_szMinVert.cx, m_szTrackStart.cx + dx);
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        m_szVert.cx = std::max(m_szMinVert.cx, m_szTrackStart.cx - dx);
        break;
    case AFX_IDW_DOCKBAR_TOP:
        m_szHorz.cy = std::max(m_szMinHorz.cy, m_szTrackStart.cy + dy);
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        m_szHorz.cy = std::max(m_szMinHorz.cy, m_szTrackStart.cy - dy);
        break;
    default:
        return;
    }
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

void CSizingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bTracking) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CSizingControlBar::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd != m_hWnd)
        m_bTracking = FALSE;
    CWnd::OnCaptureChanged(pWnd);
}

void CSizingControlBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_dwSCBStyle & SCBS_SIZECHILD)
        if (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
            ::MoveWindow(child, 0, 0, cx, cy, TRUE);
    Invalidate();
}

namespace {

std::string StateSection(LPCSTR profile, int id)
{
    return std::string(profile) + "-SCBar-" + std::to_string(id);
}

} // namespace

void CSizingControlBar::LoadState(LPCSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr || m_hWnd == nullptr)
        return;
    const std::string s = StateSection(lpszProfileName, GetDlgCtrlID());
    auto get = [&](const char* entry, LONG current) {
        return static_cast<LONG>(static_cast<int>(app->GetProfileInt(s.c_str(), entry, static_cast<int>(current))));
    };
    m_szHorz = AtLeast(CSize(get("sizeHorzCX", m_szHorz.cx), get("sizeHorzCY", m_szHorz.cy)), m_szMinHorz);
    m_szVert = AtLeast(CSize(get("sizeVertCX", m_szVert.cx), get("sizeVertCY", m_szVert.cy)), m_szMinVert);
    m_szFloat = AtLeast(CSize(get("sizeFloatCX", m_szFloat.cx), get("sizeFloatCY", m_szFloat.cy)), m_szMinFloat);
}

void CSizingControlBar::SaveState(LPCSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr || m_hWnd == nullptr)
        return;
    const std::string s = StateSection(lpszProfileName, GetDlgCtrlID());
    app->WriteProfileInt(s.c_str(), "sizeHorzCX", m_szHorz.cx);
    app->WriteProfileInt(s.c_str(), "sizeHorzCY", m_szHorz.cy);
    app->WriteProfileInt(s.c_str(), "sizeVertCX", m_szVert.cx);
    app->WriteProfileInt(s.c_str(), "sizeVertCY", m_szVert.cy);
    app->WriteProfileInt(s.c_str(), "sizeFloatCX", m_szFloat.cx);
    app->WriteProfileInt(s.c_str(), "sizeFloatCY", m_szFloat.cy);
}

void CSizingControlBar::GlobalLoadState(CFrameWnd* pFrame, LPCSTR lpszProfileName)
{
    if (pFrame == nullptr)
        return;
    const std::vector<CControlBar*> bars = pFrame->m_listControlBars;
    for (CControlBar* bar : bars)
        if (auto* sizing = dynamic_cast<CSizingControlBar*>(bar))
            sizing->LoadState(lpszProfileName);
    pFrame->RecalcLayout();
}

void CSizingControlBar::GlobalSaveState(CFrameWnd* pFrame, LPCSTR lpszProfileName)
{
    if (pFrame == nullptr)
        return;
    const std::vector<CControlBar*> bars = pFrame->m_listControlBars;
    for (CControlBar* bar : bars)
        if (auto* sizing = dynamic_cast<CSizingControlBar*>(bar))
            sizing->SaveState(lpszProfileName);
}
