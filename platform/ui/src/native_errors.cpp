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

unsigned long CreateHostWindow()
{
    Display* display = OwnDisplay();
    if (display == nullptr)
        return 0;
    const Window root = DefaultRootWindow(display);
    const Window host = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // The id goes to a plug-in that makes its window in it on a connection of
    // its own: the server must have made the host before that request comes.
    XSync(display, False);
    return host;
}

void PlaceHostWindow(unsigned long host, unsigned long parent, int x, int y, int width, int height)
{
    Display* display = OwnDisplay();
    if (display == nullptr || host == 0 || parent == 0)
        return;
    Window root = 0, current = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, host, &root, &current, &children, &count) != 0 && children)
        XFree(children);
    if (current != parent)
        XReparentWindow(display, host, parent, x, y);
    XMoveResizeWindow(display, host, x, y, static_cast<unsigned int>(width > 0 ? width : 1),
                      static_cast<unsigned int>(height > 0 ? height : 1));
    XMapWindow(display, host);
    XFlush(display);
}

void ParkHostWindow(unsigned long host)
{
    Display* display = OwnDisplay();
    if (display == nullptr || host == 0)
        return;
    XUnmapWindow(display, host);
    XReparentWindow(display, host, DefaultRootWindow(display), 0, 0);
    XFlush(display);
}

void DestroyHostWindow(unsigned long host)
{
    Display* display = OwnDisplay();
    if (display == nullptr || host == 0)
        return;
    XDestroyWindow(display, host);
    XFlush(display);
}

void ReparentIntoHost(unsigned long window, unsigned long host)
{
    Display* display = OwnDisplay();
    if (display == nullptr || window == 0 || host == 0)
        return;
    XReparentWindow(display, window, host, 0, 0);
    XMapWindow(display, window);
    XFlush(display);
}

} // namespace winui::detail
