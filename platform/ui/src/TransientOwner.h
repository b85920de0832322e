#pragma once

// X window ids; 0 for none.
namespace winui::detail {

void SetTransientFor(unsigned long window, unsigned long owner);
unsigned long TransientFor(unsigned long window);
// Raised in the server's own stacking order: without a window manager the
// request JUCE sends to one raises nothing.
void RaiseWindow(unsigned long window);

} // namespace winui::detail
