// The Insert key's toggle: Paste inserts, or overwrites what follows.
#pragma once

bool IsOverwriteMode();
// Toggles and shows the mode in the status bar.
void ToggleOverwriteMode();
// The status bar's insert/overwrite pane; an editor shows it when it is activated.
void ShowInsertOverwriteState();
