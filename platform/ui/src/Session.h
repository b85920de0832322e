// What the layer knows of where it runs: with or without a display, and the screen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace winui::detail {

// True when windows stay off the desktop: no display, or the session chose so.
bool Headless();
juce::Rectangle<int> ScreenArea();
juce::Rectangle<int> WorkArea();

} // namespace winui::detail
