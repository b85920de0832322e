// The MDI client window class: the area of an MDI frame that holds the
// document windows, activates them, arranges them and lists them in the
// frame's Window menu.
#pragma once

#include "WindowClass.h"

namespace winui::detail {

std::unique_ptr<WindowClass> MakeMdiClientClass();

} // namespace winui::detail
