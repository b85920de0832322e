#include "InputFile.h"

#include "win32/errors.h"
#include "win32/files.h"

#include <algorithm>

namespace vxdsd {

InputFile::~InputFile()
{
    if (m_handle)
        CloseHandle(m_handle);
}

int InputFile::Open(const char* path)
{
    m_handle = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) {
        m_handle = nullptr;
        const DWORD code = GetLastError();
        return code ? static_cast<int>(code) : ERROR_FILE_NOT_FOUND;
    }
    m_position = 0;
    return 0;
}

std::uint64_t InputFile::Read(void* buffer, std::uint64_t bytes)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint64_t done = 0;
    while (done < bytes) {
        const DWORD piece = static_cast<DWORD>(std::min<std::uint64_t>(bytes - done, 0x20000000u));
        DWORD got = 0;
        if (!ReadFile(m_handle, out + done, piece, &got, nullptr) || got == 0)
            break;
        done += got;
    }
    m_position += done;
    return done;
}

bool InputFile::Seek(std::uint64_t position)
{
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    if (position > static_cast<std::uint64_t>(INT64_MAX) || !SetFilePointerEx(m_handle, to, nullptr, FILE_BEGIN))
        return false;
    m_position = position;
    return true;
}

bool InputFile::Skip(std::uint64_t bytes)
{
    return bytes <= UINT64_MAX - m_position && Seek(m_position + bytes);
}

std::uint64_t InputFile::Size() const
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(m_handle, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

} // namespace vxdsd
