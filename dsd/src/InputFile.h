// A source file opened for reading through the base platform layer.
#pragma once

#include "win32/types.h"

#include <cstdint>

namespace vxdsd {

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0, or the system error code of the failed open.
    int Open(const char* path);
    // Bytes read; fewer than asked at the end or on an error.
    std::uint64_t Read(void* buffer, std::uint64_t bytes);
    bool ReadAll(void* buffer, std::uint64_t bytes) { return Read(buffer, bytes) == bytes; }
    bool Seek(std::uint64_t position);
    bool Skip(std::uint64_t bytes);
    std::uint64_t Position() const { return m_position; }
    std::uint64_t Size() const;
    HANDLE Handle() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
    std::uint64_t m_position = 0;
};

} // namespace vxdsd
