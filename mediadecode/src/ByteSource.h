// Random reads from a file or from memory, by absolute 64-bit offset.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes copied, fewer at the end.
    virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
    virtual std::uint64_t size() const = 0;
    bool readExact(std::uint64_t offset, void* buffer, std::size_t count)
    {
        return readAt(offset, buffer, count) == count;
    }
    // Up to count bytes, fewer at the end.
    std::vector<unsigned char> read(std::uint64_t offset, std::size_t count)
    {
        std::vector<unsigned char> out(count);
        out.resize(readAt(offset, out.data(), count));
        return out;
    }
};

class FileByteSource final : public ByteSource {
public:
    explicit FileByteSource(std::FILE* file);
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override;
    std::uint64_t size() const override { return size_; }

private:
    std::FILE* file_;
    std::uint64_t size_ = 0;
};

class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override;
    std::uint64_t size() const override { return size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
};
