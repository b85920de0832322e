#include "FileDialog.h"

#include "Artwork.h"

#include "bridgeui/BridgeTexts.h"

#include <X11/Xutil.h>

#include <sys/stat.h>

namespace bridge {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 56;
constexpr Rect kPathField{8, 28, kWidth - 8, 46};

// The filter's shown part: "fxp file(*.fxp)|*.fxp||" shows "fxp file(*.fxp)".
std::string FilterName(int text)
{
    const std::string filter = BridgeText(text);
    return filter.substr(0, filter.find('|'));
}

} // namespace

FileDialog::FileDialog(WindowThread& thread, Window owner, AEffect* effect, FileButton button,
                       std::function<void(bool)> done)
    : thread_(thread), effect_(effect), button_(button), kind_(DialogFor(button)), done_(std::move(done))
{
    Display* display = thread.display();
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    attributes.background_pixel = Colour(display, 64, 72, 82);
    window_ = XCreateWindow(display, DefaultRootWindow(display), 40, 40, kWidth, kHeight, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWEventMask | CWBackPixel, &attributes);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    SetWindowTitle(display, window_, BridgeText(kind_.titleText));
    XSetTransientForHint(display, window_, owner);
    Atom protocols[] = {thread.DeleteAtom()};
    XSetWMProtocols(display, window_, protocols, 1);
    thread_.Listen(window_, [this](const XEvent& event) { OnEvent(event); });
    note_ = FilterName(kind_.filterText);
    path_ = std::make_unique<TextField>(
        thread, window_, kPathField, [this](const std::string& path) { Enter(path); }, [this] { Finish(false); });
    XMapRaised(display, window_);
    XSync(display, False);
    std::string start = RememberedFolder();
    if (!kind_.open)
        start += std::string("untitled.") + kind_.extension;
    path_->Begin(start, 4095);
}

FileDialog::~FileDialog()
{
    path_.reset();
    thread_.Forget(window_);
    XFreeGC(thread_.display(), gc_);
    XDestroyWindow(thread_.display(), window_);
}

void FileDialog::Draw()
{
    Display* display = thread_.display();
    XClearWindow(display, window_);
    DrawText(display, window_, gc_, 8, 8, note_, Colour(display, 220, 226, 232));
}

void FileDialog::OnEvent(const XEvent& event)
{
    if (event.type == Expose && event.xexpose.count == 0)
        Draw();
    else if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == thread_.DeleteAtom())
        Finish(false);
}

void FileDialog::Enter(const std::string& path)
{
    struct stat info{};
    const bool exists = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // An open dialog takes only a file that is there; a path ending in a
    // folder is no file either way.
    if (path.empty() || path.back() == '/' || (kind_.open && !exists)) {
        note_ = BridgeText(20009);
        Draw();
        return;
    }
    std::string file = path;
    if (file.find('.', file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/')) == std::string::npos)
        file += std::string(".") + kind_.extension;
    const int message = RunFileCommand(effect_, button_, file);
    if (message != 0) {
        note_ = BridgeText(message);
        Draw();
        return;
    }
    Finish(true);
}

void FileDialog::Finish(bool done)
{
    if (finished_)
        return;
    finished_ = true;
    thread_.Post([callback = done_, done] { callback(done); });
}

} // namespace bridge
