// The system's unbuffered multimedia file (mmio) functions for RIFF files
// with 32-bit chunk sizes. An HMMIO is a kernel-object handle of the process
// table, so its value fits in 32 bits and the file calls work on it too.
#pragma once

#include "win32/types.h"

struct HMMIO__;
using HMMIO = HMMIO__*;

#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NOMEM 7
#define MMSYSERR_INVALPARAM 11

#define MMIOERR_BASE 256
#define MMIOERR_FILENOTFOUND (MMIOERR_BASE + 1)
#define MMIOERR_OUTOFMEMORY (MMIOERR_BASE + 2)
#define MMIOERR_CANNOTOPEN (MMIOERR_BASE + 3)
#define MMIOERR_CANNOTCLOSE (MMIOERR_BASE + 4)
#define MMIOERR_CANNOTREAD (MMIOERR_BASE + 5)
#define MMIOERR_CANNOTWRITE (MMIOERR_BASE + 6)
#define MMIOERR_CANNOTSEEK (MMIOERR_BASE + 7)
#define MMIOERR_CANNOTEXPAND (MMIOERR_BASE + 8)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)
#define MMIOERR_PATHNOTFOUND (MMIOERR_BASE + 11)
#define MMIOERR_ACCESSDENIED (MMIOERR_BASE + 12)
#define MMIOERR_SHARINGVIOLATION (MMIOERR_BASE + 13)
#define MMIOERR_TOOMANYOPENFILES (MMIOERR_BASE + 15)

#define MMIO_READ 0x00000000
#define MMIO_WRITE 0x00000001
#define MMIO_READWRITE 0x00000002
#define MMIO_COMPAT 0x00000000
#define MMIO_EXCLUSIVE 0x00000010
#define MMIO_DENYWRITE 0x00000020
#define MMIO_DENYREAD 0x00000030
#define MMIO_DENYNONE 0x00000040
#define MMIO_CREATE 0x00001000
#define MMIO_PARSE 0x00000100
#define MMIO_DELETE 0x00000200
#define MMIO_EXIST 0x00004000
#define MMIO_ALLOCBUF 0x00010000
#define MMIO_GETTEMP 0x00020000
#define MMIO_DIRTY 0x10000000

#define MMIO_FINDCHUNK 0x0010
#define MMIO_FINDRIFF 0x0020
#define MMIO_FINDLIST 0x0040
#define MMIO_TOUPPER 0x0010
#define MMIO_CREATERIFF 0x0020
#define MMIO_CREATELIST 0x0040

#define SEEK_SET_MMIO 0
#define SEEK_CUR_MMIO 1
#define SEEK_END_MMIO 2

#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')

struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;
    DWORD dwDataOffset;
    DWORD dwFlags;
};
using LPMMCKINFO = MMCKINFO*;

// Accepted for the signature; the layer has no I/O procedures or buffers.
struct MMIOINFO {
    DWORD dwFlags;
    FOURCC fccIOProc;
    void* pIOProc;
    UINT wErrorRet;
    void* htask;
    LONG cchBuffer;
    char* pchBuffer;
    char* pchNext;
    char* pchEndRead;
    char* pchEndWrite;
    LONG lBufOffset;
    LONG lDiskOffset;
    DWORD adwInfo[3];
    DWORD dwReserved1;
    DWORD dwReserved2;
    HMMIO hmmio;
};
using LPMMIOINFO = MMIOINFO*;

// With MMIO_DELETE the file is deleted (other flags are ignored) and the result
// is non-null (TRUE) on success; MMIO_EXIST only tests that the file exists, the
// same way. MMIO_ALLOCBUF is ignored: every call goes straight to the file.
// MMIO_PARSE, MMIO_GETTEMP and I/O procedures are not offered and fail with
// MMSYSERR_INVALPARAM. On failure info->wErrorRet (when given) tells why.
HMMIO mmioOpenA(LPSTR path, LPMMIOINFO info, DWORD flags);
// 0, or MMIOERR_CANNOTCLOSE when the handle is no open file.
MMRESULT mmioClose(HMMIO mmio, UINT flags);
// The bytes moved (short at the end of the file), or -1 on an error.
LONG mmioRead(HMMIO mmio, char* buffer, LONG count);
LONG mmioWrite(HMMIO mmio, const char* buffer, LONG count);
// The new position, or -1 (position unchanged) when it would be negative or past 2^31 - 1.
LONG mmioSeek(HMMIO mmio, LONG offset, int origin);
// Finds a chunk from the current position, never past the end of parent (when
// given), and leaves the position after its header (after the type of a RIFF or
// LIST). 0, MMIOERR_CHUNKNOTFOUND or MMIOERR_CANNOTREAD; the record changes
// only on success.
MMRESULT mmioDescend(HMMIO mmio, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags);
// Leaves a chunk: a dirty one gets its written length as size and a pad byte
// when odd; then the position goes past the chunk and its pad.
MMRESULT mmioAscend(HMMIO mmio, LPMMCKINFO chunk, UINT flags);
// Writes a header at the current position and marks the record MMIO_DIRTY.
MMRESULT mmioCreateChunk(HMMIO mmio, LPMMCKINFO chunk, UINT flags);
// The first four characters, padded with spaces; MMIO_TOUPPER upper-cases them.
FOURCC mmioStringToFOURCCA(LPCSTR text, UINT flags);
