// The control-bar base: its share of the frame's layout, its borders and
// gripper, prompts and tool tips for the tool under the mouse, the idle
// command-state update, and the commands it passes on to its frame.
#include "winui/ControlBar.h"
#include "winui/Dc.h"
#include "winui/FrameWnd.h"
#include "winui/MouseTracking.h"
#include "winui/Resources.h"
#include "winui/ToolTipCtrl.h"

#include <memory>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// One tip window per process: only one tool is under the mouse at a time.
CToolTipCtrl* SharedTip(CWnd* owner)
{
    static std::unique_ptr<CToolTipCtrl> tip;
    if (tip && !::IsWindow(tip->m_hWnd))
        tip.reset();
    if (!tip) {
        tip = std::make_unique<CToolTipCtrl>();
        if (!tip->Create(owner)) {
            tip.reset();
            return nullptr;
        }
    }
    return tip.get();
}

} // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    size.cx = (bStretch && bHorz ? 32767 : 0);
    size.cy = (bStretch && !bHorz ? 32767 : 0);
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

INT_PTR CControlBar::OnToolHitTest(CPoint point, CRect* pRect) const
{
    // The child control under the point, by its id.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        const int id = ::GetDlgCtrlID(child);
        if (r.PtInRect(point) && id != 0 && id != -1) {
            if (pRect)
                *pRect = r;
            return id;
        }
    }
    return -1;
}

CString CControlBar::GetToolTipText(UINT nID)
{
    const std::string text = winui::LoadResourceString(nID);
    const size_t lf = text.find('\n');
    return CString(lf == std::string::npos ? text : text.substr(lf + 1));
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle != dwStyle) {
        m_dwStyle = dwStyle;
        if (m_hWnd)
            Invalidate();
    }
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    if (m_uMRUDockID == 0)
        m_uMRUDockID = (m_dwDockStyle & CBRS_ALIGN_TOP)      ? AFX_IDW_DOCKBAR_TOP
                       : (m_dwDockStyle & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                       : (m_dwDockStyle & CBRS_ALIGN_LEFT)   ? AFX_IDW_DOCKBAR_LEFT
                       : (m_dwDockStyle & CBRS_ALIGN_RIGHT)  ? AFX_IDW_DOCKBAR_RIGHT
                                                             : 0;
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsHorzDocked() const
{
    return m_pDockBar != nullptr && !m_pDockBar->m_bFloating && m_pDockBar->IsHorz();
}

BOOL CControlBar::IsVertDocked() const
{
    return m_pDockBar != nullptr && !m_pDockBar->m_bFloating && !m_pDockBar->IsHorz();
}

BOOL CControlBar::IsVisible() const
{
    if (m_hWnd == nullptr || !(GetStyle() & WS_VISIBLE))
        return FALSE;
    // A floating bar is seen when its frame is.
    return !IsFloating() || IsWindowVisible();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return GetParentFrame();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const DWORD s = m_dwStyle;
    if (s & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (s & CBRS_BORDER_TOP)
        rect.top += 1;
    if (s & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (s & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
    // A docked bar's gripper sits before its contents.
    if ((s & CBRS_GRIPPER) && !IsFloating()) {
        if (bHorz)
            rect.left += 6;
        else
            rect.top += 6;
    }
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const DWORD s = m_dwStyle;
    if (s & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        rect.top += 1;
    }
    if (s & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, shadow);
        rect.bottom -= 1;
    }
    if (s & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), light);
        rect.left += 1;
    }
    if (s & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), shadow);
        rect.right -= 1;
    }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating())
        return;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        pDC->Draw3dRect(rect.left + 2, rect.top + 2, 3, rect.Height() - 4, light, shadow);
    } else {
        pDC->Draw3dRect(rect.left + 2, rect.top + 2, rect.Width() - 4, 3, light, shadow);
    }
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(pDC, rect);
    DrawGripper(pDC, rect);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_LBUTTONDOWN)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    if (!(m_dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY)))
        return FALSE;
    CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    ::ClientToScreen(pMsg->hwnd, &point);
    const CPoint screen = point;
    ScreenToClient(&point);
    const INT_PTR hit = pMsg->message == WM_LBUTTONDOWN ? -1 : OnToolHitTest(point, nullptr);
    if (hit == m_nHitLast)
        return FALSE;
    m_nHitLast = hit;
    if ((m_dwStyle & CBRS_FLYBY) && m_pDockSite && ::IsWindow(m_pDockSite->m_hWnd))
        m_pDockSite->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(hit > 0 ? hit : AFX_IDS_IDLEMESSAGE));
    // The pointer leaving the bar from a button takes its prompt along.
    if (hit > 0 && pMsg->hwnd == m_hWnd) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    if (m_dwStyle & CBRS_TOOLTIPS) {
        CToolTipCtrl* tip = SharedTip(this);
        const CString text = hit > 0 ? GetToolTipText(static_cast<UINT>(hit)) : CString();
        if (tip && !text.IsEmpty())
            tip->ShowText(text, CPoint(screen.x, screen.y + 20));
        else if (tip)
            tip->Pop();
    }
    return FALSE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSELEAVE:
        if (m_nHitLast > 0) {
            m_nHitLast = -1;
            if ((m_dwStyle & CBRS_FLYBY) && m_pDockSite && ::IsWindow(m_pDockSite->m_hWnd))
                m_pDockSite->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM: {
        // What the bar does not take itself goes to its frame.
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        if (m_pDockSite && ::IsWindow(m_pDockSite->m_hWnd))
            return m_pDockSite->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pDockSite == nullptr)
        if (CWnd* parent = GetParent())
            m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    CWnd::OnDestroy();
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnLButtonDblClk(UINT, CPoint)
{
    // A double click off the bar's tools floats a docked bar and docks a floating one again.
    CFrameWnd* site = m_pDockSite;
    if (site == nullptr || m_dwDockStyle == 0 || dynamic_cast<CDockBar*>(this))
        return;
    if (IsFloating()) {
        site->DockControlBar(this, m_uMRUDockID);
    } else {
        CRect r;
        GetWindowRect(&r);
        site->FloatControlBar(this, m_ptMRUFloatPos.x >= 0 ? m_ptMRUFloatPos : r.TopLeft());
    }
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (!(GetStyle() & WS_VISIBLE) || align == 0)
        return 0;
    CRect rect(layout->rect);
    const CSize avail = rect.Size();
    DWORD mode = layout->bStretch ? LM_STRETCH : 0;
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        mode |= LM_HORZ | LM_HORZDOCK;
    else
        mode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, mode);
    size.cx = std::min(size.cx, avail.cx);
    size.cy = std::min(size.cy, avail.cy);
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            layout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    MoveWindow(&rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CFrameWnd* target = m_pDockSite ? m_pDockSite : GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

namespace {

// The state of a child control, set by its command's update handler.
class CControlCmdUI : public CCmdUI {
public:
    void SetText(LPCSTR lpszText) override
    {
        // Only buttons and statics show their command's text; an edit keeps what was typed.
        if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & (DLGC_BUTTON | DLGC_STATIC)))
            CCmdUI::SetText(lpszText);
    }
};

} // namespace

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (pTarget == nullptr)
        return;
    CControlCmdUI state;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id <= 0 || id == 0xFFFF)
            continue;
        state.m_pOther = CWnd::FromHandle(child);
        state.m_nID = static_cast<UINT>(id);
        // Buttons follow their commands; other controls only what a handler says.
        const bool button = (::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0;
        state.DoUpdate(pTarget, bDisableIfNoHndler && button);
    }
}
