#include "Rf64Sizes.h"

#include "ChunkBytes.h"
#include "WaveChunkSupport.h"

using namespace wavechunks;

namespace {

constexpr std::uint64_t kDs64Size = 28;
constexpr std::int64_t kBlockAlignEnd = 14;

// Positions the file at the data of the first chunk with this id inside the
// container.
bool FindChunk(HFILE_D file, const MMCKINFO_D& container, FOURCC id, MMCKINFO_D* chunk)
{
    const auto first = static_cast<std::int64_t>(container.ulDataOffset(0) + 4);
    if (mmioSeek_D(file, first, SEEK_SET_MMIO) != first)
        return false;
    chunk->ckid(0, id);
    chunk->fccType(0, 0);
    return mmioDescend_D(file, chunk, nullptr, MMIO_FINDCHUNK) == 0;
}

} // namespace

bool FillDs64(HFILE_D file, const MMCKINFO_D& container, std::int64_t fileLength, std::uint64_t dataSize)
{
    MMCKINFO_D fmt;
    unsigned char format[kBlockAlignEnd];
    if (!FindChunk(file, container, kFmt, &fmt) || fmt.cksize(0) < kBlockAlignEnd ||
        mmioRead_D(file, format, kBlockAlignEnd) != kBlockAlignEnd)
        return false;
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(format[12] | (format[13] << 8));

    MMCKINFO_D ds64;
    if (!FindChunk(file, container, kDs64, &ds64) || ds64.cksize(0) < kDs64Size)
        return false;
    unsigned char sizes[kDs64Size] = {};
    chunkfile::PutLE64(sizes, static_cast<std::uint64_t>(fileLength) - 8);
    chunkfile::PutLE64(sizes + 8, dataSize);
    chunkfile::PutLE64(sizes + 16, blockAlign ? dataSize / blockAlign : 0);
    // A longer ds64 carries a table whose length field stays as it is.
    const auto length = static_cast<std::int64_t>(ds64.cksize(0) == kDs64Size ? kDs64Size : 24);
    return mmioWrite_D(file, sizes, length) == length;
}
