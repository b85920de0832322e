// Xlib calls kept apart from the files that parse JUCE's headers.
#pragma once

namespace winui::detail {

void InstallLenientXErrors();
// The first child of an X11 window, 0 when it has none.
unsigned long FirstChildWindow(unsigned long window);
// A plain, unmapped X11 window on the root, 0 without a display.
unsigned long CreateHostWindow();
// Puts the host window into parent at the rectangle, mapped.
void PlaceHostWindow(unsigned long host, unsigned long parent, int x, int y, int width, int height);
// Back to the root, unmapped (its parent goes).
void ParkHostWindow(unsigned long host);
void DestroyHostWindow(unsigned long host);
// A window of another process into the host, at its origin, mapped.
void ReparentIntoHost(unsigned long window, unsigned long host);

} // namespace winui::detail
