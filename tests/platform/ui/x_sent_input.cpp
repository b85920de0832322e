// Xlib's macros stay here, away from the files that parse JUCE's headers.
#include "XSentInput.h"

#include <X11/Xlib.h>

bool SendLeftButtonPress(unsigned long window, int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xbutton.type = ButtonPress;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.time = CurrentTime;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    const bool sent = XSendEvent(display, window, False, ButtonPressMask, &event) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}
