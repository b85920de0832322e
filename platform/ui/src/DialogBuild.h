// Dialog windows built from templates.
#pragma once

#include "winui/Resources.h"
#include "winui/Wnd.h"

namespace winui::detail {

// Dialog base units of a font: average character width and height in pixels.
SIZE DialogBaseUnits(HFONT font);
RECT DialogUnitsToPixels(const RECT& r, SIZE baseUnits);

// Creates the dialog and its controls (not yet shown) with the object
// attached, then sends WM_INITDIALOG; null when creation failed.
HWND BuildDialog(const res::Dialog& tpl, HWND parent, CWnd* object, SIZE* baseUnits);

// The control the Tab key moves to from the given one (the dialog's order, wrapping).
HWND NextDialogTabStop(HWND dialog, HWND from, bool backwards);

} // namespace winui::detail
