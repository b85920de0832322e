#include "pluginhostui/NativeOwner.h"

#include "winui/Session.h"

#include <X11/Xlib.h>

namespace {

// One connection of our own for the owners, kept for the process's life:
// closing it would take its windows with it. UI thread only, as the owners.
Display* OwnerDisplay()
{
    static Display* display = winui::IsHeadless() ? nullptr : XOpenDisplay(nullptr);
    return display;
}

} // namespace

unsigned long CreateNativeOwner(const std::string& title)
{
    Display* display = OwnerDisplay();
    if (!display)
        return 0;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XStoreName(display, window, title.c_str());
    XSync(display, False);
    return window;
}

void DestroyNativeOwner(unsigned long window)
{
    Display* display = OwnerDisplay();
    if (!display || window == 0)
        return;
    XDestroyWindow(display, window);
    XSync(display, False);
}
