// The run loop a Linux VST 3 view asks its frame for: its timers and its
// file-descriptor handlers, all served on the user-interface thread.
#pragma once

#include "vst3host/Vst3UiTimer.h"

#include "pluginterfaces/gui/iplugview.h"

#include <memory>
#include <vector>

class Vst3RunLoop final : public Steinberg::Linux::IRunLoop {
public:
    Vst3RunLoop() = default;
    Vst3RunLoop(const Vst3RunLoop&) = delete;
    Vst3RunLoop& operator=(const Vst3RunLoop&) = delete;

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // Owned by its editor frame, which answers for it.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    size_t timerCount() const { return timers_.size(); }
    size_t handlerCount() const { return handlers_.size(); }

private:
    struct Timer {
        Steinberg::Linux::ITimerHandler* handler;
        std::unique_ptr<Vst3UiTimer> timer;
    };
    struct Handler {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };
    void PollDescriptors();

    std::vector<Timer> timers_;
    std::vector<Handler> handlers_;
    Vst3UiTimer poller_;
};
