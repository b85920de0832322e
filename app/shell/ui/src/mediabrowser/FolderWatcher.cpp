#include "shellui/FolderWatcher.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A change is told once the folder has been quiet this long, or this long
// after the first untold change: each message makes the window list the
// folder again, which must not crowd out the user's input.
constexpr int kQuietMs = 200;
constexpr auto kLongestWait = std::chrono::milliseconds(1000);

bool Drain(int inotify)
{
    alignas(inotify_event) char events[4096];
    bool changed = false;
    while (::read(inotify, events, sizeof events) > 0)
        changed = true;
    return changed;
}

} // namespace

FolderWatcher::~FolderWatcher()
{
    Stop();
}

bool FolderWatcher::Watch(const std::string& folder, HWND window, UINT message, WPARAM tag)
{
    Stop();
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotify_ < 0 || wake_ < 0 || ::inotify_add_watch(inotify_, folder.c_str(), kWatchedChanges) < 0) {
        Stop();
        return false;
    }
    try {
        thread_ = std::thread([this, window, message, tag, inotify = inotify_, wake = wake_] {
            Run(inotify, wake, window, message, tag);
        });
    } catch (const std::system_error&) {
        Stop();
        return false;
    }
    return true;
}

void FolderWatcher::Stop()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
        thread_.join();
    }
    for (int* fd : {&inotify_, &wake_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void FolderWatcher::Run(int inotify, int wake, HWND window, UINT message, WPARAM tag)
{
    pollfd waits[2] = {{inotify, POLLIN, 0}, {wake, POLLIN, 0}};
    bool untold = false;
    auto firstUntold = std::chrono::steady_clock::now();
    for (;;) {
        int timeout = -1;
        if (untold) {
            const auto left = kLongestWait - (std::chrono::steady_clock::now() - firstUntold);
            timeout = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
                std::chrono::duration_cast<std::chrono::milliseconds>(left).count(), 0, kQuietMs));
        }
        const int ready = ::poll(waits, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents)
            return;
        if (ready > 0 && Drain(inotify) && !untold) {
            untold = true;
            firstUntold = std::chrono::steady_clock::now();
        }
        if (untold && (ready == 0 || std::chrono::steady_clock::now() - firstUntold >= kLongestWait)) {
            untold = false;
            ::PostMessage(window, message, tag, 0);
        }
    }
}
