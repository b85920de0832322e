// Tool tips: a hidden popup that shows the text of the tool under the mouse.
#include "ToolTips.h"

#include "winui/Dc.h"
#include "winui/Resources.h"
#include "winui/ToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kPadding = 3;
constexpr UINT_PTR kAutoPopTimer = 1;

// The shown tips, each with the window the pointer was over when it showed.
struct ShownTip {
    CToolTipCtrl* tip;
    HWND over;
};

std::vector<ShownTip>& ShownTips()
{
    static std::vector<ShownTip> shown;
    return shown;
}

void Forget(CToolTipCtrl* tip)
{
    auto& shown = ShownTips();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [tip](const ShownTip& s) { return s.tip == tip; }),
                shown.end());
}

template <typename Test>
void HideWhere(Test test)
{
    std::vector<CToolTipCtrl*> hide;
    for (const ShownTip& s : ShownTips())
        if (test(s))
            hide.push_back(s.tip);
    for (CToolTipCtrl* tip : hide)
        tip->Pop();
}

HFONT TipFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace

namespace winui::detail {

void HideToolTipsAwayFrom(HWND under)
{
    HideWhere([under](const ShownTip& s) { return s.over && under != s.over && !::IsChild(s.over, under); });
}

void HideToolTipsOver(HWND left)
{
    HideWhere([left](const ShownTip& s) { return s.over == left; });
}

void HideAllToolTips()
{
    HideWhere([](const ShownTip&) { return true; });
}

} // namespace winui::detail

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    Forget(this);
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    if (dwDuration == TTDT_AUTOPOP)
        m_nAutoPop = iTime;
    else if (dwDuration == TTDT_AUTOMATIC)
        m_nAutoPop = 5000;
}

void CToolTipCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAutoPopTimer)
        Pop();
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    const HWND owner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | WS_BORDER | dwStyle, 0,
                          0, 0, 0, owner, nullptr);
}

CToolTipCtrl::Tool* CToolTipCtrl::FindTool(HWND hwnd, UINT_PTR id)
{
    for (Tool& t : m_tools)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

const CToolTipCtrl::Tool* CToolTipCtrl::FindTool(HWND hwnd, UINT_PTR id) const
{
    for (const Tool& t : m_tools)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    DelTool(pWnd, nIDTool);
    m_pShown = nullptr; // the list may move; the tip stays up as text of no tool
    m_tools.push_back({pWnd->m_hWnd, nIDTool, lpRectTool ? CRect(*lpRectTool) : CRect(), lpRectTool == nullptr,
                       CString(lpszText ? lpszText : "")});
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    return AddTool(pWnd, winui::LoadResourceString(nIDText).c_str(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return;
    if (FindTool(pWnd->m_hWnd, nIDTool))
        Pop(); // the shown tool may move in the list as well
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                 [&](const Tool& t) { return t.hwnd == pWnd->m_hWnd && t.id == nIDTool; }),
                  m_tools.end());
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return;
    if (Tool* t = FindTool(pWnd->m_hWnd, nIDTool)) {
        t->text = lpszText ? lpszText : "";
        if (t == m_pShown)
            SetWindowText(t->text);
    }
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    const Tool* t = pWnd ? FindTool(pWnd->m_hWnd, nIDTool) : nullptr;
    str = t ? t->text : CString();
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_bActive = bActivate != FALSE;
    if (!m_bActive)
        Pop();
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (lpMsg == nullptr || m_hWnd == nullptr)
        return;
    if (lpMsg->message != WM_MOUSEMOVE) {
        if (lpMsg->message >= WM_LBUTTONDOWN && lpMsg->message <= WM_MBUTTONDBLCLK)
            Pop();
        return;
    }
    const CPoint point(GET_X_LPARAM(lpMsg->lParam), GET_Y_LPARAM(lpMsg->lParam));
    const Tool* hit = nullptr;
    for (const Tool& t : m_tools) {
        if (t.hwnd != lpMsg->hwnd)
            continue;
        CRect area = t.rect;
        if (t.whole)
            ::GetClientRect(t.hwnd, &area);
        if (area.PtInRect(point)) {
            hit = &t;
            break;
        }
    }
    if (hit == m_pShown) {
        // A moving pointer keeps its tip up; one that rests lets it go.
        if (hit)
            SetTimer(kAutoPopTimer, static_cast<UINT>(m_nAutoPop), nullptr);
        return;
    }
    if (hit == nullptr || !m_bActive || hit->text.IsEmpty()) {
        Pop();
        return;
    }
    CPoint screen = point;
    ::ClientToScreen(lpMsg->hwnd, &screen);
    ShowText(hit->text, CPoint(screen.x, screen.y + 20));
    for (ShownTip& shown : ShownTips())
        if (shown.tip == this)
            shown.over = lpMsg->hwnd;
    m_pShown = hit;
}

void CToolTipCtrl::ShowText(LPCSTR lpszText, CPoint ptScreen)
{
    if (m_hWnd == nullptr)
        return;
    SetWindowText(lpszText);
    CSize size;
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(CFont::FromHandle(TipFont()));
        size = dc.GetTextExtent(lpszText ? lpszText : "");
        dc.SelectObject(old);
    }
    SetWindowPos(nullptr, ptScreen.x, ptScreen.y, size.cx + 2 * kPadding + 2, size.cy + 2 * kPadding + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_pShown = nullptr;
    ShowWindow(SW_SHOWNA);
    Invalidate();
    Forget(this);
    ShownTips().push_back({this, winui::detail::WindowUnderMouse()});
    SetTimer(kAutoPopTimer, static_cast<UINT>(m_nAutoPop), nullptr);
}

void CToolTipCtrl::Pop()
{
    m_pShown = nullptr;
    Forget(this);
    if (m_hWnd)
        KillTimer(kAutoPopTimer);
    if (m_hWnd && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

BOOL CToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_INFOBK));
    return TRUE;
}

void CToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(kPadding, kPadding);
    std::string text;
    GetWindowText(text);
    CFont* old = dc.SelectObject(CFont::FromHandle(TipFont()));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_VCENTER);
    dc.SelectObject(old);
}
