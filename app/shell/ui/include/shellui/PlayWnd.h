// The plain window bases of the program's container windows: while one of
// their menus is open during playback the idle work (editor cursors, meters)
// keeps running.
#pragma once

#include "winui/afxwin.h"

// The menu-loop timer and its period.
inline constexpr UINT_PTR kPlayWndMenuLoopTimer = 39522;
inline constexpr UINT kPlayWndMenuLoopPeriodMs = 250;

class CPlayWnd : public CWnd {
    DECLARE_DYNCREATE(CPlayWnd)
public:
    CPlayWnd() = default;

    // 0 while no menu is open.
    UINT_PTR GetMenuLoopTimer() const { return menuLoopTimer_; }

protected:
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR menuLoopTimer_ = 0;
};

class CQVTWnd : public CPlayWnd {
    DECLARE_DYNCREATE(CQVTWnd)
public:
    CQVTWnd() = default;
};
