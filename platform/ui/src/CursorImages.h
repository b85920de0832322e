// The cursors the program drew, for showing them.
#pragma once

#include "winui/WinTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace winui::detail {

// False when the handle is not a created cursor.
bool FindCreatedCursor(HCURSOR cursor, juce::MouseCursor* out);
// False when the handle is not a created cursor.
bool DestroyCreatedCursor(HCURSOR cursor);

} // namespace winui::detail
