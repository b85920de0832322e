#include "OwnedScrollBar.h"

#include "winui/ScrollBar.h"
#include "winui/WinUser.h"

#include <algorithm>

namespace winui::detail {

void OwnedScrollBar::Sync(HWND owner, bool overflow, RECT strip, int lines, int page, int top)
{
    if (syncing_)
        return;
    syncing_ = true;
    if (overflow && !bar_)
        bar_ = ::CreateWindowEx(0, "SCROLLBAR", nullptr, WS_CHILD | SBS_VERT, 0, 0, 0, 0, owner, nullptr, nullptr,
                                nullptr);
    shown_ = overflow && bar_;
    if (bar_) {
        if (shown_) {
            ::MoveWindow(bar_, strip.left, strip.top, strip.right - strip.left,
                         std::max<int>(strip.bottom - strip.top, 0), TRUE);
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, lines - 1, static_cast<UINT>(page), top, 0};
            ::SendMessage(bar_, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
        }
        ::ShowWindow(bar_, shown_ ? SW_SHOWNA : SW_HIDE);
    }
    syncing_ = false;
}

int OwnedScrollBar::Width()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

int OwnedScrollBar::StepTo(UINT code, int track, int top, int page, int lines)
{
    switch (code) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - page;
    case SB_PAGEDOWN: return top + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return track;
    case SB_TOP: return 0;
    case SB_BOTTOM: return lines;
    default: return top;
    }
}

} // namespace winui::detail
