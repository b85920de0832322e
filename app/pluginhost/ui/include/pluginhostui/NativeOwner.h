// The hidden owner's window on the display: a plain X11 top-level window
// that is never mapped. The UI layer puts only visible windows on the
// display, and the bridge process looks for the owner there by its title.
#pragma once

#include <string>

// 0 without a display.
unsigned long CreateNativeOwner(const std::string& title);
void DestroyNativeOwner(unsigned long window);
