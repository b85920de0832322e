#include "EditorHost.h"

#include "FrameWindow.h"
#include "OwnerWindow.h"
#include "WindowThread.h"

#include "bridgeui/FrameLayout.h"

#include <X11/Xutil.h>

#include <string>

namespace bridge {

namespace {

constexpr int32_t kEditSleep = 21;

std::string TitleOf(Display* display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 128, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (!title.empty())
        return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// Children bottom first, as X lists them.
std::vector<Window> ChildrenOf(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

} // namespace

Window FindOwnerWindow(Display* display, int32_t instance)
{
    const std::vector<Window> top = ChildrenOf(display, DefaultRootWindow(display));
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        if (IsOwnerWindowTitle(TitleOf(display, *it), instance))
            return *it;
        for (Window inner : ChildrenOf(display, *it))
            if (IsOwnerWindowTitle(TitleOf(display, inner), instance))
                return inner;
    }
    return 0;
}

EditorHost::EditorHost(int32_t instance, bool modal, HostRequest host, HostRequest self)
    : instance_(instance), modal_(modal), host_(std::move(host)), self_(std::move(self)),
      thread_(std::make_unique<WindowThread>())
{
}

EditorHost::~EditorHost()
{
    Stop();
}

bool EditorHost::EnsureThread()
{
    if (thread_->running())
        return true;
    // Without a display the bridge has no editor, and does not ask again.
    if (noDisplay_ || !thread_->Start()) {
        noDisplay_ = true;
        return false;
    }
    return true;
}

void EditorHost::Stop()
{
    if (!thread_->running())
        return;
    thread_->Call([this] {
        frame_.reset();
        return intptr_t{0};
    });
    thread_->Stop();
}

intptr_t EditorHost::Open(AEffect* effect, const std::string& title)
{
    if (!effect || !EnsureThread())
        return 0;
    effect_ = effect;
    return thread_->Call([this, effect, title]() -> intptr_t {
        if (frame_) {
            frame_->BringToTop();
            return 1;
        }
        const Window owner = FindOwnerWindow(thread_->display(), instance_);
        const FrameKind kind = ChooseFrameKind(effect->flags, modal_);
        frame_ = std::make_unique<FrameWindow>(*thread_, kind, effect, host_, owner, [this] { frame_.reset(); });
        // The plug-in opens its editor on a connection of its own: the pane
        // must be known to the server first.
        XSync(thread_->display(), False);
        const intptr_t result = effect->dispatcher(effect, effEditOpen, 0, 0,
                                                   reinterpret_cast<void*>(frame_->paneWindow()), 0.0f);
        EditorOpen = true;
        thread_->Post([this, title] {
            if (!frame_)
                return;
            frame_->ShowFirst(title);
            if (self_)
                self_(audioMasterEndEdit, 0, 0, nullptr);
        });
        return result;
    });
}

intptr_t EditorHost::Close()
{
    if (!thread_->running())
        return 0;
    thread_->Call([this] {
        if (frame_ && frame_->kind() != FrameKind::kModalEffect) {
            frame_.reset();
            EditorOpen = false;
        }
        return intptr_t{0};
    });
    return 1;
}

void EditorHost::SubCommand(int32_t index, intptr_t value, const ERect* request, ERect* reply)
{
    if (!thread_->running())
        return;
    thread_->Call([&]() -> intptr_t {
        if (!frame_)
            return 0;
        switch (index) {
        case 1: {
            const Rect r = frame_->ScreenRect();
            *reply = ERect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
                           static_cast<int16_t>(r.right)};
            break;
        }
        case 2:
            frame_->Show(value != 0);
            break;
        case 3:
            if (request)
                frame_->MoveTo(request->left, request->top);
            break;
        case 4:
            if (frame_->kind() == FrameKind::kModalEffect) {
                frame_.reset();
                EditorOpen = false;
            }
            break;
        case 5:
            if (frame_->kind() != FrameKind::kModalEffect)
                break;
            if (value == 0 && effect_)
                effect_->dispatcher(effect_, kEditSleep, 0, 0, nullptr, 0.0f);
            if (value != 0)
                frame_->SetTopmost(true);
            else
                frame_->SendBehindForeground();
            break;
        default:
            break;
        }
        return 0;
    });
}

bool EditorHost::SizeWindow(int32_t width, int32_t height)
{
    if (!thread_->running())
        return false;
    return thread_->Call([&]() -> intptr_t {
               if (!frame_)
                   return 0;
               frame_->SizePane(width, height);
               return 1;
           }) != 0;
}

void EditorHost::SetEditing(bool editing)
{
    if (!thread_->running())
        return;
    thread_->Post([this, editing] {
        if (frame_ && frame_->kind() != FrameKind::kModalEffect)
            frame_->logic().SetEditing(editing);
    });
}

} // namespace bridge
