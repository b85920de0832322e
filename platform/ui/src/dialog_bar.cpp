// Dialog bars: a control bar built from a dialog template. Its controls'
// commands reach the frame through the bar, and the idle update enables them.
#include "DialogBuild.h"

#include "winui/DialogBar.h"
#include "winui/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar()
{
    SetBorders(0, 0, 0, 0);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    const winui::res::Entry* e = winui::res::FindResource(5 /* RT_DIALOG */, nIDTemplate);
    if (e == nullptr || pParentWnd == nullptr)
        return FALSE;
    winui::res::Dialog tpl = *static_cast<const winui::res::Dialog*>(e->data);
    // A child of the frame without a frame of its own, whatever the template says.
    tpl.style = (tpl.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD |
                (nStyle & ~CBRS_ALL & ~WS_VISIBLE);
    tpl.x = tpl.y = 0;
    m_dwStyle = nStyle & CBRS_ALL;
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    SIZE base{};
    if (winui::detail::BuildDialog(tpl, pParentWnd->m_hWnd, this, &base) == nullptr)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    CRect client;
    GetClientRect(&client);
    m_sizeDefault = client.Size();
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
