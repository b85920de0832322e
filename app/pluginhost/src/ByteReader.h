// A bounds-checked reader over bytes in memory: every read fails cleanly at
// the end instead of running past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteReader {
public:
    ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Left() const { return size_ - at_; }
    std::size_t Position() const { return at_; }
    const uint8_t* Here() const { return data_ + at_; }

    bool Skip(std::size_t count)
    {
        if (count > Left())
            return false;
        at_ += count;
        return true;
    }
    bool BigEndian32(int32_t* value)
    {
        if (Left() < 4)
            return false;
        const uint8_t* p = Here();
        *value = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
        at_ += 4;
        return true;
    }
    bool LittleEndian32(int32_t* value)
    {
        if (Left() < 4)
            return false;
        const uint8_t* p = Here();
        *value = static_cast<int32_t>((uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]);
        at_ += 4;
        return true;
    }
    bool BigEndianFloat(float* value)
    {
        int32_t bits = 0;
        if (!BigEndian32(&bits))
            return false;
        std::memcpy(value, &bits, 4);
        return true;
    }
    bool Bytes(std::size_t count, const uint8_t** where)
    {
        if (count > Left())
            return false;
        *where = Here();
        at_ += count;
        return true;
    }
    bool Tag(const char* text)
    {
        const std::size_t n = std::strlen(text);
        if (Left() < n || std::memcmp(Here(), text, n) != 0)
            return false;
        at_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class ByteWriter {
public:
    void BigEndian32(int32_t value)
    {
        const auto v = static_cast<uint32_t>(value);
        const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v)};
        bytes.insert(bytes.end(), b, b + 4);
    }
    void LittleEndian32(int32_t value)
    {
        const auto v = static_cast<uint32_t>(value);
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        bytes.insert(bytes.end(), b, b + 4);
    }
    void BigEndianFloat(float value)
    {
        int32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        BigEndian32(bits);
    }
    void Raw(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + count);
    }
    void Text(const char* text) { Raw(text, std::strlen(text)); }
    void Zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }

    std::vector<uint8_t> bytes;
};

// A whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
// Writes a temporary file beside path and renames it over path, so a failed
// write never leaves a partial file where the user's was; false on failure.
bool ReplaceFileWith(const std::string& path, const std::vector<uint8_t>& bytes);
