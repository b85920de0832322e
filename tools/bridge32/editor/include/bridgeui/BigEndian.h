// Big-endian integers and floats of bank and program files: a reader that
// fails at the end of its bytes instead of running past them, and a writer
// that grows a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bridge {

class BigEndianReader {
public:
    BigEndianReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Left() const { return size_ - at_; }

    bool Skip(std::size_t count)
    {
        if (count > Left())
            return false;
        at_ += count;
        return true;
    }
    bool ReadBE32(int32_t* value)
    {
        if (Left() < 4)
            return false;
        const uint8_t* p = data_ + at_;
        *value = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
        at_ += 4;
        return true;
    }
    bool ReadFloat(float* value)
    {
        int32_t bits = 0;
        if (!ReadBE32(&bits))
            return false;
        std::memcpy(value, &bits, 4);
        return true;
    }
    bool Bytes(std::size_t count, const uint8_t** where)
    {
        if (count > Left())
            return false;
        *where = data_ + at_;
        at_ += count;
        return true;
    }
    // The next four bytes, kept only when they are the tag.
    bool Tag(const char* tag)
    {
        if (Left() < 4 || std::memcmp(data_ + at_, tag, 4) != 0)
            return false;
        at_ += 4;
        return true;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class BigEndianWriter {
public:
    void WriteBE32(int32_t value)
    {
        const auto v = static_cast<uint32_t>(value);
        const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v)};
        bytes.insert(bytes.end(), b, b + 4);
    }
    void WriteFloat(float value)
    {
        int32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        WriteBE32(bits);
    }
    void Raw(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + count);
    }
    void Zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
    // Writes the byte size at `at`: the bytes that follow that field.
    void PatchSize(std::size_t at)
    {
        const auto size = static_cast<uint32_t>(bytes.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(size >> (24 - 8 * i));
    }

    std::vector<uint8_t> bytes;
};

} // namespace bridge
