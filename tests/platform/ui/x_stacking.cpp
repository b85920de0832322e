// Xlib's macros stay here, away from the files that parse JUCE's headers.
#include "XStacking.h"

#include <X11/Xlib.h>

int StackingPlace(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int place = -1;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == window)
                place = static_cast<int>(i);
        XFree(children);
    }
    XCloseDisplay(display);
    return place;
}
