// The test plug-in's view: an X11 child window of the host's window, drawn
// from the run loop's timer and its display connection's descriptor.
#pragma once

#include "public.sdk/source/common/pluginview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <X11/Xlib.h>

class TestGain3View : public Steinberg::CPluginView, public Steinberg::Linux::ITimerHandler,
                      public Steinberg::Linux::IEventHandler {
public:
    explicit TestGain3View(Steinberg::Vst::IEditController* controller);
    ~TestGain3View() override;

    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API removed() override;
    Steinberg::tresult PLUGIN_API canResize() override { return Steinberg::kResultTrue; }
    Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
    void PLUGIN_API onTimer() override;
    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;

    OBJ_METHODS(TestGain3View, CPluginView)
    DEFINE_INTERFACES
    DEF_INTERFACE(Steinberg::Linux::ITimerHandler)
    DEF_INTERFACE(Steinberg::Linux::IEventHandler)
    END_DEFINE_INTERFACES(CPluginView)
    REFCOUNT_METHODS(CPluginView)

private:
    void Draw();
    Steinberg::Linux::IRunLoop* RunLoop();

    Steinberg::Vst::IEditController* controller_;
    Display* display_ = nullptr;
    Window window_ = 0;
    Steinberg::Linux::IRunLoop* runLoop_ = nullptr;
};

// What the tests read of the views: timer ticks and descriptor calls.
extern "C" int QaTestGain3TimerTicks();
extern "C" int QaTestGain3DescriptorCalls();
