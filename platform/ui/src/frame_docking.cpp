// The frame's bar layout: bars along the edges in creation order, the rest
// for the client; docking bars into the edges, floating them in mini
// frames, showing and hiding them, and their layout as a dock state.
#include "winui/DockState.h"
#include "winui/FrameWnd.h"

namespace {

struct Side {
    DWORD align;
    UINT id;
    DWORD barStyle;
};

// The order in which sides are tried and created.
constexpr Side kSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

CMiniDockFrameWnd* FloatingFrameOf(const CControlBar* bar)
{
    if (!bar->IsFloating())
        return nullptr;
    return dynamic_cast<CMiniDockFrameWnd*>(bar->m_pDockBar->GetParentFrame());
}

} // namespace

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = true;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, &m_rectBorder);
    m_bInRecalcLayout = false;
}

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, LPRECT lpRectLeft)
{
    AFX_SIZEPARENTPARAMS layout{};
    CRect client;
    GetClientRect(&client);
    layout.rect = client;
    layout.bStretch = TRUE;
    HWND leftOver = nullptr;
    // Oldest child first: the first bar created takes the outermost place.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id == nIDLeftOver)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast)
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (lpRectLeft)
        *lpRectLeft = CRect(layout.rect.left - client.left, layout.rect.top - client.top,
                            client.right - layout.rect.right, client.bottom - layout.rect.bottom);
    if (leftOver) {
        CRect r(layout.rect);
        r.NormalizeRect();
        ::MoveWindow(leftOver, r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()), TRUE);
    }
}

CDockBar* CFrameWnd::FindDockBar(UINT nDockBarID) const
{
    for (CControlBar* bar : m_listControlBars)
        if (auto* dock = dynamic_cast<CDockBar*>(bar); dock && dock->m_hWnd && !dock->m_bFloating &&
                                                       static_cast<UINT>(dock->GetDlgCtrlID()) == nDockBarID)
            return dock;
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const Side& side : kSides) {
        if (!(dwDockStyle & side.align) || FindDockBar(side.id))
            continue;
        auto* dock = new CDockBar;
        if (!dock->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | side.barStyle, side.id))
            delete dock;
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* dock = nullptr;
    for (const Side& side : kSides) {
        if (nDockBarID != 0 && nDockBarID != side.id)
            continue;
        if ((pBar->m_dwDockStyle & side.align) == 0)
            continue;
        if ((dock = FindDockBar(side.id)) != nullptr)
            break;
    }
    if (dock)
        DockControlBar(pBar, dock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pDockBar == nullptr)
        return;
    CMiniDockFrameWnd* oldFrame = FloatingFrameOf(pBar);
    if (oldFrame) {
        CRect r;
        oldFrame->GetWindowRect(&r);
        pBar->m_ptMRUFloatPos = r.TopLeft();
    }
    pDockBar->DockControlBar(pBar, lpRect);
    if (oldFrame && oldFrame->m_wndDockBar.GetRows().empty())
        oldFrame->DestroyWindow();
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr)
        return;
    CMiniDockFrameWnd* frame = FloatingFrameOf(pBar);
    if (frame == nullptr) {
        const CRuntimeClass* cls = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
        frame = dynamic_cast<CMiniDockFrameWnd*>(cls->CreateObject());
        if (frame == nullptr)
            return;
        if (!frame->Create(this, dwStyle)) {
            // The frame deletes itself once its window is gone; without a window it is ours to delete.
            if (frame->m_hWnd == nullptr)
                delete frame;
            return;
        }
        frame->m_wndDockBar.DockControlBar(pBar);
        std::string title;
        pBar->GetWindowText(title);
        frame->SetWindowText(title.c_str());
    }
    frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->FitToBar();
    pBar->m_ptMRUFloatPos = point;
    if (pBar->GetStyle() & WS_VISIBLE)
        frame->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (CMiniDockFrameWnd* frame = FloatingFrameOf(pBar)) {
        if (bShow)
            frame->FitToBar();
        frame->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_hWnd == nullptr)
            continue;
        auto* info = new CControlBarInfo;
        info->m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
        info->m_pBar = bar;
        info->m_uMRUDockID = bar->m_uMRUDockID;
        info->m_ptMRUFloatPos = bar->m_ptMRUFloatPos;
        if (auto* dock = dynamic_cast<CDockBar*>(bar)) {
            info->m_bDockBar = TRUE;
            info->m_bVisible = TRUE;
            info->m_bHorz = dock->IsHorz();
            for (const auto& row : dock->GetRows()) {
                for (CControlBar* docked : row)
                    info->m_arrBarID.push_back(static_cast<UINT>(docked->GetDlgCtrlID()));
                info->m_arrBarID.push_back(0);
            }
        } else {
            info->m_bVisible = (bar->GetStyle() & WS_VISIBLE) != 0;
            info->m_bFloating = bar->IsFloating();
            info->m_bHorz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
            if (CMiniDockFrameWnd* frame = FloatingFrameOf(bar)) {
                CRect r;
                frame->GetWindowRect(&r);
                info->m_pointPos = r.TopLeft();
            } else {
                info->m_pointPos = CPoint(bar->m_nDockPos, 0);
            }
        }
        state.m_arrBarInfo.push_back(info);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    // The rows of every dock bar first, then the floating bars and visibility.
    for (const CControlBarInfo* info : state.m_arrBarInfo) {
        if (!info->m_bDockBar)
            continue;
        CDockBar* dock = FindDockBar(info->m_nBarID);
        if (dock == nullptr)
            continue;
        bool newRow = true;
        for (UINT id : info->m_arrBarID) {
            if (id == 0) {
                newRow = true;
                continue;
            }
            CControlBar* bar = GetControlBar(id);
            if (bar == nullptr || dynamic_cast<CDockBar*>(bar))
                continue;
            const CControlBarInfo* own = nullptr;
            for (const CControlBarInfo* other : state.m_arrBarInfo)
                if (!other->m_bDockBar && other->m_nBarID == id)
                    own = other;
            if (own && own->m_bFloating)
                continue;
            CMiniDockFrameWnd* oldFrame = FloatingFrameOf(bar);
            dock->DockControlBar(bar, nullptr);
            auto& rows = dock->m_rows;
            if (!newRow && rows.size() >= 2) {
                // Join the row before: the bar was put in a row of its own at the end.
                rows.pop_back();
                rows.back().push_back(bar);
            }
            bar->m_nDockPos = own ? static_cast<int>(own->m_pointPos.x) : 0;
            if (oldFrame && oldFrame->m_wndDockBar.GetRows().empty())
                oldFrame->DestroyWindow();
            newRow = false;
        }
    }
    for (const CControlBarInfo* info : state.m_arrBarInfo) {
        if (info->m_bDockBar)
            continue;
        CControlBar* bar = GetControlBar(info->m_nBarID);
        if (bar == nullptr)
            continue;
        bar->m_uMRUDockID = info->m_uMRUDockID;
        if (info->m_bFloating) {
            bar->ShowWindow(info->m_bVisible ? SW_SHOWNA : SW_HIDE);
            FloatControlBar(bar, info->m_pointPos);
        }
        bar->m_ptMRUFloatPos = info->m_ptMRUFloatPos;
        ShowControlBar(bar, info->m_bVisible, TRUE);
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    if (!state.m_arrBarInfo.empty())
        SetDockState(state);
}
