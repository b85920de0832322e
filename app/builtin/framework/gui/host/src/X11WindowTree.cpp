#include "builtin/gui/WindowChain.h"

#include "winui/WinUser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Its own connection to the server, so the walk needs nothing of JUCE's.
class X11WindowTree : public NativeWindowTree {
public:
    X11WindowTree() : display_(XOpenDisplay(nullptr)) {}
    ~X11WindowTree() override
    {
        if (display_)
            XCloseDisplay(display_);
    }

    Window Parent(Window window) override
    {
        if (!display_ || !window)
            return 0;
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, static_cast<::Window>(window), &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        return parent == root ? 0 : static_cast<Window>(parent);
    }

    std::string ClassName(Window window) override
    {
        if (!display_)
            return {};
        XClassHint hint{};
        std::string name;
        if (XGetClassHint(display_, static_cast<::Window>(window), &hint)) {
            if (hint.res_class)
                name = hint.res_class;
            else if (hint.res_name)
                name = hint.res_name;
            if (hint.res_name)
                XFree(hint.res_name);
            if (hint.res_class)
                XFree(hint.res_class);
        }
        return name;
    }

    bool GetSize(Window window, int& width, int& height) override
    {
        XWindowAttributes attributes{};
        if (!display_ || !XGetWindowAttributes(display_, static_cast<::Window>(window), &attributes))
            return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }

    void SetSize(Window window, int width, int height) override
    {
        if (!display_ || width <= 0 || height <= 0)
            return;
        XResizeWindow(display_, static_cast<::Window>(window), static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XFlush(display_);
    }

    void RaiseToTop(Window window) override
    {
        if (!display_)
            return;
        XRaiseWindow(display_, static_cast<::Window>(window));
        XFlush(display_);
    }

    int DialogFrame() override { return ::GetSystemMetrics(SM_CYDLGFRAME); }

private:
    Display* display_;
};

} // namespace

std::unique_ptr<NativeWindowTree> CreateX11WindowTree()
{
    return std::make_unique<X11WindowTree>();
}
