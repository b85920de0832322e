// Icons: the program's ICON resources (PNG pictures) and the icons of a
// window (WM_SETICON, WM_GETICON), which a top-level window's native window
// shows, as does the caption the layer draws for an MDI child.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <juce_graphics/juce_graphics.h>

#define ICON_SMALL 0
#define ICON_BIG 1
#define ICON_SMALL2 2

// An ICON of the program's resources by id (whatever the instance); null
// for a name or an id without one. Loaded icons are shared: every call for
// an id gives the same handle, which is never freed.
WINUI_API HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
// Shared icons stay: TRUE for them, as for any icon handle; FALSE otherwise.
WINUI_API BOOL DestroyIcon(HICON hIcon);

namespace winui {
// The picture of an icon; an invalid image for any other handle.
WINUI_API juce::Image IconImage(HICON icon);
} // namespace winui
