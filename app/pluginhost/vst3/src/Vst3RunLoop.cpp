// Timers are window timers; descriptors are polled without waiting every
// 10 ms, which is the shortest period the UI timers grant.
#include "vst3host/Vst3RunLoop.h"

#include <algorithm>
#include <poll.h>

using namespace Steinberg;

tresult PLUGIN_API Vst3RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (!handler || fd < 0)
        return kInvalidArgument;
    handlers_.push_back({handler, fd});
    if (!poller_.running())
        poller_.Start(10, [this] { PollDescriptors(); });
    return kResultOk;
}

tresult PLUGIN_API Vst3RunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    const size_t before = handlers_.size();
    std::erase_if(handlers_, [handler](const Handler& h) { return h.handler == handler; });
    if (handlers_.empty())
        poller_.Stop();
    return handlers_.size() != before ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API Vst3RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (!handler || milliseconds == 0)
        return kInvalidArgument;
    auto timer = std::make_unique<Vst3UiTimer>();
    if (!timer->Start(static_cast<unsigned>(milliseconds), [handler] { handler->onTimer(); }))
        return kResultFalse;
    timers_.push_back({handler, std::move(timer)});
    return kResultOk;
}

tresult PLUGIN_API Vst3RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    const size_t before = timers_.size();
    std::erase_if(timers_, [handler](const Timer& t) { return t.handler == handler; });
    return timers_.size() != before ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API Vst3RunLoop::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void Vst3RunLoop::PollDescriptors()
{
    // A handler may unregister itself (or others) while it runs.
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
        pollfd entry{h.fd, POLLIN, 0};
        if (::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            if (std::any_of(handlers_.begin(), handlers_.end(), [&h](const Handler& live) { return live.handler == h.handler; }))
                h.handler->onFDIsSet(h.fd);
    }
}
