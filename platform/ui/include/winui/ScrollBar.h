// Scroll-bar controls ("SCROLLBAR"): a range, a page and a position set by the
// owner, and the user's clicks and drags reported to the parent as
// WM_HSCROLL or WM_VSCROLL (the control's handle in lParam). The control
// moves its position only when told; while the thumb is dragged it keeps a
// track position of its own.
#pragma once

#include "winui/Wnd.h"

// Control styles.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

// Which bar the calls address; only the control itself (SB_CTL) is a scroll bar here.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// What a SCROLLINFO carries.
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

// The control's messages.
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;
static_assert(sizeof(SCROLLINFO) == 28);

// SetScrollInfo stores what the mask names (the track position is the
// control's own and not set) and answers the position after clamping: the
// page into 0..range, the position into min..max - page + 1. A range given
// upside down is taken the right way up. cbSize must be sizeof(SCROLLINFO)
// or that without nTrackPos; otherwise nothing happens (0, FALSE).
WINUI_API int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
// FALSE when the mask names nothing to read. Outside a drag the track
// position is the position.
WINUI_API BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
// The previous position.
WINUI_API int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
WINUI_API int GetScrollPos(HWND hWnd, int nBar);
WINUI_API BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
WINUI_API BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);

class WINUI_API CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The largest position the thumb can reach: max - page + 1.
    int GetScrollLimit();
};
