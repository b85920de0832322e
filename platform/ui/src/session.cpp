// The layer's session: JUCE on the calling thread, the display or none, and
// reading windows back as images.
#include "Fonts.h"
#include "LookAndFeel.h"
#include "MessageLoop.h"
#include "Messages.h"
#include "Painting.h"
#include "Session.h"
#include "WindowView.h"

#include "winui/Session.h"

#include "win32/mmehooks.h"

#include <atomic>
#include <dlfcn.h>
#include <cstdlib>
#include <string>

namespace winui::detail {
namespace {

std::atomic<bool> headless{true};

// A display only when DISPLAY names one, JUCE could reach it and
// WINUI_HEADLESS does not say otherwise.
bool DisplayAvailable()
{
    if (const char* forced = std::getenv("WINUI_HEADLESS"); forced && std::string(forced) == "1")
        return false;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    return !juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

// Without a display JUCE would open ":0.0" and join whatever server runs on
// display 0. Its one try, made as its desktop starts, meets a name instead
// that Xlib turns down before connecting anywhere (it has no colon); DISPLAY
// is as it was again afterwards.
class NoDisplayFallback {
public:
    NoDisplayFallback()
    {
        const char* display = std::getenv("DISPLAY");
        active_ = display == nullptr || *display == '\0';
        wasSet_ = display != nullptr;
        if (active_)
            ::setenv("DISPLAY", "none", 1);
    }
    ~NoDisplayFallback()
    {
        if (active_ && wasSet_)
            ::setenv("DISPLAY", "", 1);
        else if (active_)
            ::unsetenv("DISPLAY");
    }
    NoDisplayFallback(const NoDisplayFallback&) = delete;
    NoDisplayFallback& operator=(const NoDisplayFallback&) = delete;

private:
    bool active_ = false;
    bool wasSet_ = false;
};

juce::JUCEApplicationBase* NoJuceApplication()
{
    return nullptr;
}

// Xlib keeps process-wide state that it never frees; were it unloaded when
// JUCE lets go of it at the end, that state would be lost, and reported as
// leaked. The libraries JUCE loads stay for the life of the process.
void KeepXLibrariesLoaded()
{
    for (const char* name : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1", "libXrandr.so.2"})
        dlopen(name, RTLD_LAZY | RTLD_NODELETE);
}

// Devices opened with CALLBACK_WINDOW post their messages to the window, from
// their own threads.
void PostDeviceMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ::PostMessage(window, message, wParam, lParam);
}

LayerLookAndFeel& TheLookAndFeel()
{
    static auto* lookAndFeel = new LayerLookAndFeel();
    return *lookAndFeel;
}

} // namespace

bool Headless()
{
    return headless.load();
}

} // namespace winui::detail

namespace winui {

using namespace detail;

UiSession::UiSession(DisplayMode mode)
{
    // The process is an application of its own, not a plug-in in someone
    // else's: JUCE then sets X up for one (thread support, and error handlers
    // that report instead of ending the process).
    juce::JUCEApplicationBase::createInstance = &NoJuceApplication;
    KeepXLibrariesLoaded();
    {
        const NoDisplayFallback noFallback;
        juce::initialiseJuce_GUI();
        juce::Desktop::getInstance(); // where JUCE tries its X connection, once a session
    }
    juce::LookAndFeel::setDefaultLookAndFeel(&TheLookAndFeel());
    headless = mode == DisplayMode::Headless || !DisplayAvailable();
    mmeSetWindowHook(&PostDeviceMessage);
}

UiSession::~UiSession()
{
    mmeSetWindowHook(nullptr);
    // Windows left open go now, while JUCE still runs.
    for (HWND hwnd : AllWindows())
        if (RecordPtr w = FindWindowRecord(hwnd); w && !w->IsChild())
            ::DestroyWindow(hwnd);
    PumpPendingMessages();
    ClearQuit();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    juce::shutdownJuce_GUI();
    ReleaseFontLookup();
}

bool IsHeadless()
{
    return Headless();
}

juce::Image RenderWindow(HWND hwnd)
{
    RecordPtr w = FindWindowRecord(hwnd);
    if (!w || !w->view)
        return {};
    DeliverPendingPaints();
    juce::Image image(juce::Image::ARGB, std::max(1, w->view->getWidth()), std::max(1, w->view->getHeight()), true,
                      juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        w->view->paintEntireComponent(g, true);
    }
    return image;
}

bool SaveImageAsPng(const juce::Image& image, const std::string& path)
{
    if (!image.isValid())
        return false;
    juce::File file(path);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, out) && (out.flush(), out.getStatus().wasOk());
}

} // namespace winui
