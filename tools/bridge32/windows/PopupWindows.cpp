#include "PopupWindows.h"

#include "Artwork.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

namespace bridge {

PopupMenu::PopupMenu(WindowThread& thread, int rootX, int rootY, std::vector<MenuItem> items,
                     std::function<void(int32_t)> chosen)
    : thread_(thread), items_(std::move(items)), chosen_(std::move(chosen))
{
    Display* display = thread.display();
    width_ = 60;
    for (const MenuItem& item : items_)
        width_ = std::max(width_, TextWidth(display, item.text) + 28);
    const int height = std::max(1, static_cast<int>(items_.size())) * kItemHeight + 4;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
    attributes.background_pixel = Colour(display, 240, 240, 236);
    const int screen = DefaultScreen(display);
    window_ = XCreateWindow(display, RootWindow(display, screen), rootX, rootY, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height), 1, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWEventMask | CWBackPixel, &attributes);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    XMapRaised(display, window_);
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });
    // Clicks anywhere come to the menu while it is open.
    XGrabPointer(display, window_, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(display, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
}

PopupMenu::~PopupMenu()
{
    Display* display = thread_.display();
    thread_.Forget(window_);
    XUngrabPointer(display, CurrentTime);
    XUngrabKeyboard(display, CurrentTime);
    XFreeGC(display, gc_);
    XDestroyWindow(display, window_);
}

int PopupMenu::ItemAt(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 2)
        return -1;
    const int index = (y - 2) / kItemHeight;
    return index < static_cast<int>(items_.size()) ? index : -1;
}

void PopupMenu::Draw()
{
    Display* display = thread_.display();
    XClearWindow(display, window_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const MenuItem& item = items_[i];
        const int y = 2 + static_cast<int>(i) * kItemHeight;
        if (item.id == 0) {
            XSetForeground(display, gc_, Colour(display, 160, 160, 160));
            XDrawLine(display, window_, gc_, 4, y + kItemHeight / 2, width_ - 4, y + kItemHeight / 2);
            continue;
        }
        if (static_cast<int>(i) == hot_ && !item.greyed) {
            XSetForeground(display, gc_, Colour(display, 50, 90, 200));
            XFillRectangle(display, window_, gc_, 1, y, static_cast<unsigned>(width_ - 2), kItemHeight);
        }
        const unsigned long ink = item.greyed              ? Colour(display, 150, 150, 150)
                                  : static_cast<int>(i) == hot_ ? Colour(display, 255, 255, 255)
                                                                 : Colour(display, 0, 0, 0);
        if (item.checked)
            DrawText(display, window_, gc_, 6, y + 3, "*", ink);
        DrawText(display, window_, gc_, 20, y + 3, item.text, ink);
    }
}

void PopupMenu::End(int32_t id)
{
    if (ended_)
        return;
    ended_ = true;
    const std::function<void(int32_t)> chosen = chosen_;
    thread_.Post([chosen, id] { chosen(id); });
}

void PopupMenu::OnEvent(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0)
            Draw();
        break;
    case MotionNotify: {
        const int hot = ItemAt(event.xmotion.x, event.xmotion.y);
        if (hot != hot_) {
            hot_ = hot;
            Draw();
        }
        break;
    }
    case ButtonPress:
        pressedInside_ = ItemAt(event.xbutton.x, event.xbutton.y) >= 0;
        if (!pressedInside_)
            End(0);
        break;
    case ButtonRelease: {
        if (!pressedInside_)
            break;
        const int index = ItemAt(event.xbutton.x, event.xbutton.y);
        if (index >= 0 && items_[static_cast<std::size_t>(index)].id != 0 && !items_[static_cast<std::size_t>(index)].greyed)
            End(items_[static_cast<std::size_t>(index)].id);
        break;
    }
    case KeyPress:
        if (XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0) == XK_Escape)
            End(0);
        break;
    default:
        break;
    }
}

TextField::TextField(WindowThread& thread, Window parent, const Rect& rect,
                     std::function<void(const std::string&)> entered, std::function<void()> escaped)
    : thread_(thread), rect_(rect), entered_(std::move(entered)), escaped_(std::move(escaped))
{
    Display* display = thread.display();
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask;
    attributes.background_pixel = Colour(display, 255, 255, 255);
    window_ = XCreateWindow(display, parent, rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
                            static_cast<unsigned>(rect.bottom - rect.top), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWEventMask | CWBackPixel, &attributes);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });
}

TextField::~TextField()
{
    thread_.Forget(window_);
    XFreeGC(thread_.display(), gc_);
    XDestroyWindow(thread_.display(), window_);
}

void TextField::Begin(const std::string& text, std::size_t limit)
{
    limit_ = limit;
    text_ = text.substr(0, limit);
    visible_ = true;
    XMapRaised(thread_.display(), window_);
    XSetInputFocus(thread_.display(), window_, RevertToParent, CurrentTime);
    Draw();
}

void TextField::Hide()
{
    if (!visible_)
        return;
    visible_ = false;
    XUnmapWindow(thread_.display(), window_);
}

void TextField::Draw()
{
    if (!visible_)
        return;
    Display* display = thread_.display();
    XClearWindow(display, window_);
    // The end of a long text stays in sight, with the caret behind it.
    const int room = rect_.right - rect_.left - 4;
    const int width = TextWidth(display, text_);
    const int x = width > room ? 2 + room - width : 2;
    DrawText(display, window_, gc_, x, 1, text_, Colour(display, 0, 0, 0));
    XDrawLine(display, window_, gc_, x + width, 1, x + width, rect_.bottom - rect_.top - 2);
}

void TextField::OnEvent(const XEvent& event)
{
    if (event.type == Expose) {
        Draw();
        return;
    }
    if (event.type == ButtonPress) {
        XSetInputFocus(thread_.display(), window_, RevertToParent, CurrentTime);
        return;
    }
    if (event.type != KeyPress)
        return;
    char typed[16] = {};
    KeySym key = 0;
    const int count = XLookupString(const_cast<XKeyEvent*>(&event.xkey), typed, sizeof typed - 1, &key, nullptr);
    if (key == XK_Return || key == XK_KP_Enter) {
        const std::function<void(const std::string&)> entered = entered_;
        const std::string text = text_;
        thread_.Post([entered, text] { entered(text); });
        return;
    }
    // Escape is not typed into the field; the rename field stays open.
    if (key == XK_Escape) {
        if (escaped_)
            thread_.Post(escaped_);
        return;
    }
    if (key == XK_BackSpace) {
        if (!text_.empty())
            text_.pop_back();
    } else if (count > 0 && static_cast<unsigned char>(typed[0]) >= 0x20 && typed[0] != 0x7f) {
        if (text_.size() + static_cast<std::size_t>(count) <= limit_)
            text_.append(typed, static_cast<std::size_t>(count));
    }
    Draw();
}

} // namespace bridge
