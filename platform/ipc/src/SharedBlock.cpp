#include "ipc/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ipc {

namespace {

void* MapAll(int fd, std::size_t size)
{
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return data == MAP_FAILED ? nullptr : data;
}

} // namespace

SharedBlock::~SharedBlock()
{
    Close();
}

SharedBlock::SharedBlock(SharedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      name_(std::move(other.name_)), owner_(std::exchange(other.owner_, false))
{
}

SharedBlock& SharedBlock::operator=(SharedBlock&& other) noexcept
{
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        name_ = std::move(other.name_);
        owner_ = std::exchange(other.owner_, false);
    }
    return *this;
}

SharedBlock SharedBlock::Create(const std::string& name, std::size_t size)
{
    SharedBlock block;
    if (size == 0)
        return block;
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return block;
    void* data = ftruncate(fd, static_cast<off_t>(size)) == 0 ? MapAll(fd, size) : nullptr;
    close(fd);
    if (!data) {
        shm_unlink(name.c_str());
        return block;
    }
    block.data_ = data;
    block.size_ = size;
    block.name_ = name;
    block.owner_ = true;
    return block;
}

SharedBlock SharedBlock::Open(const std::string& name, std::size_t minSize)
{
    SharedBlock block;
    const int fd = shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0)
        return block;
    struct stat info{};
    // Only a block of our own user, private to it, is trusted.
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0 || info.st_size <= 0 ||
        static_cast<std::size_t>(info.st_size) < minSize) {
        close(fd);
        return block;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* data = MapAll(fd, size);
    close(fd);
    if (!data)
        return block;
    block.data_ = data;
    block.size_ = size;
    block.name_ = name;
    return block;
}

void SharedBlock::Unlink()
{
    if (owner_ && !name_.empty())
        shm_unlink(name_.c_str());
    owner_ = false;
}

void SharedBlock::Close()
{
    Unlink();
    if (data_)
        munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
    name_.clear();
}

void RemoveSharedName(const std::string& name)
{
    shm_unlink(name.c_str());
}

} // namespace ipc
