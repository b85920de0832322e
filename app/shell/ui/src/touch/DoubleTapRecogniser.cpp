#include "shellui/TouchGestures.h"

#include <cmath>

bool DoubleTapRecogniser::Near(const Tap& tap, float x, float y) const
{
    return std::hypot(x - tap.x, y - tap.y) <= slop_;
}

void DoubleTapRecogniser::Down(DWORD id, float x, float y, DWORD time)
{
    // A second finger makes it a pinch: neither finger taps, and the tap
    // before no longer pairs with anything.
    if (++contacts_ > 1) {
        current_.valid = false;
        previous_.valid = false;
        return;
    }
    current_ = {true, id, x, y, time};
}

void DoubleTapRecogniser::Move(DWORD id, float x, float y)
{
    if (current_.valid && current_.id == id && !Near(current_, x, y)) {
        current_.valid = false;
        previous_.valid = false;
    }
}

bool DoubleTapRecogniser::Up(DWORD id, DWORD time, float* x, float* y)
{
    if (contacts_ > 0)
        --contacts_;
    if (!current_.valid || current_.id != id)
        return false;
    const Tap tap = current_;
    current_.valid = false;
    // Unsigned differences: the millisecond clock may wrap between taps.
    if (time - tap.time > interval_) {
        previous_.valid = false;
        return false;
    }
    if (previous_.valid && tap.time - previous_.time <= interval_ && Near(previous_, tap.x, tap.y)) {
        previous_.valid = false;
        *x = tap.x;
        *y = tap.y;
        return true;
    }
    previous_ = tap;
    return false;
}
