#include "ControlWindows.h"

#include "Artwork.h"

#include <X11/keysym.h>

namespace bridge {

Window MakeChild(WindowThread& thread, Window parent, const Rect& rect, long events)
{
    Display* display = thread.display();
    XSetWindowAttributes attributes{};
    attributes.event_mask = events;
    attributes.background_pixmap = None;
    const Window window =
        XCreateWindow(display, parent, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
                      static_cast<unsigned>(rect.bottom - rect.top), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWEventMask | CWBackPixmap, &attributes);
    XMapWindow(display, window);
    return window;
}

SwitchWindow::SwitchWindow(WindowThread& thread, Window parent, const BarButton& button, ControlNotify notify)
    : thread_(thread), button_(button), switch_(button.id, std::move(notify), false, true),
      window_(MakeChild(thread, parent, button.at, ExposureMask | ButtonPressMask | ButtonReleaseMask)),
      gc_(XCreateGC(thread.display(), window_, 0, nullptr))
{
    switch_.SetCheck(button.state, false);
    switch_.Enable(button.enabled);
    switch_.SetHasDisabledImage(button.disabledBitmap != 0);
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });
}

SwitchWindow::~SwitchWindow()
{
    thread_.Forget(window_);
    XFreeGC(thread_.display(), gc_);
    XDestroyWindow(thread_.display(), window_);
}

void SwitchWindow::Draw()
{
    Display* display = thread_.display();
    const BitmapSwitch::Face face = switch_.face();
    const int width = button_.at.right - button_.at.left;
    const int height = button_.at.bottom - button_.at.top;
    XSetForeground(display, gc_, Colour(display, 64, 72, 82));
    XFillRectangle(display, window_, gc_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (face == BitmapSwitch::kNothing)
        return;
    Size size{};
    int id = button_.offBitmap;
    int half = 0;
    switch (face) {
    case BitmapSwitch::kOffPressed: half = 1; break;
    case BitmapSwitch::kOnNormal: id = button_.onBitmap; break;
    case BitmapSwitch::kOnPressed: id = button_.onBitmap; half = 1; break;
    case BitmapSwitch::kDisabledImage: id = button_.disabledBitmap; break;
    default: break;
    }
    const Pixmap picture = Artwork(display, id, &size);
    if (!picture)
        return;
    const int imageHeight = face == BitmapSwitch::kDisabledImage ? size.height : size.height / 2;
    XCopyArea(display, picture, window_, gc_, 0, half * imageHeight, static_cast<unsigned>(size.width),
              static_cast<unsigned>(imageHeight), 0, 0);
}

void SwitchWindow::OnEvent(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0)
            Draw();
        break;
    case ButtonPress:
        if (event.xbutton.button != Button1 && event.xbutton.button != Button3)
            break;
        // X keeps the pointer grabbed for us until the release.
        if (switch_.ButtonDown())
            Draw();
        break;
    case ButtonRelease:
        if (event.xbutton.button != Button1 && event.xbutton.button != Button3)
            break;
        switch_.ButtonUp(event.xbutton.button == Button3);
        Draw();
        break;
    default:
        break;
    }
}

KnobWindow::KnobWindow(WindowThread& thread, Window parent, const Rect& rect, BitmapKnob& knob,
                       std::function<void()> changed)
    : thread_(thread), knob_(knob), changed_(std::move(changed)),
      window_(MakeChild(thread, parent, rect,
                        ExposureMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask |
                            KeyReleaseMask | FocusChangeMask)),
      gc_(XCreateGC(thread.display(), window_, 0, nullptr))
{
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });
}

KnobWindow::~KnobWindow()
{
    thread_.Forget(window_);
    XFreeGC(thread_.display(), gc_);
    XDestroyWindow(thread_.display(), window_);
}

void KnobWindow::Draw()
{
    Display* display = thread_.display();
    Size face{};
    const Pixmap picture = Artwork(display, 1008, &face);
    // Composed in memory, then copied, so the knob never flickers.
    const Pixmap canvas = XCreatePixmap(display, window_, static_cast<unsigned>(face.width),
                                        static_cast<unsigned>(face.height),
                                        static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
    XCopyArea(display, picture, canvas, gc_, 0, 0, static_cast<unsigned>(face.width), static_cast<unsigned>(face.height),
              0, 0);
    int px = 0, py = 0;
    knob_.PointerCentre(&px, &py);
    Size dot{};
    const Pixmap pointer = Artwork(display, 1006, &dot);
    XCopyArea(display, pointer, canvas, gc_, 0, 0, static_cast<unsigned>(dot.width), static_cast<unsigned>(dot.height),
              px - 2, py - 2);
    if (focused_) {
        XSetForeground(display, gc_, Colour(display, 0, 192, 0));
        XDrawRectangle(display, canvas, gc_, 0, 0, static_cast<unsigned>(face.width - 1),
                       static_cast<unsigned>(face.height - 1));
    }
    XCopyArea(display, canvas, window_, gc_, 0, 0, static_cast<unsigned>(face.width), static_cast<unsigned>(face.height),
              0, 0);
    XFreePixmap(display, canvas);
}

void KnobWindow::OnEvent(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0)
            Draw();
        return;
    case ButtonPress:
        if (event.xbutton.button == Button1) {
            XSetInputFocus(thread_.display(), window_, RevertToParent, CurrentTime);
            knob_.LeftButtonDown(event.xbutton.x, event.xbutton.y);
        } else if (event.xbutton.button == Button3) {
            knob_.RightButtonDown();
        }
        break;
    case MotionNotify:
        knob_.MouseMove(event.xmotion.x, event.xmotion.y);
        break;
    case ButtonRelease:
        if (event.xbutton.button != Button1)
            return;
        knob_.LeftButtonUp(event.xbutton.x, event.xbutton.y);
        break;
    case KeyPress: {
        const KeySym key = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
        // A press of the key still held is the keyboard's repeat.
        const bool repeat = lastKey_ == event.xkey.keycode;
        lastKey_ = event.xkey.keycode;
        switch (key) {
        case XK_Up: knob_.KeyDown(BitmapKnob::kUp, repeat); break;
        case XK_Down: knob_.KeyDown(BitmapKnob::kDown, repeat); break;
        case XK_Left: knob_.KeyDown(BitmapKnob::kLeft, repeat); break;
        case XK_Right: knob_.KeyDown(BitmapKnob::kRight, repeat); break;
        default: return;
        }
        break;
    }
    case KeyRelease:
        lastKey_ = 0;
        knob_.KeyUp();
        return;
    case FocusIn:
    case FocusOut:
        focused_ = event.type == FocusIn;
        Draw();
        return;
    default:
        return;
    }
    Draw();
    if (changed_)
        changed_();
}

} // namespace bridge
