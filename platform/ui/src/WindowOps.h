// Window creation for an object, and the state the layer keeps per thread of
// the user interface: focus, capture, active window.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

// Creates the window with the object attached before WM_CREATE, as the
// object's Create does; null when the creation fails.
HWND CreateWindowFor(CWnd* object, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, LPVOID param);

// Forgets focus, capture and activation that point into a window going away.
void ForgetWindowState(HWND hwnd);

// Calls the CBT hooks of this thread; TRUE when one vetoes the event.
BOOL CallCbtHooks(int code, WPARAM wParam, LPARAM lParam);

// The window's top-level ancestor (itself when top-level).
HWND TopLevelOf(HWND hwnd);

// Called when JUCE moved its keyboard focus onto a window's components.
void NoteFocusFromInput(HWND hwnd);

// The active top-level window has just come onto the desktop: it takes the
// desktop's focus, and the window holding the focus gets WM_SETFOCUS again,
// since its widget could not take the keys while hidden.
void ShowActiveOnDesktop(HWND top);

} // namespace winui::detail
