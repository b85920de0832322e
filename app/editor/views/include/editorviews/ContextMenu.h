// The panes' context menus: the first popup of a menu resource, opened with
// the right button beside the pointer and owned by the main window, so that
// its commands take the normal command routing.
#pragma once

#include "winui/afxwin.h"

// clientPoint is in the window's client coordinates. False when the menu
// could not be loaded or nothing was chosen.
bool ShowContextMenu(UINT menuId, CWnd* window, CPoint clientPoint);
