// The status bar: its panes laid out across the bar, their texts, the
// prompt in pane 0, owner-drawn panes, and the indicator panes' CCmdUI.
#include "winui/Dc.h"
#include "winui/FrameWnd.h"
#include "winui/Resources.h"
#include "winui/StatusBar.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

constexpr int kPaneGap = 2;  // between panes
constexpr int kTextInset = 3; // between a pane's edge and its text

class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* bar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        if (!bOn)
            style |= SBPS_DISABLED;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int nCheck) override
    {
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        if (nCheck != 0)
            style |= SBPS_POPOUT;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), style);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR lpszText) override { bar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

int TextWidth(CWnd* wnd, LPCSTR text)
{
    CClientDC dc(wnd);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    const int cx = dc.GetTextExtent(text ? text : "").cx;
    dc.SelectObject(old);
    return cx;
}

} // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    SetBorders(0, 2, 0, 0);
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    const CRect empty;
    if (!CWnd::Create("msctls_statusbar32", nullptr, (dwStyle & ~CBRS_ALL) | dwCtrlStyle, empty, pParentWnd, nID))
        return FALSE;
    TEXTMETRIC tm{};
    CClientDC dc(this);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    m_cyHeight = std::max<int>(20, tm.tmHeight + 2 * kTextInset + m_cyTopBorder);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr)
        return FALSE;
    m_panes.clear();
    BOOL all = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray ? lpIDArray[i] : ID_SEPARATOR, SBPS_NORMAL, 0, CString()};
        if (pane.id == ID_SEPARATOR) {
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            const std::string text = winui::LoadResourceString(pane.id);
            if (text.empty())
                all = FALSE;
            pane.text = text;
            pane.cx = TextWidth(this, text.c_str());
        }
        m_panes.push_back(pane);
    }
    m_nCount = static_cast<int>(m_panes.size());
    Invalidate();
    return all;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

std::vector<CRect> CStatusBar::PaneRects() const
{
    CRect client;
    GetClientRect(&client);
    client.top += m_cyTopBorder;
    int fixed = 0, stretching = 0;
    for (const Pane& p : m_panes) {
        fixed += (p.style & SBPS_STRETCH) ? 0 : p.cx + 2 * kTextInset;
        stretching += (p.style & SBPS_STRETCH) ? 1 : 0;
    }
    fixed += kPaneGap * static_cast<int>(m_panes.size());
    // The stretching panes share the room left, each at least as wide as asked.
    const int spare = std::max(0, client.Width() - fixed);
    std::vector<CRect> rects;
    int x = client.left;
    int shared = 0;
    for (const Pane& p : m_panes) {
        int width = p.cx + 2 * kTextInset;
        if (p.style & SBPS_STRETCH) {
            const int share = spare / stretching + (++shared == stretching ? spare % stretching : 0);
            width = std::max(width, share);
        }
        rects.emplace_back(x, client.top, x + width, client.bottom);
        x += width + kPaneGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const std::vector<CRect> rects = PaneRects();
    *lpRect = nIndex >= 0 && nIndex < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(nIndex)] : CRect();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= m_nCount) {
        nID = 0, nStyle = 0, cxWidth = 0;
        return;
    }
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    nID = p.id, nStyle = p.style, cxWidth = p.cx;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    const bool moved = p.cx != cxWidth || (p.style & SBPS_STRETCH) != (nStyle & SBPS_STRETCH);
    p.id = nID, p.style = nStyle, p.cx = std::max(0, cxWidth);
    if (moved)
        Invalidate();
    else
        InvalidatePane(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_nCount || m_panes[static_cast<size_t>(nIndex)].style == nStyle)
        return;
    const bool moved = (m_panes[static_cast<size_t>(nIndex)].style ^ nStyle) & SBPS_STRETCH;
    m_panes[static_cast<size_t>(nIndex)].style = nStyle;
    if (moved)
        Invalidate();
    else
        InvalidatePane(nIndex);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = GetPaneText(nIndex);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    const CString text(lpszNewText ? lpszNewText : "");
    if (p.text.str() == text.str())
        return TRUE;
    p.text = text;
    if (bUpdate)
        InvalidatePane(nIndex);
    return TRUE;
}

void CStatusBar::InvalidatePane(int nIndex)
{
    if (m_hWnd == nullptr)
        return;
    CRect r;
    GetItemRect(nIndex, &r);
    InvalidateRect(&r, TRUE);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    int width = 0;
    for (const Pane& p : m_panes)
        width += p.cx + 2 * kTextInset + kPaneGap;
    return CSize(bStretch ? 32767 : width, m_cyHeight);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)].id;
        // An indicator without a handler keeps its text: panes are never disabled for that.
        state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Owner-drawn panes belong to the owner frame.
    if (m_pDockSite && ::IsWindow(m_pDockSite->m_hWnd))
        m_pDockSite->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID()),
                                 reinterpret_cast<LPARAM>(lpDrawItemStruct));
}

void CStatusBar::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawBorders(pDC, client);
    CFont* old = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    pDC->SetBkMode(TRANSPARENT);
    const std::vector<CRect> rects = PaneRects();
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < m_nCount; ++i) {
        const Pane& p = m_panes[static_cast<size_t>(i)];
        const CRect& r = rects[static_cast<size_t>(i)];
        if (!(p.style & SBPS_NOBORDERS)) {
            if (p.style & SBPS_POPOUT)
                pDC->Draw3dRect(&r, light, shadow);
            else
                pDC->Draw3dRect(&r, shadow, light);
        }
        if (p.style & SBPS_OWNERDRAW) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_STATIC;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
            dis.itemID = static_cast<UINT>(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = m_hWnd;
            dis.hDC = pDC->m_hDC;
            dis.rcItem = CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
            const int saved = pDC->SaveDC();
            DrawItem(&dis);
            pDC->RestoreDC(saved);
            continue;
        }
        if (p.style & SBPS_DISABLED)
            continue; // a disabled indicator shows no text
        CRect text(r.left + kTextInset, r.top, r.right - kTextInset, r.bottom);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        pDC->DrawText(p.text.str(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(old);
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's text is pane 0: the message bar's prompts land there.
    if (message == WM_SETTEXT) {
        SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    }
    if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH) {
        const std::string text = GetPaneText(0).str();
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        if (wParam == 0 || lParam == 0)
            return 0;
        const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
        std::copy_n(text.data(), n, reinterpret_cast<char*>(lParam));
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Invalidate(); // the stretching panes moved
}
