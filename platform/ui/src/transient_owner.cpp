// The window manager's note of which window an owned window belongs to
// (WM_TRANSIENT_FOR), so that it keeps the owned one above its owner, and
// raises for a server without one. Made on a display connection of our own:
// the property and the stacking are the window's, whoever asks.
#include "TransientOwner.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

namespace {

std::mutex g_lock;

Display* OwnDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

} // namespace

namespace winui::detail {

void SetTransientFor(unsigned long window, unsigned long owner)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    Display* display = OwnDisplay();
    if (!display || window == 0 || owner == 0)
        return;
    XSetTransientForHint(display, static_cast<Window>(window), static_cast<Window>(owner));
    XFlush(display);
}

unsigned long TransientFor(unsigned long window)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    Display* display = OwnDisplay();
    Window owner = 0;
    if (!display || window == 0 || !XGetTransientForHint(display, static_cast<Window>(window), &owner))
        return 0;
    return static_cast<unsigned long>(owner);
}

void RaiseWindow(unsigned long window)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    Display* display = OwnDisplay();
    if (!display || window == 0)
        return;
    XRaiseWindow(display, static_cast<Window>(window));
    XFlush(display);
}

} // namespace winui::detail
