// One tracked window at a time, as the pointer is over one window at a time.
#include "MouseLeave.h"
#include "ToolTips.h"

#include "winui/MouseTracking.h"
#include "winui/WinUser.h"

namespace winui::detail {
namespace {

HWND& Under()
{
    static HWND under = nullptr;
    return under;
}

HWND& Tracked()
{
    static HWND tracked = nullptr;
    return tracked;
}

void Leave()
{
    const HWND left = Tracked();
    Tracked() = nullptr;
    if (left && ::IsWindow(left))
        ::PostMessage(left, WM_MOUSELEAVE, 0, 0);
}

} // namespace

HWND WindowUnderMouse()
{
    return Under();
}

void NoteMouseOver(HWND under)
{
    Under() = under;
    HideToolTipsAwayFrom(under);
    if (Tracked() && Tracked() != under)
        Leave();
}

void NoteMouseLeft(HWND window)
{
    if (Under() == window)
        Under() = nullptr;
    HideToolTipsOver(window);
    if (Tracked() == window)
        Leave();
}

} // namespace winui::detail

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (!lpEventTrack)
        return FALSE;
    HWND& tracked = winui::detail::Tracked();
    if (lpEventTrack->dwFlags & TME_QUERY) {
        lpEventTrack->dwFlags = tracked ? TME_LEAVE : 0;
        lpEventTrack->hwndTrack = tracked;
        return TRUE;
    }
    if (!(lpEventTrack->dwFlags & TME_LEAVE) || !::IsWindow(lpEventTrack->hwndTrack))
        return FALSE;
    if (lpEventTrack->dwFlags & TME_CANCEL) {
        if (tracked == lpEventTrack->hwndTrack)
            tracked = nullptr;
        return TRUE;
    }
    if (tracked != lpEventTrack->hwndTrack)
        winui::detail::NoteMouseOver(lpEventTrack->hwndTrack);
    tracked = lpEventTrack->hwndTrack;
    return TRUE;
}
