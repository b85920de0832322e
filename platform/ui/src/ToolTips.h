// What input tells the shown tool tips: each hides when the pointer goes to
// another window or leaves its own, on a key and on a click.
#pragma once

#include "winui/WinTypes.h"

namespace winui::detail {

// The window a mouse message last reached, while the pointer stays in it.
HWND WindowUnderMouse();
void HideToolTipsAwayFrom(HWND under);
void HideToolTipsOver(HWND left);
void HideAllToolTips();

} // namespace winui::detail
