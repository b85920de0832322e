// A top-level window of the layer placed inside a window of another
// program's toolkit (a plug-in editor inside its host's X11 window).
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

namespace winui {

// Shows the window (created hidden, without WS_CHILD) as a child of the
// native window, at its rectangle's position inside it. False headless, for
// a child window, or when the window is unknown.
WINUI_API BOOL EmbedInNativeWindow(HWND hwnd, unsigned long nativeParent);

} // namespace winui
