// A vertical scroll bar that a scrolling control keeps as its own child along
// its right edge: there only while the lines overflow the page, told the range
// and the position, and the steps it reports turned into a new top line.
#pragma once

#include "winui/WinTypes.h"

namespace winui::detail {

class OwnedScrollBar {
public:
    // Shows the bar in strip (the owner's client coordinates) with that range,
    // or hides it when nothing overflows. Calls made while a sync is under way
    // (the bar's own creation) do nothing.
    void Sync(HWND owner, bool overflow, RECT strip, int lines, int page, int top);
    bool Shown() const { return shown_; }
    static int Width();
    // The top line a WM_VSCROLL code (and its track position) asks for; the
    // owner clamps it to its lines.
    static int StepTo(UINT code, int track, int top, int page, int lines);

private:
    HWND bar_ = nullptr;
    bool shown_ = false;
    bool syncing_ = false;
};

} // namespace winui::detail
