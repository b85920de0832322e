// CFrameWnd: the frame from its resource, command routing and accelerators,
// the command-state update of its menus and bars, prompts in the message
// bar, and the close request.
#include "winui/FrameWnd.h"
#include "winui/Icon.h"
#include "winui/Menu.h"
#include "winui/Resources.h"
#include "winui/WinApp.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_INITMENUPOPUP()
ON_WM_ENTERIDLE()
ON_WM_EXITMENULOOP()
ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelect)
ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            return frame;
    return nullptr;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_pDockSite == this)
            bar->m_pDockSite = nullptr;
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The title comes from the frame, not from the document style bit.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, void* pContext)
{
    HMENU menu = nullptr;
    if (lpszMenuName != nullptr) {
        menu = ::LoadMenu(nullptr, lpszMenuName);
        if (menu == nullptr)
            return FALSE;
    }
    m_hMenuDefault = menu;
    if (lpszWindowName)
        m_strTitle = CString(std::string(lpszWindowName));
    // rectDefault leaves the place and size to the system.
    const bool placed = rect.left != CW_USEDEFAULT;
    if (!CWnd::CreateEx(dwExStyle, lpszClassName ? lpszClassName : AFX_FRAME_CLASS, m_strTitle, dwStyle,
                        placed ? static_cast<int>(rect.left) : CW_USEDEFAULT, placed ? static_cast<int>(rect.top) : CW_USEDEFAULT,
                        placed ? static_cast<int>(rect.right - rect.left) : CW_USEDEFAULT,
                        placed ? static_cast<int>(rect.bottom - rect.top) : CW_USEDEFAULT,
                        pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
        // A refused creation ends in WM_NCDESTROY, which deletes the frame: touch no member.
        if (menu && ::IsMenu(menu))
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext)
{
    const std::string title = winui::LoadResourceString(nIDResource);
    m_strTitle = title.substr(0, title.find('\n'));
    m_nIDHelp = nIDResource;
    const bool hasMenu = winui::res::FindResource(4 /* RT_MENU */, nIDResource) != nullptr;
    const CString name = m_strTitle;
    if (!Create(nullptr, name, dwDefaultStyle, rectDefault, pParentWnd,
                hasMenu ? MAKEINTRESOURCE(nIDResource) : nullptr, 0, pContext))
        return FALSE;
    SetResourceIcon(nIDResource);
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

void CFrameWnd::SetResourceIcon(UINT nIDResource)
{
    if (const HICON icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource))) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, void*)
{
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!OnCreateClient(lpCreateStruct, lpCreateStruct->lpCreateParams))
        return -1;
    RecalcLayout();
    return 0;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    const std::string text = winui::LoadResourceString(nID);
    rMessage = text.substr(0, text.find('\n'));
}

BOOL CFrameWnd::CanCloseFrame()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        return app->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnClose()
{
    if (!CanCloseFrame())
        return;
    DestroyWindow();
}

void CFrameWnd::OnNcDestroy()
{
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    CWnd::OnNcDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= 0x0109 && m_hAccelTable)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    pPopupMenu->UpdateCommandUI(this, m_bAutoMenuEnable);
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT item = LOWORD(wParam), flags = HIWORD(wParam);
    if (flags == 0xFFFF && lParam == 0) {
        m_nIDTracking = AFX_IDS_IDLEMESSAGE; // the menu closed
    } else if (item == 0 || (flags & (MF_SEPARATOR | MF_POPUP))) {
        m_nIDTracking = 0;
    } else {
        m_nIDTracking = item;
    }
    UpdateMessageText();
    return 0;
}

void CFrameWnd::UpdateMessageText()
{
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd*)
{
    if (nWhy == MSGF_MENU)
        UpdateMessageText();
}

void CFrameWnd::OnExitMenuLoop(BOOL)
{
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    UpdateMessageText();
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT previous = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        CString message;
        if (lParam != 0)
            message = reinterpret_cast<LPCSTR>(lParam);
        else if (wParam != 0)
            GetMessageString(static_cast<UINT>(wParam), message);
        bar->SetWindowText(message);
        // The bar may belong to another frame (a child's prompts show in the main frame's bar).
        if (CFrameWnd* owner = dynamic_cast<CControlBar*>(bar) ? static_cast<CControlBar*>(bar)->m_pDockSite : nullptr;
            owner && owner != this) {
            owner->m_nIDLastMessage = static_cast<UINT>(wParam);
            owner->m_nIDTracking = static_cast<UINT>(wParam);
        }
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return previous;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Floating bars live in frames of their own, outside this window's children.
    const std::vector<CControlBar*> bars = m_listControlBars;
    for (CControlBar* bar : bars)
        if (bar->IsFloating() && bar->m_hWnd)
            bar->SendMessage(WM_IDLEUPDATECMDUI, wParam);
    return 0;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}
