// The edit a tree view opens over an item's label.
#pragma once

#include "winui/TreeCtrl.h"

#include <string>

namespace winui::detail {

// Asks the tree's parent (TVN_BEGINLABELEDIT) and, when it allows, opens an
// edit with the text over the label and gives it the focus. Null when refused.
HWND BeginTreeLabelEdit(HWND tree, HTREEITEM item, const RECT& label, const std::string& text, HFONT font);
// Ends the edit as Enter (keep the text) or Escape (cancel) would.
void EndTreeLabelEdit(HWND editor, bool cancel);
// True while the editor has not reported its end.
bool IsTreeLabelEditOpen(HWND editor);

} // namespace winui::detail
