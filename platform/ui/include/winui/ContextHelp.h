// Context help: F1 sends WM_HELP to the focused window (unless
// PreTranslateMessage took the key), and a window's default handling passes
// WM_HELP and WM_CONTEXTMENU on to its parent, so a dialog hears them for its
// controls. Each window may carry a context-help id.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
using LPHELPINFO = HELPINFO*;

WINUI_API BOOL SetWindowContextHelpId(HWND hwnd, DWORD dwContextHelpId);
WINUI_API DWORD GetWindowContextHelpId(HWND hwnd);
