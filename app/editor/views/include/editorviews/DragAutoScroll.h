// Scrolling a pane while a drag holds the mouse left or right of its wave
// area, one step per timer tick: a line for each of the first 21 ticks, then
// a page a tick. Back inside, the count starts again.
#pragma once

#include "winui/WinTypes.h"

class DragAutoScroll {
public:
    struct Tick {
        // SB_LINELEFT, SB_LINERIGHT, SB_PAGELEFT or SB_PAGERIGHT; -1 inside.
        int code;
        // The first tick outside: the drag takes the mouse's own position
        // before the scroll.
        bool first;
    };
    void Reset() { ticks_ = 0; }
    Tick Step(int x, const RECT& wave);

private:
    int ticks_ = 0;
};
