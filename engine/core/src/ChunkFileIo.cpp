// Bare-handle open, close, seek, read and write straight on the system file
// calls, without buffering.
#include <cstdint>

#include "ChunkBytes.h"
#include "VxWaveCore/ChunkFile.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/mmsystem.h"

using namespace chunkfile;

namespace {

// The system calls take 32-bit counts.
constexpr std::int64_t kMaxPiece = 0x20000000;

DWORD ShareMode(DWORD flags)
{
    switch (flags & 0x70) {
    case MMIO_COMPAT:
    case MMIO_DENYNONE:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    case MMIO_DENYWRITE:
        return FILE_SHARE_READ;
    case MMIO_DENYREAD:
        return FILE_SHARE_WRITE;
    default:
        return 0;
    }
}

} // namespace

HMMIO_64__* mmioOpen_64(LPCSTR path, DWORD flags)
{
    if (flags == MMIO_DELETE)
        return reinterpret_cast<HMMIO_64__*>(mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE));

    DWORD access = GENERIC_READ;
    DWORD hint = FILE_FLAG_SEQUENTIAL_SCAN;
    switch (flags & 0x3) {
    case MMIO_READ:
        break;
    case MMIO_WRITE:
        access = GENERIC_WRITE;
        hint = FILE_FLAG_RANDOM_ACCESS;
        break;
    default:
        access = GENERIC_READ | GENERIC_WRITE;
        hint = FILE_FLAG_RANDOM_ACCESS;
        break;
    }
    const DWORD disposition = (flags & MMIO_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING;
    HANDLE handle =
        CreateFileA(path, access, ShareMode(flags), nullptr, disposition, FILE_ATTRIBUTE_NORMAL | hint, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return FromSystemHandle(handle);
}

MMRESULT mmioClose_64(HMMIO_64__* file, UINT /*ignored*/)
{
    return CloseHandle(ToSystemHandle(file)) ? 0 : 1;
}

std::int64_t mmioSeek_64(HMMIO_64__* file, std::int64_t offset, int origin)
{
    const auto wide = static_cast<std::uint64_t>(offset);
    LONG high = static_cast<LONG>(static_cast<std::uint32_t>(wide >> 32));
    // A low half of 0xFFFFFFFF is also a valid position; only the error code tells.
    SetLastError(NO_ERROR);
    const DWORD low = SetFilePointer(ToSystemHandle(file), static_cast<LONG>(static_cast<std::uint32_t>(wide)),
                                     &high, static_cast<DWORD>(origin));
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        return -1;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | low);
}

std::int64_t mmioRead_64(HMMIO_64__* file, void* buffer, std::int64_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        const auto piece = static_cast<DWORD>(count - total < kMaxPiece ? count - total : kMaxPiece);
        DWORD got = 0;
        if (!ReadFile(ToSystemHandle(file), out + total, piece, &got, nullptr))
            break;
        total += got;
        if (got < piece)
            break;
    }
    return total;
}

std::int64_t mmioReadAt_64(HMMIO_64__* file, std::int64_t offset, void* buffer, std::int64_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        const auto piece = static_cast<DWORD>(count - total < kMaxPiece ? count - total : kMaxPiece);
        DWORD got = 0;
        if (!ReadFileAt(ToSystemHandle(file), offset + total, out + total, piece, &got))
            break;
        total += got;
        if (got < piece)
            break;
    }
    return total;
}

std::int64_t mmioWrite_64(HMMIO_64__* file, const void* buffer, std::int64_t count)
{
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::int64_t total = 0;
    while (total < count) {
        const auto piece = static_cast<DWORD>(count - total < kMaxPiece ? count - total : kMaxPiece);
        DWORD put = 0;
        if (!WriteFile(ToSystemHandle(file), in + total, piece, &put, nullptr))
            break;
        total += put;
        if (put < piece)
            break;
    }
    return total;
}
