// Reading, writing and positioning open files.
#include "FileObject.h"
#include "win32/errors.h"
#include "win32/files.h"

namespace {

std::shared_ptr<winbase::FileObject> FileForTransfer(HANDLE file, const void* buffer, DWORD count,
                                                     void* overlapped)
{
    if (overlapped != nullptr || (buffer == nullptr && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return winbase::FindFile(file);
}

} // namespace

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped)
{
    if (read)
        *read = 0;
    auto object = FileForTransfer(file, buffer, toRead, overlapped);
    if (!object)
        return FALSE;
    std::uint64_t done = 0;
    const bool ok = object->read(buffer, toRead, done);
    if (read)
        *read = static_cast<DWORD>(done);
    return ok ? TRUE : FALSE;
}

BOOL ReadFileAt(HANDLE file, LONGLONG offset, LPVOID buffer, DWORD toRead, LPDWORD read)
{
    if (read)
        *read = 0;
    auto object = FileForTransfer(file, buffer, toRead, nullptr);
    if (!object)
        return FALSE;
    std::uint64_t done = 0;
    const bool ok = object->readAt(offset, buffer, toRead, done);
    if (read)
        *read = static_cast<DWORD>(done);
    return ok ? TRUE : FALSE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped)
{
    if (written)
        *written = 0;
    auto object = FileForTransfer(file, buffer, toWrite, overlapped);
    if (!object)
        return FALSE;
    std::uint64_t done = 0;
    const bool ok = object->write(buffer, toWrite, done);
    if (written)
        *written = static_cast<DWORD>(done);
    return ok ? TRUE : FALSE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method)
{
    auto object = winbase::FindFile(file);
    if (!object)
        return INVALID_SET_FILE_POINTER;
    std::int64_t move = distance;
    if (distanceHigh) {
        const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                   static_cast<DWORD>(distance);
        move = static_cast<std::int64_t>(bits);
    }
    std::int64_t position;
    if (!distanceHigh) {
        // Without a high half the new position must fit in the low result.
        if (!object->resolve(move, method, position))
            return INVALID_SET_FILE_POINTER;
        if (position > 0xFFFFFFFFll) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_SET_FILE_POINTER;
        }
    }
    if (!object->seek(move, method, position))
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    // A stale error must not turn a valid position whose low half is 0xFFFFFFFF into a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(position);
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD method)
{
    auto object = winbase::FindFile(file);
    std::int64_t position;
    if (!object || !object->seek(distance.QuadPart, method, position))
        return FALSE;
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    auto object = winbase::FindFile(file);
    std::int64_t bytes;
    if (!object || !object->size(bytes))
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(bytes) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(bytes);
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size)
{
    if (size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto object = winbase::FindFile(file);
    std::int64_t bytes;
    if (!object || !object->size(bytes))
        return FALSE;
    size->QuadPart = bytes;
    return TRUE;
}
