// A plug-in's toolkit may raise X errors on our display connection (an atom
// it never interned); Xlib's default handler would end the process for it.
#include "NativeErrors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace {

int LogAndGoOn(Display* display, XErrorEvent* event)
{
    char text[128] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "X error %d (%s), request %d.%d, resource 0x%lx: passed over\n", event->error_code, text,
                 event->request_code, event->minor_code, event->resourceid);
    return 0;
}

Display* OwnDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

} // namespace

namespace winui::detail {

void InstallLenientXErrors()
{
    // Again each time: a plug-in's toolkit may have put its own in between.
    XSetErrorHandler(LogAndGoOn);
}

unsigned long FirstChildWindow(unsigned long window)
{
    Display* display = OwnDisplay();
    if (display == nullptr || window == 0)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, static_cast<Window>(window), &root, &parent, &children, &count) == 0)
        return 0;
    const unsigned long first = count > 0 ? children[0] : 0;
    if (children)
        XFree(children);
    return first;
}

} // namespace winui::detail
