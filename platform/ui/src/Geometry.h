// Non-client layout of a window and conversions between JUCE and GDI rectangles.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Edges drawn by the layer (a top-level window with a caption gets its frame
// from the window manager instead) and the menu bar of a top-level window.
Insets NonClientInsets(const WindowRecord& w);
int MenuBarHeight(const WindowRecord& w);
int EdgeWidth(const WindowRecord& w);

inline juce::Rectangle<int> ToJuce(const RECT& r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

inline RECT ToRect(juce::Rectangle<int> r)
{
    return {r.getX(), r.getY(), r.getRight(), r.getBottom()};
}

} // namespace winui::detail
