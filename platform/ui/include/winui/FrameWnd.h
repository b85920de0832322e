// Frame windows: the main window with its menu, accelerators, title and
// control bars around a client area (CFrameWnd); the multiple-document frame
// whose client area holds document windows (CMDIFrameWnd, CMDIChildWnd); and
// the small frame a floating bar lives in (CMiniDockFrameWnd).
#pragma once

#include "winui/CString.h"
#include "winui/ControlBar.h"
#include "winui/Wnd.h"

#include <vector>

class CDockState;
class CMDIChildWnd;

// The MDI client's messages.
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_MDIREFRESHMENU 0x0234
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define WS_EX_MDICHILD 0x00000040L

// What the MDI client is created with: the popup that lists the windows and
// the command id of the first entry.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

// void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
#define ON_WM_MDIACTIVATE()                                                                          \
    WINUI_WM_(WM_MDIACTIVATE,                                                                        \
              self->OnMDIActivate(reinterpret_cast<HWND>(call.lParam) == self->m_hWnd,               \
                                  WINUI_WND_(call.lParam), WINUI_WND_(call.wParam));                 \
              return 0;)

// Commands and prompts the frames handle themselves.
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002

// The frame's default style adds the active document's name to the title.
#define FWS_ADDTOTITLE 0x00008000L

// Where DockControlBar and FloatControlBar take a bar from and to.
#define AFX_FRAME_CLASS "AfxFrameOrView"

class WINUI_API CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // The frame from resource nIDResource: its menu, its accelerator table,
    // and its title from the string of that id (the text before any line break).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, void* pContext = nullptr);
    using CWnd::Create;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, void* pContext = nullptr);

    // Shows the frame (SW_SHOW unless nCmdShow says otherwise) and brings it to the top.
    virtual void ActivateFrame(int nCmdShow = -1);
    // The frame commands go to: the active MDI child of an MDI frame, else this frame.
    virtual CFrameWnd* GetActiveFrame();
    // The status bar, where prompts appear.
    virtual CWnd* GetMessageBar();
    // The prompt of a command: its string up to the line break.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // Lays the control bars out along the edges and gives the rest to the client.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Lays out the children whose ids lie in nIDFirst..nIDLast and gives the
    // remaining area to the child nIDLeftOver.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, LPRECT lpRectLeft = nullptr);
    // The frame (and the application's other frames) may close now.
    virtual BOOL CanCloseFrame();

    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    CString GetTitle() const { return m_strTitle; }
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }
    HMENU GetDefaultMenu() const { return m_hMenuDefault; }
    BOOL IsFrameWnd() const { return TRUE; }

    // Control bars of this frame.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats the bar in a mini frame whose top-left corner is at the point (screen).
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The bar layout by name in the registry profile (see CDockState).
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0;    // the command whose prompt is tracked (menu selection, tool)
    UINT m_nIDLastMessage = 0; // the prompt shown last
    std::vector<CControlBar*> m_listControlBars;
    const CRuntimeClass* m_pFloatingFrameClass = nullptr;
    CRect m_rectBorder;

protected:
    // The icon resource of the id, when there is one, as both of the frame's icons.
    void SetResourceIcon(UINT nIDResource);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, void* pContext);
    // Sends WM_SETMESSAGESTRING for the tracked prompt when it changed.
    void UpdateMessageText();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;

private:
    CDockBar* FindDockBar(UINT nDockBarID) const;
    bool m_bInRecalcLayout = false;
};

// The document windows' frame: its client area is the MDI client window,
// whose children are the CMDIChildWnd windows.
class WINUI_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    // Creates the MDI client (id AFX_IDW_PANE_FIRST) and keeps the Window
    // menu's child list in the popup of the menu that holds ID_WINDOW_* items.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of the frame's menu where the child list goes.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    void MDIActivate(CWnd* pWndActivate);
    // The active child; *pbMaximized tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDITile(int nType = MDITILE_HORIZONTAL);
    void MDICascade();
    void MDIIconArrange();
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, void* pContext) override;
    // Puts the menu of the active child (or the frame's own) on the menu bar.
    void OnUpdateFrameMenu(HMENU hMenuAlt);
    afx_msg void OnWindowCascade();
    afx_msg void OnWindowTileHorz();
    afx_msg void OnWindowTileVert();
    afx_msg void OnWindowArrange();
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    friend class CMDIChildWnd;
};

class WINUI_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    CMDIChildWnd();

    // Creates the window as a child of the frame's MDI client and activates it.
    using CWnd::Create;
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, void* pContext = nullptr);
    // As Create, with the title, the shared menu and the accelerators of the resource.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, void* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();
    void ActivateFrame(int nCmdShow = -1) override;
    CWnd* GetMessageBar() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The menu the frame shows while this child is active; null for the frame's own.
    HMENU m_hMenuShared = nullptr;

protected:
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool m_bOwnsSharedMenu = false; // loaded by LoadFrame
};

// The caption-bar frame a floating control bar lives in, owned by its dock site.
class WINUI_API CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The frame fits itself around the bar.
    void FitToBar();
    CDockBar m_wndDockBar{TRUE};

protected:
    // Closing the frame hides its bar; the frame goes when the bar is docked again.
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
