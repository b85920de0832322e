#include "editorviews/DragAutoScroll.h"

#include "winui/WinMessages.h"

DragAutoScroll::Tick DragAutoScroll::Step(int x, const RECT& wave)
{
    if (x >= wave.left && x < wave.right) {
        ticks_ = 0;
        return {-1, false};
    }
    const bool left = x < wave.left;
    const bool pages = ticks_ >= 21;
    const Tick tick{left ? (pages ? SB_PAGELEFT : SB_LINELEFT) : (pages ? SB_PAGERIGHT : SB_LINERIGHT), ticks_ == 0};
    ++ticks_;
    return tick;
}
