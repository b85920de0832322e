// Xlib calls kept apart from the files that parse JUCE's headers.
#pragma once

namespace winui::detail {

void InstallLenientXErrors();
// The first child of an X11 window, 0 when it has none.
unsigned long FirstChildWindow(unsigned long window);

} // namespace winui::detail
