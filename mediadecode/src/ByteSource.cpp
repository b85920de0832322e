#include "ByteSource.h"

#include <cstring>

FileByteSource::FileByteSource(std::FILE* file) : file_(file)
{
    if (fseeko(file_, 0, SEEK_END) == 0) {
        const off_t end = ftello(file_);
        size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
}

std::size_t FileByteSource::readAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    if (offset >= size_ || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(buffer, 1, count, file_);
}

std::size_t MemoryByteSource::readAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    if (offset >= size_ || count == 0)
        return 0;
    const std::size_t n = count < size_ - offset ? count : static_cast<std::size_t>(size_ - offset);
    std::memcpy(buffer, data_ + offset, n);
    return n;
}
