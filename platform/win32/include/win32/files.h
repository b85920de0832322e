// Files with 64-bit offsets on POSIX descriptors behind kernel-object handles.
// Paths are POSIX; a backslash in a relative path is taken as '/'. Failures set
// the last error. Share modes are accepted but not enforced: Linux has no
// mandatory share modes, so a file open elsewhere can still be opened, written
// or deleted. There is no overlapped I/O: a non-null OVERLAPPED pointer fails
// with ERROR_INVALID_PARAMETER.
#pragma once

#include "win32/types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_WRITE_THROUGH 0x80000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

struct SECURITY_ATTRIBUTES;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped);
// Reads and writes report short counts in *read / *written; a failed write
// still reports what it wrote before the error.
// Our own addition: reads at offset without moving the file position, so a
// reader that keeps its own place needs no seek before each read. A negative
// offset fails with ERROR_NEGATIVE_SEEK.
BOOL ReadFileAt(HANDLE file, LONGLONG offset, LPVOID buffer, DWORD toRead, LPDWORD read);
// A low result of INVALID_SET_FILE_POINTER is an error only when GetLastError
// is not NO_ERROR (success always clears it). Without distanceHigh the new
// position must fit in 32 bits. A negative position fails with
// ERROR_NEGATIVE_SEEK and leaves the position where it was.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
// 100 ns units since 1601-01-01 UTC. Creation is the birth time where the file
// system keeps one, else the last write.
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
// Closes any kernel object (file, mmio file, event, thread).
BOOL CloseHandle(HANDLE object);

BOOL DeleteFileA(LPCSTR path);
// Never replaces an existing target; moves files across file systems by copying.
BOOL MoveFileA(LPCSTR from, LPCSTR to);
// Keeps the source's permissions and times; a file is never copied onto itself.
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
DWORD GetFileAttributesA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES* security);
BOOL RemoveDirectoryA(LPCSTR path);

// The temp folder ($TMPDIR, else /tmp) with a trailing '/'; returns its length.
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
// "<dir>/<prefix><hex>.tmp", created empty when unique is 0, as Windows does.
UINT GetTempFileNameA(LPCSTR dir, LPCSTR prefix, UINT unique, LPSTR tempFileName);

// Free space of the mounted file system that holds the path (statvfs); a path
// that does not exist yet counts for its nearest existing folder. The cluster
// form gives one file-system block per cluster, so sectors per cluster x bytes
// per sector x free clusters is the free space, counts clamped to 32 bits.
BOOL GetDiskFreeSpaceExA(LPCSTR path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree);
BOOL GetDiskFreeSpaceA(LPCSTR path, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector, LPDWORD freeClusters,
                       LPDWORD totalClusters);
