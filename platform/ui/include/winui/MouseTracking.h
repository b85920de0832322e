// Leave tracking: a window that asks is told once with WM_MOUSELEAVE when the
// pointer leaves its client area (onto a child, another window or off the
// program's windows); it asks again to be told again.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#define WM_MOUSELEAVE 0x02A3

#define TME_LEAVE 0x00000002
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// TME_LEAVE starts tracking for hwndTrack, with TME_CANCEL it stops;
// TME_QUERY fills the record with the tracked window (flags 0 for none).
WINUI_API BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
