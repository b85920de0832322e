#include "mixerwindow/FxChainWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

BOOL FxChainWatcher::Start(const std::string& folder, HWND window, UINT message)
{
    Stop();
    notify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (notify_ < 0 || wake_ < 0 ||
        inotify_add_watch(notify_, folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) < 0) {
        Stop();
        return FALSE;
    }
    thread_ = std::thread([this, window, message] { Run(window, message); });
    return TRUE;
}

void FxChainWatcher::Run(HWND window, UINT message)
{
    pollfd fds[2] = {{notify_, POLLIN, 0}, {wake_, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
            return;
        if (fds[0].revents & POLLIN) {
            alignas(inotify_event) char buffer[4096];
            while (read(notify_, buffer, sizeof buffer) > 0) {
            }
            ::PostMessage(window, message, 0, 0);
        }
    }
}

void FxChainWatcher::Stop()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
        thread_.join();
    }
    if (notify_ >= 0)
        close(notify_);
    if (wake_ >= 0)
        close(wake_);
    notify_ = wake_ = -1;
}
