#include "HandOverChannel.h"
#include "shell/HandOver.h"
#include "shell/RuntimeFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One message and its answer; the first instance answers once it has handled it.
bool Exchange(int socket, char message)
{
    ssize_t done;
    while ((done = ::send(socket, &message, 1, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    if (done != 1)
        return false;
    char answer = 0;
    while ((done = ::recv(socket, &answer, 1, 0)) < 0 && errno == EINTR) {
    }
    return done == 1 && answer == handover::kDone;
}

bool LockView(const handover::MappedView& view)
{
    int locked;
    while ((locked = ::flock(view.fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return locked == 0;
}

} // namespace

HandOverResult HandOverToFirstInstance(const std::vector<std::string>& paths)
{
    const std::string folder = PrivateRuntimeFolder();
    const int endpoint = folder.empty() ? -1 : handover::ConnectEndpoint(folder);
    if (endpoint < 0)
        return HandOverResult::NoFirstInstance;
    if (!Exchange(endpoint, handover::kBringToFront)) {
        ::close(endpoint);
        return HandOverResult::NoFirstInstance;
    }
    HandOverResult result = HandOverResult::HandedOver;
    if (!paths.empty()) {
        handover::MappedView view = handover::MapForWriting(folder);
        // Other second instances wait here, so no path is overwritten before it was read.
        if (!view.bytes || !LockView(view)) {
            result = HandOverResult::PathsDropped;
        } else {
            for (const std::string& path : paths) {
                if (path.size() + 1 > kHandOverMappingSize)
                    continue;
                std::memset(view.bytes, 0, kHandOverMappingSize);
                std::memcpy(view.bytes, path.c_str(), path.size() + 1);
                if (!Exchange(endpoint, handover::kCommand)) {
                    result = HandOverResult::PathsDropped; // the first instance went away
                    break;
                }
            }
            view.bytes[0] = '\0';
        }
        handover::Unmap(view); // closing drops the lock
    }
    ::close(endpoint);
    return result;
}
