// The application and thread objects: idle processing, the walk of
// PreTranslateMessage up the window tree, thread messages, and the entry.
#include "Messages.h"
#include "WindowOps.h"

#include "winui/Icon.h"
#include "winui/Resources.h"
#include "winui/Session.h"
#include "winui/WinApp.h"

#include <string>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

CWinApp* theApp = nullptr;

} // namespace

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::ExitInstance()
{
    return m_nExitCode;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        if (CWnd* main = GetMainWnd(); main && ::IsWindow(main->m_hWnd)) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    return lCount < 0;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr)
        return DispatchThreadMessageEx(pMsg);
    HWND top = winui::detail::TopLevelOf(pMsg->hwnd);
    for (HWND h = pMsg->hwnd; h != nullptr; h = (h == top) ? nullptr : ::GetParent(h)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // A message of another top-level window (a modeless dialog) still gets
    // the main window's accelerators, unless a modal loop disabled it.
    CWnd* main = GetMainWnd();
    if (main && ::IsWindow(main->m_hWnd) && main->m_hWnd != top && ::IsWindowEnabled(main->m_hWnd))
        return main->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    const winui::MessageMapEntry* entry = FindMessageEntry(pMsg->message, 0, 0);
    if (!entry)
        return FALSE;
    const winui::MessageCall call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, nullptr};
    BOOL handled = TRUE;
    entry->thunk(this, call, handled);
    return TRUE;
}

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    theApp = this;
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    if (theApp == this)
        theApp = nullptr;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    CWinThread::OnIdle(lCount);
    return lCount < 1;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(nIDResource));
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* main = GetMainWnd();
    const HWND owner = main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
    return ::MessageBox(owner, lpszPrompt, m_pszAppName ? m_pszAppName : "", nType);
}

CWinApp* AfxGetApp()
{
    return theApp;
}

CWinThread* AfxGetThread()
{
    static CWinThread layerThread;
    return theApp ? static_cast<CWinThread*>(theApp) : &layerThread;
}

CWnd* AfxGetMainWnd()
{
    return AfxGetThread()->GetMainWnd();
}

HINSTANCE AfxGetInstanceHandle()
{
    return theApp ? theApp->m_hInstance : nullptr;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(nullptr, lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    const std::string text = winui::LoadResourceString(nIDPrompt);
    return AfxMessageBox(text.c_str(), nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    app->m_argc = argc;
    app->m_argv = argv;
    static std::string exeName;
    if (argc > 0 && argv[0]) {
        exeName = juce::File::createFileWithoutCheckingPath(argv[0]).getFileNameWithoutExtension().toStdString();
        app->m_pszExeName = exeName.c_str();
    }
    // The application's title (string 57344) names it, else the program file.
    static std::string title;
    if (app->m_pszAppName == nullptr) {
        title = winui::LoadResourceString(57344);
        app->m_pszAppName = title.empty() ? app->m_pszExeName : title.c_str();
    }
    const winui::UiSession session;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd))
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
