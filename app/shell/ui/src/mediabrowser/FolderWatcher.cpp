#include "shellui/FolderWatcher.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

FolderWatcher::~FolderWatcher()
{
    Stop();
}

bool FolderWatcher::Watch(const std::string& folder, HWND window, UINT message)
{
    Stop();
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotify_ < 0 || wake_ < 0 || ::inotify_add_watch(inotify_, folder.c_str(), kWatchedChanges) < 0) {
        Stop();
        return false;
    }
    try {
        thread_ = std::thread([this, window, message, inotify = inotify_, wake = wake_] {
            Run(inotify, wake, window, message);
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

void FolderWatcher::Run(int inotify, int wake, HWND window, UINT message)
{
    pollfd waits[2] = {{inotify, POLLIN, 0}, {wake, POLLIN, 0}};
    alignas(inotify_event) char events[4096];
    for (;;) {
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents)
            return;
        bool changed = false;
        while (::read(inotify, events, sizeof events) > 0)
            changed = true;
        if (changed)
            ::PostMessage(window, message, 0, 0);
    }
}
