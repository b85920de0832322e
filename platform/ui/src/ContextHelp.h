// What the key delivery and the default handling do for context help.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

// WM_HELP for the window that had F1 pressed on it.
void SendHelpRequest(HWND target);
// A child passes WM_HELP and WM_CONTEXTMENU on to its parent, a top-level
// window WM_HELP to its owner.
LRESULT PassHelpOn(const WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace winui::detail
