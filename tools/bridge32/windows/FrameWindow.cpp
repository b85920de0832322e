#include "FrameWindow.h"

#include "Artwork.h"

#include "bridgeui/BridgeTexts.h"
#include "bridgeui/PluginCalls.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <unistd.h>

namespace bridge {

namespace {

// X puts the window manager's frame around ours: the client area is the window.
constexpr WindowMetrics kNoFrame{0, 0, 0};
constexpr std::size_t kRenameLimit = 24;
constexpr int32_t kEditorTop = 20;
constexpr int32_t kEditSleep = 21;

Rect NameField(FrameKind kind) { return LayoutOf(kind).nameField; }

// The host reads key records as the messages of its own windows carry them:
// Windows virtual-key codes, 0 for a key without one.
uintptr_t VirtualKeyOf(KeySym key)
{
    if (key >= XK_a && key <= XK_z)
        return 'A' + (key - XK_a);
    if ((key >= XK_A && key <= XK_Z) || (key >= XK_0 && key <= XK_9))
        return key;
    if (key >= XK_F1 && key <= XK_F12)
        return 0x70 + (key - XK_F1);
    switch (key) {
    case XK_BackSpace: return 0x08;
    case XK_Tab: return 0x09;
    case XK_Return: case XK_KP_Enter: return 0x0D;
    case XK_Shift_L: case XK_Shift_R: return 0x10;
    case XK_Control_L: case XK_Control_R: return 0x11;
    case XK_Alt_L: case XK_Alt_R: return 0x12;
    case XK_Escape: return 0x1B;
    case XK_space: return 0x20;
    case XK_Prior: return 0x21;
    case XK_Next: return 0x22;
    case XK_End: return 0x23;
    case XK_Home: return 0x24;
    case XK_Left: return 0x25;
    case XK_Up: return 0x26;
    case XK_Right: return 0x27;
    case XK_Down: return 0x28;
    case XK_Insert: return 0x2D;
    case XK_Delete: return 0x2E;
    default: return 0;
    }
}

} // namespace

FrameWindow::FrameWindow(WindowThread& thread, FrameKind kind, AEffect* effect, HostRequest host, Window owner,
                         std::function<void()> gone)
    : thread_(thread), logic_(kind, effect, std::move(host)), effect_(effect),
      owner_(kind == FrameKind::kModalEffect ? 0 : owner), gone_(std::move(gone))
{
    Display* display = thread.display();
    const FrameLayout& layout = LayoutOf(kind);
    const bool ownEditor = (effect->flags & effFlagsHasEditor) != 0;
    width_ = ownEditor ? layout.toolBar.width : kParameterPaneSize.width;
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | ButtonPressMask | StructureNotifyMask |
                            (kind == FrameKind::kModalEffect ? FocusChangeMask : 0);
    attributes.background_pixel = Colour(display, 64, 72, 82);
    window_ = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(layout.toolBar.height + kParameterPaneSize.height), 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &attributes);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    Atom protocols[] = {thread.DeleteAtom()};
    XSetWMProtocols(display, window_, protocols, 1);
    if (owner_)
        XSetTransientForHint(display, window_, owner_);
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });

    for (const BarButton& button : BarButtonsOf(kind, effect->uniqueID))
        buttons_.push_back(std::make_unique<SwitchWindow>(
            thread, window_, button, [this](uint32_t, int32_t id, int32_t state) { OnButton(id, state); }));
    rename_ = std::make_unique<TextField>(thread, window_, NameField(kind), [this](const std::string& text) {
        logic_.ApplyRename(text);
        rename_->Hide();
        XSetInputFocus(thread_.display(), window_, RevertToParent, CurrentTime);
        Draw();
    });
    pane_ = std::make_unique<PaneWindow>(thread, window_, Rect{0, layout.toolBar.height, 0, layout.toolBar.height},
                                         !ownEditor, effect, layout.paneName);
    // The generic pane handles its own events; the plug-in pane's keys go
    // to the host too.
    if (ownEditor) {
        XSelectInput(display, pane_->window(), KeyPressMask | KeyReleaseMask);
        thread_.Listen(pane_->window(), [this](const XEvent& event) {
            if (event.type == KeyPress || event.type == KeyRelease)
                ForwardKey(event.xkey);
        });
    }
    timer_ = thread_.AddTimer(layout.timerMs, [this] { OnTick(); });
}

FrameWindow::~FrameWindow()
{
    Display* display = thread_.display();
    thread_.KillTimer(timer_);
    menu_.reset();
    dialog_.reset();
    if (!destroyed_)
        logic_.Destroyed();
    if (hasEditor())
        thread_.Forget(pane_->window());
    pane_.reset();
    rename_.reset();
    buttons_.clear();
    thread_.Forget(window_);
    XFreeGC(display, gc_);
    XDestroyWindow(display, window_);
    XFlush(display);
}

void FrameWindow::ShowFirst(const std::string& title)
{
    Display* display = thread_.display();
    const bool modalGeneric = kind() == FrameKind::kModalEffect && !hasEditor();
    SetWindowTitle(display, window_, modalGeneric ? title : title + "*");
    FitToEditor();
    if (modalGeneric)
        XMoveWindow(display, window_, 0, 0);
    if (kind() != FrameKind::kInstrument)
        SetTopmost(true);
    XMapWindow(display, window_);
    if (kind() == FrameKind::kInstrument && owner_) {
        XWindowChanges below{};
        below.sibling = owner_;
        below.stack_mode = Below;
        XConfigureWindow(display, window_, CWSibling | CWStackMode, &below);
    }
    if (hasEditor())
        Dispatch(effect_, kEditorTop);
}

void FrameWindow::FitToEditor()
{
    int width = -1, height = -1;
    if (hasEditor()) {
        ERect* rect = nullptr;
        Dispatch(effect_, effEditGetRect, 0, 0, &rect);
        if (rect) {
            width = rect->right - rect->left;
            height = rect->bottom - rect->top;
        }
    }
    Size pane{};
    bridge::FitToEditor(kind(), hasEditor(), width, height, kNoFrame, &pane);
    Resize(pane);
}

void FrameWindow::SizePane(int width, int height)
{
    Resize({std::max(width, 1), std::max(height, 1)});
}

void FrameWindow::Resize(Size pane)
{
    const int bar = LayoutOf(kind()).toolBar.height;
    const Size outer = bridge::FitToEditor(kind(), hasEditor(), pane.width, pane.height, kNoFrame, &pane);
    width_ = outer.width;
    XResizeWindow(thread_.display(), window_, static_cast<unsigned>(outer.width), static_cast<unsigned>(outer.height));
    pane_->Place({0, bar, pane.width, bar + pane.height});
    Draw();
}

void FrameWindow::BringToTop()
{
    XMapRaised(thread_.display(), window_);
}

void FrameWindow::Show(bool show)
{
    if (show)
        XMapWindow(thread_.display(), window_);
    else
        XUnmapWindow(thread_.display(), window_);
}

void FrameWindow::MoveTo(int left, int top)
{
    XMoveWindow(thread_.display(), window_, left, top);
}

Rect FrameWindow::ScreenRect() const
{
    Display* display = thread_.display();
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window_, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display, window_, root, 0, 0, &x, &y, &child);
    return {x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
}

void FrameWindow::SetTopmost(bool topmost)
{
    Display* display = thread_.display();
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    if (topmost) {
        XChangeProperty(display, window_, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&above), 1);
        XRaiseWindow(display, window_);
    } else {
        XDeleteProperty(display, window_, state);
    }
}

void FrameWindow::Draw()
{
    Display* display = thread_.display();
    const FrameLayout& layout = LayoutOf(kind());
    Size size{};
    const Pixmap bar = Artwork(display, layout.toolBarBitmap, &size);
    for (const Blit& blit : ToolBarBlits(kind(), width_))
        XCopyArea(display, bar, window_, gc_, blit.sourceX, 0, static_cast<unsigned>(blit.width),
                  static_cast<unsigned>(size.height), blit.destX, 0);
    const unsigned long black = Colour(display, 0, 0, 0);
    if (kind() == FrameKind::kEffect && logic_.sideChainCapable()) {
        const Pixmap field = Artwork(display, 1009, &size);
        XCopyArea(display, field, window_, gc_, 0, 0, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height),
                  kSideChainField.left, kSideChainField.top);
        DrawText(display, window_, gc_, 340, 9, logic_.SideChainSource(), black, kSideChainField);
    }
    DrawText(display, window_, gc_, layout.textX, layout.textY, logic_.shownName(), black, layout.nameField);
}

void FrameWindow::OnEvent(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0)
            Draw();
        break;
    case ButtonPress:
        if (event.xbutton.button == Button1)
            LeftClick(event.xbutton.x, event.xbutton.y);
        else if (event.xbutton.button == Button3)
            RightClick(event.xbutton.x, event.xbutton.y);
        break;
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == thread_.DeleteAtom() && logic_.CloseBoxCloses())
            Destroy();
        break;
    case FocusIn:
    case FocusOut:
        // Focus moving among the frame's own windows changes nothing.
        if (event.xfocus.detail != NotifyInferior && event.xfocus.mode == NotifyNormal)
            Activated(event.type == FocusIn);
        break;
    default:
        break;
    }
}

void FrameWindow::OnTick()
{
    if (logic_.Tick(owner_ != 0)) {
        XWindowChanges below{};
        below.sibling = owner_;
        below.stack_mode = Below;
        XConfigureWindow(thread_.display(), window_, CWSibling | CWStackMode, &below);
    }
    if (logic_.refreshedOnTick()) {
        pane_->Refresh();
        Draw();
    }
}

void FrameWindow::LeftClick(int x, int y)
{
    rename_->Hide();
    if (NameField(kind()).Contains(x, y)) {
        OpenMenu(NameField(kind()).left + 3, NameField(kind()).top + 3, logic_.ProgramMenu(), true);
        return;
    }
    if (kind() == FrameKind::kEffect && logic_.sideChainCapable() && kSideChainField.Contains(x, y))
        OpenMenu(kSideChainField.left + 3, kSideChainField.top + 3, logic_.SideChainMenu(), false);
}

void FrameWindow::RightClick(int x, int y)
{
    if (NameField(kind()).Contains(x, y)) {
        rename_->Begin(logic_.programName(), kRenameLimit);
        return;
    }
    if (kind() != FrameKind::kModalEffect)
        OpenMenu(x + 3, y + 3, {{kFitCommand, BridgeText(20013)}}, false);
}

void FrameWindow::OpenMenu(int x, int y, std::vector<MenuItem> items, bool programs)
{
    if (items.empty())
        return;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(thread_.display(), window_, DefaultRootWindow(thread_.display()), x, y, &rootX, &rootY, &child);
    // The frame stays where it is while a menu is open.
    logic_.SetEditing(true);
    menu_ = std::make_unique<PopupMenu>(thread_, rootX, rootY, std::move(items), [this, programs](int32_t id) {
        menu_.reset();
        logic_.SetEditing(false);
        if (id == kFitCommand)
            FitToEditor();
        else if (programs)
            logic_.SelectProgramCommand(id);
        else if (id >= kSideChainNone && id <= kLastSideChainCommand && logic_.SideChainEnabled(id))
            logic_.ChooseSideChain(id);
        pane_->Refresh();
        Draw();
    });
}

void FrameWindow::OnButton(int32_t id, int32_t state)
{
    if (kind() != FrameKind::kInstrument)
        rename_->Hide();
    if (const std::optional<FileButton> file = logic_.OnBarButton(id, state)) {
        if (dialog_) {
            XMapRaised(thread_.display(), dialog_->window());
            return;
        }
        dialog_ = std::make_unique<FileDialog>(thread_, window_, effect_, *file, [this](bool done) {
            dialog_.reset();
            if (!done)
                return;
            // What a loaded program or bank holds shows at once.
            logic_.RefreshProgramName();
            pane_->Refresh();
            Draw();
        });
        return;
    }
    if (logic_.destroyNow()) {
        Destroy();
        return;
    }
    pane_->Refresh();
    Draw();
}

void FrameWindow::ForwardKey(const XKeyEvent& key)
{
    // lParam: a repeat count of one and the scan code, and for a release the
    // previous-state and transition bits.
    const bool press = key.type == KeyPress;
    const uint32_t lParam = 1u | ((key.keycode & 0xFFu) << 16) | (press ? 0u : 0xC0000000u);
    KeyRecord record{static_cast<uintptr_t>(key.window),
                     press ? 0x100u : 0x101u,
                     VirtualKeyOf(XLookupKeysym(const_cast<XKeyEvent*>(&key), 0)),
                     static_cast<intptr_t>(static_cast<int32_t>(lParam)),
                     static_cast<uint32_t>(key.time),
                     key.x_root,
                     key.y_root};
    logic_.ForwardKey(record);
}

namespace {

// The window that has the focus now, as its top-level window: the window
// manager's active window, else the one X gives the focus to.
Window ForegroundWindow(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, root, active, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        found = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    if (!found) {
        int revert = 0;
        XGetInputFocus(display, &found, &revert);
    }
    // Up to the child of the root it lies in.
    while (found && found != PointerRoot && found != root) {
        Window parentRoot = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(display, found, &parentRoot, &parent, &children, &n))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return found;
        found = parent;
    }
    return 0;
}

// The process a window says it belongs to; 0 when it does not say.
pid_t ProcessOf(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

} // namespace

void FrameWindow::Activated(bool active)
{
    if (active) {
        SetTopmost(true);
        return;
    }
    Dispatch(effect_, kEditSleep);
    Display* display = thread_.display();
    const Window foreground = ForegroundWindow(display);
    if (!foreground || foreground == window_)
        return;
    // Over the host program's own windows it stays on top.
    if (ProcessOf(display, foreground) == getppid())
        SetTopmost(true);
    else
        SendBehindForeground();
}

void FrameWindow::SendBehindForeground()
{
    Display* display = thread_.display();
    SetTopmost(false);
    const Window foreground = ForegroundWindow(display);
    if (!foreground || foreground == window_)
        return;
    XWindowChanges below{};
    below.sibling = foreground;
    below.stack_mode = Below;
    XConfigureWindow(display, window_, CWSibling | CWStackMode, &below);
}

void FrameWindow::Destroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    logic_.Destroyed();
    thread_.Post([gone = gone_] { gone(); });
}

} // namespace bridge
