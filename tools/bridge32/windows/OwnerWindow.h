// Finding the host's hidden owner window of a bridge instance's editor.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace bridge {

// The top-level window titled exactly as the host's owner of this
// instance's editor, searched top first (and one level down, where a window
// manager framed it); 0 when there is none.
Window FindOwnerWindow(Display* display, int32_t instance);

} // namespace bridge
