// Input sent to a window through a display connection of the test's own, as
// another client (or the server) would send it.
#pragma once

// A press of the left button at (x, y) in the window; true once the server
// has taken it.
bool SendLeftButtonPress(unsigned long window, int x, int y);
