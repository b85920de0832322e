#include "effectpanels/MappedFloats.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

MappedFloats::Result MappedFloats::Create(const std::string& path, std::size_t count)
{
    Release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::CannotCreate;
    const std::size_t bytes = count * sizeof(float);
    // Blocks are reserved now, so a full disk shows here and not as a fault later.
    if (posix_fallocate(fd, 0, static_cast<off_t>(bytes)) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return Result::CannotCreate;
    }
    void* map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    ::unlink(path.c_str());
    if (map == MAP_FAILED)
        return Result::CannotMap;
    data_ = static_cast<float*>(map);
    count_ = count;
    return Result::Ok;
}

void MappedFloats::Release()
{
    if (data_)
        ::munmap(data_, count_ * sizeof(float));
    data_ = nullptr;
    count_ = 0;
}

bool FolderHasRoom(const std::string& folder, unsigned long long bytes)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return false;
    const unsigned long long forUser = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    const unsigned long long total = static_cast<unsigned long long>(info.f_bfree) * info.f_frsize;
    return forUser >= bytes && total >= bytes;
}
