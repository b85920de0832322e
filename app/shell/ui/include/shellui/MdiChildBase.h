// The base of every document window of the main frame: its own accelerator
// table and menu shortcut texts by window kind, the close question the frame
// asks, a turn in the idle task list, idle runs while one of its menus is
// open during playback, and a tidy status bar when it loses activation.
#pragma once

#include "shell/IdleTaskList.h"
#include "winui/afxwin.h"

// The child's menu-loop timer.
constexpr UINT_PTR kChildMenuLoopTimer = 39521;

class CQVTMDIChildWindow : public CMDIChildWnd, public IdleTaskWindow {
    DECLARE_DYNAMIC(CQVTMDIChildWindow)
public:
    CQVTMDIChildWindow();
    ~CQVTMDIChildWindow() override;

    // The window kind's tag: the key of its accelerator table and shortcut texts.
    virtual LPCSTR GetClassName();
    // FALSE refuses to close (asked by the frame's close-all and exit).
    virtual BOOL CanCloseWindow();
    void OnIdleTask() override;

    // After the shortcut keys changed: a new table and new menu texts.
    void RebuildAccelerators();
    UINT_PTR GetMenuLoopTimer() const { return m_nMenuLoopTimer; }
    // The window class is named by the tag: the key tables find the kind by it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    DECLARE_MESSAGE_MAP()

private:
    void BuildAccelerators();
    void DestroyAccelerators();

    UINT_PTR m_nMenuLoopTimer = 0;
};
