#include "HandOverChannel.h"

#include "shell/HandOver.h"
#include "shell/RuntimeFolder.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace handover {
namespace {

constexpr char kEndpointName[] = "QuorlenAce_hPrevInstance.endpoint";

// Socket addresses hold about 100 bytes; a longer folder is reached through
// the process's descriptor of it.
template <class Use>
int WithAddress(const std::string& folder, int socketFlags, Use use)
{
    std::string path = EndpointPath(folder);
    int folderFd = -1;
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            return -1;
        path = "/proc/self/fd/" + std::to_string(folderFd) + "/" + kEndpointName;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | socketFlags, 0);
    if (fd >= 0 && !use(fd, address)) {
        ::close(fd);
        fd = -1;
    }
    if (folderFd >= 0)
        ::close(folderFd);
    return fd;
}

MappedView Map(const std::string& folder, bool write)
{
    MappedView view;
    const std::string path = folder + "/" + kHandOverMappingName;
    view.fd = ::open(path.c_str(), (write ? O_RDWR | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (view.fd < 0)
        return view;
    struct stat info;
    bool usable = IsOwnRegularFile(view.fd) && ::fstat(view.fd, &info) == 0;
    if (usable && static_cast<std::size_t>(info.st_size) != kHandOverMappingSize)
        usable = write && ::ftruncate(view.fd, kHandOverMappingSize) == 0;
    if (usable) {
        void* bytes = ::mmap(nullptr, kHandOverMappingSize, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                             view.fd, 0);
        if (bytes != MAP_FAILED)
            view.bytes = static_cast<char*>(bytes);
    }
    if (!view.bytes)
        Unmap(view);
    return view;
}

} // namespace

std::string EndpointPath(const std::string& folder)
{
    return folder + "/" + kEndpointName;
}

int ConnectEndpoint(const std::string& folder)
{
    // Not blocking: a first instance that stopped with its queue full would
    // hold the connect for good.
    return WithAddress(folder, SOCK_NONBLOCK, [](int fd, const sockaddr_un& address) {
        return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && PeerIsSameUser(fd);
    });
}

int ListenEndpoint(const std::string& folder)
{
    // The mutex holder owns the name; an endpoint left by a crashed run goes.
    ::unlink(EndpointPath(folder).c_str());
    return WithAddress(folder, 0, [](int fd, const sockaddr_un& address) {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 16) == 0;
    });
}

bool PeerIsSameUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

MappedView MapForWriting(const std::string& folder)
{
    return Map(folder, true);
}

MappedView MapForReading(const std::string& folder)
{
    return Map(folder, false);
}

void Unmap(MappedView& view)
{
    if (view.bytes)
        ::munmap(view.bytes, kHandOverMappingSize);
    if (view.fd >= 0)
        ::close(view.fd);
    view = MappedView{};
}

} // namespace handover
