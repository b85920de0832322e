#pragma once

// X window ids; 0 for none.
namespace winui::detail {

void SetTransientFor(unsigned long window, unsigned long owner);
unsigned long TransientFor(unsigned long window);

} // namespace winui::detail
