#include "PaneWindow.h"

#include "Artwork.h"

namespace bridge {

namespace {

constexpr Rect kNameBox{21, 32, 150, 51};
constexpr Rect kValueBox{296, 32, 421, 51};
constexpr int kTextTop = 36;

} // namespace

PaneWindow::PaneWindow(WindowThread& thread, Window frame, const Rect& at, bool generic, AEffect* effect,
                       const char* name)
    : thread_(thread)
{
    Display* display = thread.display();
    const Rect place = generic ? Rect{at.left, at.top, at.left + kParameterPaneSize.width,
                                      at.top + kParameterPaneSize.height}
                               : at;
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | ButtonPressMask;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    window_ = XCreateWindow(display, frame, place.left, place.top,
                            static_cast<unsigned>(std::max(place.right - place.left, 1)),
                            static_cast<unsigned>(std::max(place.bottom - place.top, 1)), 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &attributes);
    XStoreName(display, window_, name);
    XMapWindow(display, window_);
    if (!generic)
        return;
    gc_ = XCreateGC(display, window_, 0, nullptr);
    pane_ = std::make_unique<ParameterPane>(effect);
    knob_ = std::make_unique<KnobWindow>(thread, window_, kPaneKnobRect, pane_->knob(), [this] { Draw(); });
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });
}

PaneWindow::~PaneWindow()
{
    list_.reset();
    knob_.reset();
    thread_.Forget(window_);
    if (gc_)
        XFreeGC(thread_.display(), gc_);
    XDestroyWindow(thread_.display(), window_);
}

void PaneWindow::Refresh()
{
    if (!pane_)
        return;
    pane_->Refresh();
    Draw();
    knob_->Draw();
}

void PaneWindow::Place(const Rect& at)
{
    if (pane_)
        XMoveWindow(thread_.display(), window_, at.left, at.top);
    else
        XMoveResizeWindow(thread_.display(), window_, at.left, at.top, static_cast<unsigned>(std::max(at.right - at.left, 1)),
                          static_cast<unsigned>(std::max(at.bottom - at.top, 1)));
}

void PaneWindow::Draw()
{
    Display* display = thread_.display();
    Size size{};
    const Pixmap background = Artwork(display, 1005, &size);
    XCopyArea(display, background, window_, gc_, 0, 0, static_cast<unsigned>(size.width),
              static_cast<unsigned>(size.height), 0, 0);
    const unsigned long ink = Colour(display, 189, 222, 222);
    const std::string& name = pane_->parameterName();
    DrawText(display, window_, gc_, kNameBox.left + (129 - TextWidth(display, name)) / 2, kTextTop, name, ink, kNameBox);
    const std::string& value = pane_->displayText();
    DrawText(display, window_, gc_, kValueBox.left + (125 - TextWidth(display, value)) / 2, kTextTop, value, ink,
             kValueBox);
}

void PaneWindow::OpenList()
{
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < pane_->names().size(); ++i)
        items.push_back({static_cast<int32_t>(i) + 1, pane_->names()[i], static_cast<int32_t>(i) == pane_->selected()});
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(thread_.display(), window_, DefaultRootWindow(thread_.display()), kPaneListClick.left,
                          kPaneListClick.bottom, &rootX, &rootY, &child);
    list_ = std::make_unique<PopupMenu>(thread_, rootX, rootY, std::move(items), [this](int32_t id) {
        list_.reset();
        if (id > 0) {
            pane_->Choose(id - 1);
            Draw();
            knob_->Draw();
        }
    });
}

void PaneWindow::OnEvent(const XEvent& event)
{
    if (event.type == Expose && event.xexpose.count == 0)
        Draw();
    else if (event.type == ButtonPress && event.xbutton.button == Button1 &&
             pane_->ListOpensAt(event.xbutton.x, event.xbutton.y))
        OpenList();
}

} // namespace bridge
