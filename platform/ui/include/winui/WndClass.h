// Window classes a program registers by their attributes, as the class
// library's AfxRegisterWndClass does: the class style (double clicks), the
// pointer shown over the window and the brush that erases its background.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000

// The name of the class with these attributes (the same name for the same
// attributes); windows created with it take them. A null cursor leaves the
// pointer to the window, a null brush leaves the background unerased.
WINUI_API LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                     HICON hIcon = nullptr);

// A class under a name of the program's own, as RegisterClass does, with
// the attributes this layer takes (a window's procedure is its message map).
struct WNDCLASS {
    UINT style = 0;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszClassName = nullptr;
    HICON hIcon = nullptr; // the windows' icon (WM_GETICON) until they set their own
};
// FALSE without a name, or when a class of that name exists already.
WINUI_API BOOL AfxRegisterClass(const WNDCLASS* lpWndClass);
