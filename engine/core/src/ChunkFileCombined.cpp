// Combined-handle functions: the form travels in the high 32 bits and picks
// the classic or the QRIF chunk functions.
#include <cstdint>

#include "ChunkBytes.h"
#include "VxWaveCore/ChunkFile.h"

using namespace chunkfile;

namespace {

bool WideMode(HFILE_D file)
{
    return (file >> 32) != 0;
}

} // namespace

HFILE_D mmioOpenRead_D(LPCSTR path, MMIOINFO* /*ignoredInfo*/, DWORD flags, int /*ignored*/)
{
    HMMIO_64__* file = mmioOpen_64(path, flags);
    if (!file)
        return 0;
    unsigned char magic[4] = {};
    const bool wide = mmioRead_64(file, magic, 4) == 4 && GetLE32(magic) == FOURCC_QRIF;
    mmioSeek_64(file, 0, SEEK_SET_MMIO);
    return Combine(file, wide ? 1 : 0);
}

HFILE_D mmioOpenWrite_D(LPCSTR path, MMIOINFO* /*ignoredInfo*/, DWORD flags, int mode)
{
    return Combine(mmioOpen_64(path, flags), static_cast<std::uint32_t>(mode));
}

MMRESULT mmioClose_D(HFILE_D file, UINT ignored)
{
    return mmioClose_64(BareHandle(file), ignored);
}

std::int64_t mmioSeek_D(HFILE_D file, std::int64_t offset, int origin)
{
    return mmioSeek_64(BareHandle(file), offset, origin);
}

std::int64_t mmioRead_D(HFILE_D file, void* buffer, std::int64_t count)
{
    return mmioRead_64(BareHandle(file), buffer, count);
}

std::int64_t mmioReadAt_D(HFILE_D file, std::int64_t offset, void* buffer, std::int64_t count)
{
    return mmioReadAt_64(BareHandle(file), offset, buffer, count);
}

std::int64_t mmioWrite_D(HFILE_D file, const void* buffer, std::int64_t count)
{
    return mmioWrite_64(BareHandle(file), buffer, count);
}

MMRESULT mmioDescend_D(HFILE_D file, MMCKINFO_D* chunk, const MMCKINFO_D* parent, UINT flags)
{
    if (WideMode(file))
        return mmioDescend_64(BareHandle(file), &chunk->ck64, parent ? &parent->ck64 : nullptr, flags);
    return mmioDescend_32(BareHandle(file), &chunk->ck32, parent ? &parent->ck32 : nullptr, flags);
}

MMRESULT mmioAscend_D(HFILE_D file, MMCKINFO_D* chunk, UINT /*ignored*/)
{
    if (WideMode(file))
        return mmioAscend_64(BareHandle(file), &chunk->ck64, 0);
    return mmioAscend_32(BareHandle(file), &chunk->ck32, chunk->bRF64Data);
}

MMRESULT mmioCreateChunk_D(HFILE_D file, MMCKINFO_D* chunk, UINT flags)
{
    if (WideMode(file))
        return mmioCreateChunk_64(BareHandle(file), &chunk->ck64, flags);
    return mmioCreateChunk_32(BareHandle(file), &chunk->ck32, flags);
}
