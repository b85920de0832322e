// A plain X11 window: a dark panel with a bar as wide as the gain.
#include "TestGain3View.h"

#include "TestGain3Ids.h"

#include <atomic>

using namespace Steinberg;

namespace {

std::atomic<int> timerTicks{0};
std::atomic<int> descriptorCalls{0};

} // namespace

extern "C" __attribute__((visibility("default"))) int QaTestGain3TimerTicks()
{
    return timerTicks.load();
}

extern "C" __attribute__((visibility("default"))) int QaTestGain3DescriptorCalls()
{
    return descriptorCalls.load();
}

TestGain3View::TestGain3View(Vst::IEditController* controller) : CPluginView(nullptr), controller_(controller)
{
    rect = ViewRect(0, 0, 320, 200);
    controller_->addRef();
}

TestGain3View::~TestGain3View()
{
    removed();
    controller_->release();
}

tresult PLUGIN_API TestGain3View::isPlatformTypeSupported(FIDString type)
{
    return FIDStringsEqual(type, kPlatformTypeX11EmbedWindowID) ? kResultTrue : kResultFalse;
}

Linux::IRunLoop* TestGain3View::RunLoop()
{
    Linux::IRunLoop* loop = nullptr;
    if (plugFrame && plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) == kResultOk)
        return loop;
    return nullptr;
}

tresult PLUGIN_API TestGain3View::attached(void* parent, FIDString type)
{
    if (isPlatformTypeSupported(type) != kResultTrue || window_ != 0)
        return kResultFalse;
    // A Linux view cannot run without its host's run loop.
    runLoop_ = RunLoop();
    if (!runLoop_)
        return kResultFalse;
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return kResultFalse;
    window_ = XCreateSimpleWindow(display_, static_cast<Window>(reinterpret_cast<uintptr_t>(parent)), 0, 0,
                                  static_cast<unsigned>(rect.getWidth()), static_cast<unsigned>(rect.getHeight()), 0, 0,
                                  0x203040);
    XSelectInput(display_, window_, ExposureMask);
    XMapWindow(display_, window_);
    XFlush(display_);
    runLoop_->registerTimer(this, 50);
    runLoop_->registerEventHandler(this, ConnectionNumber(display_));
    return CPluginView::attached(parent, type);
}

tresult PLUGIN_API TestGain3View::removed()
{
    if (runLoop_) {
        runLoop_->unregisterTimer(this);
        runLoop_->unregisterEventHandler(this);
        runLoop_ = nullptr;
    }
    if (display_) {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    display_ = nullptr;
    window_ = 0;
    return CPluginView::removed();
}

tresult PLUGIN_API TestGain3View::onSize(ViewRect* newSize)
{
    if (newSize && display_)
        XResizeWindow(display_, window_, static_cast<unsigned>(newSize->getWidth()),
                      static_cast<unsigned>(newSize->getHeight()));
    return CPluginView::onSize(newSize);
}

void TestGain3View::Draw()
{
    if (!display_)
        return;
    GC gc = XCreateGC(display_, window_, 0, nullptr);
    XSetForeground(display_, gc, 0x203040);
    XFillRectangle(display_, window_, gc, 0, 0, static_cast<unsigned>(rect.getWidth()),
                   static_cast<unsigned>(rect.getHeight()));
    XSetForeground(display_, gc, 0x40D060);
    const double gain = controller_->getParamNormalized(testgain3::kGain);
    XFillRectangle(display_, window_, gc, 20, 80, static_cast<unsigned>((rect.getWidth() - 40) * gain), 40);
    XSetForeground(display_, gc, 0xFFFFFF);
    const char title[] = "QA Gain3";
    XDrawString(display_, window_, gc, 20, 40, title, sizeof title - 1);
    XFreeGC(display_, gc);
    XFlush(display_);
}

void PLUGIN_API TestGain3View::onTimer()
{
    ++timerTicks;
    Draw();
}

void PLUGIN_API TestGain3View::onFDIsSet(Linux::FileDescriptor)
{
    ++descriptorCalls;
    while (display_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == Expose)
            Draw();
    }
}
