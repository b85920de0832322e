// CMDIChildWnd: a document window inside the frame's MDI client, with its
// own title, menu and accelerators, activated through the client.
#include "winui/FrameWnd.h"
#include "winui/Resources.h"
#include "winui/WinApp.h"

IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_MDIACTIVATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, void*)
{
    if (pParentWnd == nullptr)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr)
        return FALSE;
    const HWND client = pParentWnd->m_hWndMDIClient;
    if (lpszWindowName)
        m_strTitle = lpszWindowName;

    CRect r(rect);
    if (r.left == CW_USEDEFAULT || r.right == CW_USEDEFAULT) {
        // A new window goes a step further in than the ones before it, three quarters of the client in size.
        CRect area;
        ::GetClientRect(client, &area);
        int count = 0;
        for (HWND h = ::GetWindow(client, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            ++count;
        const int step = (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME)) * (count % 8);
        r = CRect(step, step, step + std::max(1, area.Width() * 3 / 4), step + std::max(1, area.Height() * 3 / 4));
    }
    BOOL maximised = FALSE;
    pParentWnd->MDIGetActive(&maximised);
    const DWORD style = (dwStyle | WS_CHILD) & ~(WS_VISIBLE | WS_POPUP);
    if (!CWnd::CreateEx(WS_EX_MDICHILD, lpszClassName ? lpszClassName : AFX_FRAME_CLASS, m_strTitle, style, r.left,
                        r.top, r.Width(), r.Height(), client, nullptr, nullptr))
        return FALSE;
    if (maximised || (dwStyle & WS_MAXIMIZE))
        ::ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    if (dwStyle & WS_VISIBLE)
        ::ShowWindow(m_hWnd, SW_SHOWNA);
    MDIActivate();
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext)
{
    const std::string title = winui::LoadResourceString(nIDResource);
    m_strTitle = title.substr(0, title.find('\n'));
    m_nIDHelp = nIDResource;
    if (winui::res::FindResource(4 /* RT_MENU */, nIDResource)) {
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource));
        m_bOwnsSharedMenu = m_hMenuShared != nullptr;
    }
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    if (!Create(nullptr, m_strTitle, dwDefaultStyle & ~FWS_ADDTOTITLE, rectDefault,
                dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext))
        return FALSE;
    SetResourceIcon(nIDResource);
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    const HWND client = ::GetParent(m_hWnd);
    return client ? dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client))) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        ::SendMessage(frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    BOOL maximised = FALSE;
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIGetActive(&maximised);
    if (nCmdShow == -1)
        nCmdShow = maximised ? SW_SHOWMAXIMIZED : SW_SHOWNA;
    ::ShowWindow(m_hWnd, nCmdShow);
    MDIActivate();
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame ? frame->GetMessageBar() : nullptr;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG*)
{
    // Its keys are the frame's to translate, with this window's table while it is active.
    return FALSE;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr)
        return;
    if (bActivate)
        frame->OnUpdateFrameMenu(m_hMenuShared);
    else if (pActivateWnd == nullptr)
        frame->OnUpdateFrameMenu(nullptr); // the last window lost the activation
}

void CMDIChildWnd::OnDestroy()
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame && frame->m_hWndMDIClient)
        ::SendMessage(frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 1);
    // The frame must not keep showing a menu that goes with this window,
    // unless the window activated in its place shares it.
    const CMDIChildWnd* next = frame ? frame->MDIGetActive() : nullptr;
    const bool nextShares = next && next != this && next->m_hMenuShared == m_hMenuShared;
    if (frame && m_hMenuShared && ::GetMenu(frame->m_hWnd) == m_hMenuShared && !nextShares)
        frame->OnUpdateFrameMenu(nullptr);
    if (m_bOwnsSharedMenu && m_hMenuShared && (!frame || ::GetMenu(frame->m_hWnd) != m_hMenuShared))
        ::DestroyMenu(m_hMenuShared);
    m_hMenuShared = nullptr;
    m_bOwnsSharedMenu = false;
    CWnd::OnDestroy();
}
