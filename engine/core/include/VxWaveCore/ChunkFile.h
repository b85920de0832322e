// Chunk file layer: mmio-style RIFF access with 64-bit positions, sizes and
// counts on plain file handles. Two chunk forms: the classic one (8-byte
// headers, 32-bit sizes: RIFF, RF64, LIST) and the QRIF one (12-byte headers,
// 64-bit sizes: QRIF, LIST). Which form a file uses travels in the high 32
// bits of the combined handle.
#pragma once

#include <cstdint>

#include "VxWaveCore/Export.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

// Combined handle: low 32 bits the file handle, high 32 bits the 64-bit chunk
// mode (non-zero selects the QRIF form). 0 means no file.
using HFILE_D = std::uint64_t;

// The bare file handle taken by the _32 and _64 functions.
struct HMMIO_64__;

#define FOURCC_RF64 mmioFOURCC('R', 'F', '6', '4')
#define FOURCC_QRIF mmioFOURCC('Q', 'R', 'I', 'F')

// A classic size field that holds this defers to the ds64 chunk.
inline constexpr DWORD RF64_SIZE_MARKER = 0xFFFFFFFFu;

struct _MMCKINFO_64 {
    FOURCC ckid;
    std::uint64_t cksize;
    FOURCC fccType;
    std::uint64_t dwDataOffset;
    DWORD dwFlags;
};

// One chunk record in either layout; the handle's mode picks the view.
struct MMCKINFO_D {
    union {
        MMCKINFO ck32;
        _MMCKINFO_64 ck64;
    };
    // Non-zero: ascending a dirty classic "data" chunk writes the RF64 marker.
    DWORD bRF64Data;

    // The whole record starts zeroed, so a fresh record finds any chunk.
    MMCKINFO_D() : ck64{}, bRF64Data(0) {}

    FOURCC ckid(DWORD /*mode*/) const { return ck32.ckid; }
    void ckid(DWORD /*mode*/, FOURCC id) { ck32.ckid = id; }

    std::uint64_t cksize(DWORD mode) const { return mode ? ck64.cksize : ck32.cksize; }
    void cksize(DWORD mode, std::uint64_t size)
    {
        if (mode)
            ck64.cksize = size;
        else
            ck32.cksize = static_cast<DWORD>(size);
    }

    FOURCC fccType(DWORD mode) const { return mode ? ck64.fccType : ck32.fccType; }
    void fccType(DWORD mode, FOURCC type)
    {
        if (mode)
            ck64.fccType = type;
        else
            ck32.fccType = type;
    }

    std::uint64_t ulDataOffset(DWORD mode) const { return mode ? ck64.dwDataOffset : ck32.dwDataOffset; }
    void ulDataOffset(DWORD mode, std::uint64_t offset)
    {
        if (mode)
            ck64.dwDataOffset = offset;
        else
            ck32.dwDataOffset = static_cast<DWORD>(offset);
    }

    DWORD dwFlags(DWORD mode) const { return mode ? ck64.dwFlags : ck32.dwFlags; }
    void dwFlags(DWORD mode, DWORD flags)
    {
        if (mode)
            ck64.dwFlags = flags;
        else
            ck32.dwFlags = flags;
    }
};

// A chunk handed across the library boundary; the data buffer (cksize bytes)
// always belongs to the caller.
struct QVTFILECHUNKINFO {
    FOURCC ckid;
    DWORD cksize;
    void* pData;
};

// Bare-handle functions.
VXWAVECORE_API HMMIO_64__* mmioOpen_64(LPCSTR path, DWORD flags);
VXWAVECORE_API MMRESULT mmioClose_64(HMMIO_64__* file, UINT ignored);
// Origin 0 start, 1 current, 2 end; the new position or -1.
VXWAVECORE_API std::int64_t mmioSeek_64(HMMIO_64__* file, std::int64_t offset, int origin);
VXWAVECORE_API std::int64_t mmioRead_64(HMMIO_64__* file, void* buffer, std::int64_t count);
// Reads at offset and leaves the position where it was; the bytes read.
VXWAVECORE_API std::int64_t mmioReadAt_64(HMMIO_64__* file, std::int64_t offset, void* buffer, std::int64_t count);
VXWAVECORE_API std::int64_t mmioWrite_64(HMMIO_64__* file, const void* buffer, std::int64_t count);

// Descend, ascend and create return 0 or MMIOERR_CANNOTWRITE,
// MMIOERR_CANNOTSEEK, MMIOERR_CHUNKNOTFOUND.
VXWAVECORE_API MMRESULT mmioDescend_32(HMMIO_64__* file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
VXWAVECORE_API MMRESULT mmioDescend_64(HMMIO_64__* file, _MMCKINFO_64* chunk, const _MMCKINFO_64* parent,
                                       UINT flags);
VXWAVECORE_API MMRESULT mmioAscend_32(HMMIO_64__* file, MMCKINFO* chunk, UINT rf64Data);
VXWAVECORE_API MMRESULT mmioAscend_64(HMMIO_64__* file, _MMCKINFO_64* chunk, UINT ignored);
VXWAVECORE_API MMRESULT mmioCreateChunk_32(HMMIO_64__* file, MMCKINFO* chunk, UINT flags);
VXWAVECORE_API MMRESULT mmioCreateChunk_64(HMMIO_64__* file, _MMCKINFO_64* chunk, UINT flags);

// Combined-handle functions.
// Sets the QRIF mode when the file begins with "QRIF"; 0 on failure.
VXWAVECORE_API HFILE_D mmioOpenRead_D(LPCSTR path, MMIOINFO* ignoredInfo, DWORD flags, int ignored);
// The caller picks the form; a failed open leaves 0 in the low 32 bits.
VXWAVECORE_API HFILE_D mmioOpenWrite_D(LPCSTR path, MMIOINFO* ignoredInfo, DWORD flags, int mode);
VXWAVECORE_API MMRESULT mmioClose_D(HFILE_D file, UINT ignored);
VXWAVECORE_API std::int64_t mmioSeek_D(HFILE_D file, std::int64_t offset, int origin);
VXWAVECORE_API std::int64_t mmioRead_D(HFILE_D file, void* buffer, std::int64_t count);
VXWAVECORE_API std::int64_t mmioReadAt_D(HFILE_D file, std::int64_t offset, void* buffer, std::int64_t count);
VXWAVECORE_API std::int64_t mmioWrite_D(HFILE_D file, const void* buffer, std::int64_t count);
VXWAVECORE_API MMRESULT mmioDescend_D(HFILE_D file, MMCKINFO_D* chunk, const MMCKINFO_D* parent, UINT flags);
VXWAVECORE_API MMRESULT mmioAscend_D(HFILE_D file, MMCKINFO_D* chunk, UINT ignored);
VXWAVECORE_API MMRESULT mmioCreateChunk_D(HFILE_D file, MMCKINFO_D* chunk, UINT flags);
