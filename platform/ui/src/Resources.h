// Resource lookups the layer itself makes.
#pragma once

#include "winui/Resources.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace winui::detail {

// A bitmap resource named by MAKEINTRESOURCE(id); invalid when missing.
juce::Image LoadBitmapResource(LPCSTR name);
// The numeric id of a resource name given as MAKEINTRESOURCE; 0 for text names.
UINT ResourceId(LPCSTR name);

} // namespace winui::detail
