#include "shellui/SolidColorDockBar.h"

IMPLEMENT_DYNAMIC(CQVTSolidColorDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CQVTSolidColorDockBar, CDockBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQVTSolidColorDockBar::CQVTSolidColorDockBar(COLORREF colour) : m_colour(colour)
{
    m_brush.CreateSolidBrush(colour);
}

BOOL CQVTSolidColorDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CDockBar::Create(pParentWnd, dwStyle, nID);
}

void CQVTSolidColorDockBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillRect(&client, &m_brush);
}

BOOL CQVTSolidColorDockBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL EnableSolidColorDocking(CFrameWnd* frame)
{
    struct Side {
        UINT id;
        DWORD style;
    };
    static constexpr Side kSides[] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
    };
    for (const Side& side : kSides) {
        if (frame->GetDlgItem(static_cast<int>(side.id)) != nullptr)
            continue;
        auto* bar = new CQVTSolidColorDockBar(::GetSysColor(COLOR_BTNFACE));
        if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.style, side.id)) {
            delete bar;
            return FALSE;
        }
    }
    // The library's docking finds the bars just made and adds the mini frame.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}
