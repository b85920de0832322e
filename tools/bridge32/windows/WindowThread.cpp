#include "WindowThread.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <unistd.h>

namespace bridge {

namespace {

// The bridge runs on without windows when the display goes away.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

bool WindowThread::Start()
{
    if (display_)
        return true;
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return false;
    XSetErrorHandler(&IgnoreXError);
    // A held key then repeats its presses without releases between them.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return false;
    }
    stop_ = false;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

void WindowThread::Stop()
{
    if (!display_)
        return;
    stop_ = true;
    Post([] {});
    thread_.join();
    XCloseDisplay(display_);
    display_ = nullptr;
    close(wake_[0]);
    close(wake_[1]);
    wake_[0] = wake_[1] = -1;
    tasks_.clear();
}

intptr_t WindowThread::Call(const std::function<intptr_t()>& work)
{
    if (!display_)
        return 0;
    if (OnThread())
        return work();
    std::promise<intptr_t> done;
    std::future<intptr_t> result = done.get_future();
    Post([&] { done.set_value(work()); });
    return result.get();
}

void WindowThread::Post(std::function<void()> work)
{
    {
        const std::lock_guard<std::mutex> hold(lock_);
        tasks_.push_back(std::move(work));
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &byte, 1);
}

int WindowThread::AddTimer(int periodMs, std::function<void()> tick)
{
    const int id = nextTimer_++;
    timers_[id] = {periodMs, std::chrono::steady_clock::now() + std::chrono::milliseconds(periodMs), std::move(tick)};
    return id;
}

void WindowThread::Loop()
{
    const int xfd = ConnectionNumber(display_);
    while (!stop_) {
        DispatchEvents();
        RunTasks();
        RunTimers();
        XFlush(display_);
        if (stop_)
            break;
        pollfd fds[2] = {{xfd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        poll(fds, 2, MsToNextTimer());
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
    }
    RunTasks();
}

void WindowThread::DispatchEvents()
{
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        const auto found = handlers_.find(event.xany.window);
        if (found != handlers_.end()) {
            // The handler may forget its own window.
            const Handler handler = found->second;
            handler(event);
        }
    }
}

void WindowThread::RunTasks()
{
    for (;;) {
        std::function<void()> work;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (tasks_.empty())
                return;
            work = std::move(tasks_.front());
            tasks_.pop_front();
        }
        work();
    }
}

void WindowThread::RunTimers()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> due;
    for (const auto& [id, timer] : timers_)
        if (timer.due <= now)
            due.push_back(id);
    for (int id : due) {
        const auto found = timers_.find(id);
        if (found == timers_.end())
            continue;
        found->second.due = now + std::chrono::milliseconds(found->second.periodMs);
        const std::function<void()> tick = found->second.tick;
        tick();
    }
}

int WindowThread::MsToNextTimer() const
{
    if (timers_.empty())
        return -1;
    const auto now = std::chrono::steady_clock::now();
    auto next = timers_.begin()->second.due;
    for (const auto& [id, timer] : timers_)
        next = std::min(next, timer.due);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::max<long long>(ms, 0) + 1);
}

} // namespace bridge
