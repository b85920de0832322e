// What input tells leave tracking.
#pragma once

#include "winui/WinTypes.h"

namespace winui::detail {

// A mouse message reached the window under the pointer: a tracked window
// other than it has been left.
void NoteMouseOver(HWND under);
// The pointer left the window's client view.
void NoteMouseLeft(HWND window);

} // namespace winui::detail
