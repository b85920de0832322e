#include "HandOverChannel.h"
#include "shell/HandOver.h"
#include "shell/RuntimeFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A sender that stays silent this long is dropped, so it cannot hold up the next.
constexpr int kSilenceMs = 5000;

enum class Wait { Ready, Woken, TimedOut };

Wait WaitFor(int fd, int wake, int timeoutMs)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    int ready;
    while ((ready = ::poll(fds, 2, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready < 0 || fds[1].revents != 0)
        return Wait::Woken;
    return ready == 0 ? Wait::TimedOut : Wait::Ready;
}

} // namespace

HandOverReceiver::~HandOverReceiver()
{
    Stop();
}

bool HandOverReceiver::Start(const SingleInstanceMutex& mutex, HandOverSink& sink)
{
    Stop();
    const std::string folder = PrivateRuntimeFolder();
    if (!mutex.Held() || folder.empty() || ::pipe2(wake_, O_CLOEXEC) != 0)
        return false;
    listener_ = handover::ListenEndpoint(folder);
    if (listener_ < 0) {
        Stop();
        return false;
    }
    endpointPath_ = handover::EndpointPath(folder);
    thread_ = std::thread([this, &sink] { Serve(sink); });
    return true;
}

void HandOverReceiver::Stop()
{
    if (thread_.joinable()) {
        const char wake = 1;
        while (::write(wake_[1], &wake, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(endpointPath_.c_str());
    }
    for (int& fd : wake_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    listener_ = -1;
    endpointPath_.clear();
}

void HandOverReceiver::Serve(HandOverSink& sink)
{
    while (WaitFor(listener_, wake_[0], -1) == Wait::Ready) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        if (handover::PeerIsSameUser(connection))
            ServeConnection(sink, connection);
        ::close(connection);
    }
}

void HandOverReceiver::ServeConnection(HandOverSink& sink, int connection)
{
    for (;;) {
        if (WaitFor(connection, wake_[0], kSilenceMs) != Wait::Ready)
            return;
        char message = 0;
        ssize_t got;
        while ((got = ::recv(connection, &message, 1, 0)) < 0 && errno == EINTR) {
        }
        if (got != 1)
            return;
        if (message == handover::kBringToFront)
            sink.BringToFront();
        else if (message == handover::kCommand)
            sink.OnHandOverCommand(kHandOverCommand);
        else
            return;
        if (::send(connection, &handover::kDone, 1, MSG_NOSIGNAL) != 1)
            return;
    }
}

std::string ReadHandOverPath()
{
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty())
        return {};
    handover::MappedView view = handover::MapForReading(folder);
    std::string path;
    if (view.bytes) {
        // A text without its NUL inside the mapping is no path.
        if (const void* end = std::memchr(view.bytes, '\0', kHandOverMappingSize))
            path.assign(view.bytes, static_cast<std::size_t>(static_cast<const char*>(end) - view.bytes));
    }
    handover::Unmap(view);
    return path;
}
