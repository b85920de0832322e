// The server's stacking of the root window's children, as another client
// sees it through a display connection of its own.
#pragma once

// The window's place among the root's children from the bottom (0), or -1
// when it is not one of them.
int StackingPlace(unsigned long window);
