// Native X11 windows inside a window's client area, for toolkits that draw
// on their own: a plug-in's editor opened into the area, or a window of
// another process reparented into it.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

namespace winui {

// The X11 window, filling the client area of hwnd, that another toolkit
// creates its window in; 0 without a display. Once per window.
WINUI_API unsigned long AttachNativeHost(HWND hwnd);
// Reparents the foreign X11 window into hwnd's client area, sized to it.
WINUI_API bool EmbedForeignWindow(HWND hwnd, unsigned long windowId);
// Lets go of the native window of hwnd (before hwnd is destroyed).
WINUI_API void DetachNativeHost(HWND hwnd);
// The first X11 window another toolkit made inside hwnd's native host, 0
// while there is none.
WINUI_API unsigned long HostedNativeWindow(HWND hwnd);
// X errors caused by foreign code are logged and passed over instead of
// ending the process (Xlib's default); again after foreign code may have
// put its own handler in.
WINUI_API void InstallLenientXErrorHandler();

} // namespace winui
