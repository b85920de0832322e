// The cursors the program drew, and the icons it loaded, for showing them.
#pragma once

#include "winui/WinTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace winui::detail {

// A new handle for the picture; an icon's is not destroyed by DestroyCursor.
HCURSOR AddCreatedCursor(juce::Image image, int hotX, int hotY, bool icon);
bool IsIcon(HCURSOR cursor);
// False when the handle is not a created cursor.
bool FindCreatedCursor(HCURSOR cursor, juce::MouseCursor* out);
// False when the handle is not a created cursor.
bool DestroyCreatedCursor(HCURSOR cursor);

} // namespace winui::detail
