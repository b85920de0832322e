// The system mmio file calls: an HMMIO is a file handle of the process table,
// opened without a buffer.
#include "FileObject.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/mmsystem.h"

#include <cstdint>

namespace {

constexpr FOURCC kDosIoProc = mmioFOURCC('D', 'O', 'S', ' ');

HMMIO Fail(LPMMIOINFO info, UINT error)
{
    if (info)
        info->wErrorRet = error;
    return nullptr;
}

HMMIO Succeed(LPMMIOINFO info, HMMIO result)
{
    if (info)
        info->wErrorRet = MMSYSERR_NOERROR;
    return result;
}

UINT OpenErrorFromLastError()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
        return MMIOERR_FILENOTFOUND;
    case ERROR_PATH_NOT_FOUND:
        return MMIOERR_PATHNOTFOUND;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return MMIOERR_ACCESSDENIED;
    case ERROR_SHARING_VIOLATION:
        return MMIOERR_SHARINGVIOLATION;
    case ERROR_TOO_MANY_OPEN_FILES:
        return MMIOERR_TOOMANYOPENFILES;
    case ERROR_NOT_ENOUGH_MEMORY:
        return MMIOERR_OUTOFMEMORY;
    default:
        return MMIOERR_CANNOTOPEN;
    }
}

// A non-null result for the calls that open nothing (delete, exist).
HMMIO True()
{
    return reinterpret_cast<HMMIO>(static_cast<std::uintptr_t>(TRUE));
}

std::shared_ptr<winbase::FileObject> FileOf(HMMIO mmio)
{
    return winbase::FindFile(reinterpret_cast<HANDLE>(mmio));
}

} // namespace

HMMIO mmioOpenA(LPSTR path, LPMMIOINFO info, DWORD flags)
{
    if (path == nullptr)
        return Fail(info, MMSYSERR_INVALPARAM);
    if (flags & MMIO_DELETE)
        return DeleteFileA(path) ? Succeed(info, True()) : Fail(info, OpenErrorFromLastError());
    if ((flags & (MMIO_PARSE | MMIO_GETTEMP)) ||
        (info && (info->pIOProc != nullptr || (info->fccIOProc != 0 && info->fccIOProc != kDosIoProc))))
        return Fail(info, MMSYSERR_INVALPARAM);
    if (flags & MMIO_EXIST) {
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return Fail(info, OpenErrorFromLastError());
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Fail(info, MMIOERR_ACCESSDENIED) : Succeed(info, True());
    }

    DWORD access;
    switch (flags & 0x3) {
    case MMIO_READ:
        access = GENERIC_READ;
        break;
    case MMIO_WRITE:
        access = GENERIC_WRITE;
        break;
    case MMIO_READWRITE:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        return Fail(info, MMSYSERR_INVALPARAM);
    }
    const DWORD disposition = (flags & MMIO_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING;
    HANDLE file = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(info, OpenErrorFromLastError());
    return Succeed(info, reinterpret_cast<HMMIO>(file));
}

MMRESULT mmioClose(HMMIO mmio, UINT flags)
{
    (void)flags;
    if (!FileOf(mmio) || !CloseHandle(reinterpret_cast<HANDLE>(mmio)))
        return MMIOERR_CANNOTCLOSE;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO mmio, char* buffer, LONG count)
{
    auto file = FileOf(mmio);
    if (!file || count < 0 || (buffer == nullptr && count != 0))
        return -1;
    std::uint64_t done = 0;
    if (!file->read(buffer, static_cast<std::uint64_t>(count), done) && done == 0)
        return -1;
    return static_cast<LONG>(done);
}

LONG mmioWrite(HMMIO mmio, const char* buffer, LONG count)
{
    auto file = FileOf(mmio);
    if (!file || count < 0 || (buffer == nullptr && count != 0))
        return -1;
    std::uint64_t done = 0;
    if (!file->write(buffer, static_cast<std::uint64_t>(count), done) && done == 0)
        return -1;
    return static_cast<LONG>(done);
}

LONG mmioSeek(HMMIO mmio, LONG offset, int origin)
{
    auto file = FileOf(mmio);
    if (!file || origin < SEEK_SET_MMIO || origin > SEEK_END_MMIO)
        return -1;
    std::int64_t target;
    if (!file->resolve(offset, static_cast<DWORD>(origin), target) || target > INT32_MAX)
        return -1;
    std::int64_t position;
    if (!file->seek(target, FILE_BEGIN, position))
        return -1;
    return static_cast<LONG>(position);
}

FOURCC mmioStringToFOURCCA(LPCSTR text, UINT flags)
{
    char code[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; text && i < 4 && text[i] != '\0'; ++i) {
        const char c = text[i];
        code[i] = (flags & MMIO_TOUPPER) && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return mmioFOURCC(code[0], code[1], code[2], code[3]);
}
