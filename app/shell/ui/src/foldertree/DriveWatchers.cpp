#include "shellui/DriveWatchers.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::uint32_t kFolderNameChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Only changes of folder names count, not those of files.
bool IsFolderNameChange(const inotify_event& event)
{
    return (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0 || (event.mask & IN_ISDIR) != 0;
}

constexpr int kSettleMs = 100;

} // namespace

DriveWatchers::~DriveWatchers()
{
    StopAll();
}

bool DriveWatchers::Start(int drive, const std::string& root, HWND window, UINT message)
{
    if (stop_ < 0 && (stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) < 0)
        return false;
    auto watcher = std::make_unique<Watcher>();
    watcher->drive = drive;
    watcher->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watcher->inotify < 0)
        return false;
    if (::inotify_add_watch(watcher->inotify, root.c_str(), kFolderNameChanges) < 0) {
        ::close(watcher->inotify);
        return false;
    }
    try {
        watcher->thread = std::thread(Run, watcher.get(), stop_, window, message);
    } catch (const std::system_error&) {
        ::close(watcher->inotify);
        return false;
    }
    watchers_.push_back(std::move(watcher));
    return true;
}

void DriveWatchers::Watch(int drive, const std::string& folder)
{
    // The kernel takes watches while the thread reads events.
    for (const auto& watcher : watchers_)
        if (watcher->drive == drive)
            ::inotify_add_watch(watcher->inotify, folder.c_str(), kFolderNameChanges);
}

void DriveWatchers::Taken(int drive)
{
    for (const auto& watcher : watchers_)
        if (watcher->drive == drive)
            watcher->posted = false;
}

void DriveWatchers::StopAll()
{
    if (stop_ >= 0) {
        // The count stays set, so every thread sees it.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
    }
    for (const auto& watcher : watchers_) {
        if (watcher->thread.joinable())
            watcher->thread.join();
        ::close(watcher->inotify);
    }
    watchers_.clear();
    if (stop_ >= 0)
        ::close(stop_);
    stop_ = -1;
}

void DriveWatchers::Run(Watcher* watcher, int stop, HWND window, UINT message)
{
    pollfd waits[2] = {{watcher->inotify, POLLIN, 0}, {stop, POLLIN, 0}};
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    for (;;) {
        // With a change seen, a short wait gathers the rest of its burst.
        const int ready = ::poll(waits, 2, changed ? kSettleMs : -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents)
            return;
        if (ready == 0) {
            if (!watcher->posted.exchange(true))
                ::PostMessage(window, message, static_cast<WPARAM>(watcher->drive), 0);
            changed = false;
            continue;
        }
        ssize_t length;
        while ((length = ::read(watcher->inotify, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                changed = changed || IsFolderNameChange(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
}
