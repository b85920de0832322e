// The application object, its message loop with idle processing, and the
// program's entry into the layer.
#pragma once

#include "winui/CString.h"
#include "winui/RecentFileList.h"
#include "winui/Wnd.h"

#include "win32/registry.h"

#include <string>

class CDocument;

class WINUI_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: idle processing (OnIdle with a growing count) whenever
    // no message waits, until WM_QUIT; returns ExitInstance's result.
    virtual int Run();
    // Count 0 updates the command states of the main window and its bars;
    // TRUE asks for another call with the next count.
    virtual BOOL OnIdle(LONG lCount);
    // Offered every message taken from the queue or from input before it is
    // dispatched: the windows from the target up to its top-level window may
    // take it (accelerators, dialog keys). TRUE when one did.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Handles a message posted to the thread rather than a window, through
    // this object's ON_THREAD_MESSAGE entries. TRUE when one took it.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
    // Waits for and dispatches what comes next; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();

    int m_nExitCode = 0;
};

class WINUI_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    // The program's arguments, the program name first.
    int m_argc = 0;
    char** m_argv = nullptr;

    BOOL OnIdle(LONG lCount) override;
    // Writes the recent-file list back before the base's exit.
    int ExitInstance() override;
    // Every AfxMessageBox comes here: the box of the main window with the
    // application's title.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // Asked when the main frame is closed: FALSE keeps it open. The layer
    // keeps no documents, so by default everything may close.
    virtual BOOL SaveAllModified() { return TRUE; }

    // The profile: HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>
    // in the registry of winbase, once SetRegistryKey named the company key
    // (the profile name is the application's name). Before that, reads
    // answer their defaults and writes fail.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    // Opened keys, or null; the caller closes them.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCSTR lpszSection);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    // *ppData is new[]'d for the caller to delete[].
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    // A null entry deletes the section, a null value the entry.
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // The program's icon of that id (LoadIcon); null when it has none.
    HICON LoadIcon(UINT nIDResource) const;

    // Reads the recent-file list of nMaxMRU entries (none for 0).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    CRecentFileList* m_pRecentFileList = nullptr;
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    // The layer keeps no documents: programs open the path themselves and
    // answer null, as they have no document objects either.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);

protected:
    // The recent-file commands: the menu entries, and opening an entry
    // (dropped from the list when it cannot be opened).
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    std::string registryKey_, profileName_;
};

WINUI_API CWinApp* AfxGetApp();
// The application, or a thread object of the layer's when there is none.
WINUI_API CWinThread* AfxGetThread();
WINUI_API CWnd* AfxGetMainWnd();
WINUI_API HINSTANCE AfxGetInstanceHandle();
WINUI_API int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
WINUI_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
WINUI_API void AfxPostQuitMessage(int nExitCode);

// The program's entry: starts the layer (with a display when there is one),
// runs the application's InitInstance and, when it agrees, its Run; returns
// the exit code. main() of the program calls it.
WINUI_API int AfxWinMain(int argc, char** argv);
