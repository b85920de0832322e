// The bridge's window thread: one X display connection, the windows' event
// handlers and timers, and the calls other threads hand to it. Every X call
// of the bridge runs on this thread.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace bridge {

class WindowThread {
public:
    using Handler = std::function<void(const XEvent&)>;

    WindowThread() = default;
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;
    ~WindowThread() { Stop(); }

    // Connects to the display and starts the thread; false without a display.
    bool Start();
    void Stop();
    bool running() const { return display_ != nullptr; }
    bool OnThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    Display* display() const { return display_; }
    Atom DeleteAtom() const { return deleteWindow_; }

    // Runs work on the window thread and waits for its result (at once when
    // called there).
    intptr_t Call(const std::function<intptr_t()>& work);
    void Post(std::function<void()> work);

    // Window thread only.
    void Listen(Window window, Handler handler) { handlers_[window] = std::move(handler); }
    void Forget(Window window) { handlers_.erase(window); }
    int AddTimer(int periodMs, std::function<void()> tick);
    void KillTimer(int id) { timers_.erase(id); }

private:
    struct Timer {
        int periodMs;
        std::chrono::steady_clock::time_point due;
        std::function<void()> tick;
    };
    void Loop();
    void DispatchEvents();
    void RunTasks();
    void RunTimers();
    int MsToNextTimer() const;

    Display* display_ = nullptr;
    Atom deleteWindow_ = 0;
    std::thread thread_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
    std::map<Window, Handler> handlers_;
    std::map<int, Timer> timers_;
    int nextTimer_ = 1;
};

} // namespace bridge
