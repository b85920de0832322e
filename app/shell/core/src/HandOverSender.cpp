#include "HandOverChannel.h"
#include "shell/HandOver.h"
#include "shell/RuntimeFolder.h"

#include "win32/types.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

enum class Answer { Done, Gone, Silent };

// One message and its answer; the first instance answers once it has handled
// it, and is waited for no longer than the bound.
Answer Exchange(int socket, char message)
{
    ssize_t done;
    while ((done = ::send(socket, &message, 1, MSG_NOSIGNAL | MSG_DONTWAIT)) < 0 && errno == EINTR) {
    }
    if (done != 1)
        return Answer::Gone;
    pollfd ready{socket, POLLIN, 0};
    int polled;
    while ((polled = ::poll(&ready, 1, kHandOverAnswerBoundMs)) < 0 && errno == EINTR) {
    }
    if (polled == 0)
        return Answer::Silent;
    char answer = 0;
    while ((done = ::recv(socket, &answer, 1, MSG_DONTWAIT)) < 0 && errno == EINTR) {
    }
    return done == 1 && answer == handover::kDone ? Answer::Done : Answer::Gone;
}

// The path as the first instance must see it.
std::string Absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    std::size_t start = 0;
    while (path.compare(start, 2, "./") == 0)
        start += 2;
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder))
        return path;
    return std::string(folder) + (folder[1] == '\0' ? "" : "/") + path.substr(start);
}

// Another second start holds the mapping for as long as its hand-over takes,
// which the answer bound keeps short.
bool LockView(const handover::MappedView& view)
{
    for (int waited = 0; waited <= 2 * kHandOverAnswerBoundMs; waited += 10) {
        if (::flock(view.fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        ::usleep(10000);
    }
    return false;
}

} // namespace

HandOverResult HandOverToFirstInstance(const std::vector<std::string>& given, std::vector<std::string>* refused)
{
    std::vector<std::string> paths;
    for (const std::string& path : given) {
        std::string absolute = Absolute(path);
        if (absolute.size() >= MAX_PATH) {
            if (refused)
                refused->push_back(std::move(absolute));
        } else {
            paths.push_back(std::move(absolute));
        }
    }
    const std::string folder = PrivateRuntimeFolder();
    const int endpoint = folder.empty() ? -1 : handover::ConnectEndpoint(folder);
    if (endpoint < 0)
        return HandOverResult::NoFirstInstance;
    if (const Answer answer = Exchange(endpoint, handover::kBringToFront); answer != Answer::Done) {
        ::close(endpoint);
        return answer == Answer::Silent ? HandOverResult::NotAnswering : HandOverResult::NoFirstInstance;
    }
    HandOverResult result = HandOverResult::HandedOver;
    if (!paths.empty()) {
        handover::MappedView view = handover::MapForWriting(folder);
        // Other second instances wait here, so no path is overwritten before it was read.
        if (!view.bytes || !LockView(view)) {
            result = HandOverResult::PathsDropped;
        } else {
            for (const std::string& path : paths) {
                std::memset(view.bytes, 0, kHandOverMappingSize);
                std::memcpy(view.bytes, path.c_str(), path.size() + 1);
                if (const Answer answer = Exchange(endpoint, handover::kCommand); answer != Answer::Done) {
                    // Gone away, or frozen since it came to the front.
                    result = answer == Answer::Silent ? HandOverResult::NotAnswering : HandOverResult::PathsDropped;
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
