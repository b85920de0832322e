// Finishing a wave file written through the chunk file layer.
#include <cstdint>

#include "Rf64Sizes.h"
#include "VxWaveCore/WaveFile.h"
#include "WaveChunkSupport.h"
#include "WaveChunkWrite.h"

using namespace wavechunks;

namespace {

bool ItemsValid(const QVTFILECHUNKINFO* items, int count)
{
    if (count > 0 && !items)
        return false;
    for (int i = 0; i < count; ++i)
        if (items[i].cksize > 0 && !items[i].pData)
            return false;
    return true;
}

bool WriteItems(HFILE_D file, const QVTFILECHUNKINFO* items, int count)
{
    for (int i = 0; i < count; ++i)
        if (!wavewrite::WriteChunk(file, items[i].ckid, items[i].pData, items[i].cksize))
            return false;
    return true;
}

// The LIST/INFO chunk is written whole: its size is known from its items, so
// no size field has to be found again later.
bool WriteInfoList(HFILE_D file, const QVTFILECHUNKINFO* tags, int count)
{
    std::uint64_t size = 4;
    for (int i = 0; i < count; ++i)
        size += wavewrite::ChunkSpan(file, tags[i].cksize);
    const unsigned char type[4] = {'I', 'N', 'F', 'O'};
    return wavewrite::WriteHeader(file, FOURCC_LIST, size) && mmioWrite_D(file, type, 4) == 4 &&
           WriteItems(file, tags, count);
}

// Where the data chunk ends once ascended: with the RF64 marker in its size
// field the ascend stays at the end of what was written.
std::uint64_t DataSizeAfterAscend(const MMCKINFO_D& chunk, DWORD mode, std::uint64_t written)
{
    if (!mode && chunk.cksize(mode) == RF64_SIZE_MARKER)
        return written;
    return chunk.cksize(mode);
}

} // namespace

int wvClose_D(const char* path, HFILE_D file, MMCKINFO_D* container, MMCKINFO_D* chunk, std::int64_t /*unused*/,
              const QVTFILECHUNKINFO* tags, int tagCount, const QVTFILECHUNKINFO* extras, int extraCount,
              const QVTFILECHUNKINFO* last, std::int64_t* fileSize)
{
    if ((file & 0xFFFFFFFFu) == 0)
        return 0;
    const DWORD mode = ModeOf(file);
    auto fail = [&] {
        mmioClose_D(file, 0);
        if (path)
            mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_DELETE);
        return 0;
    };
    if (!container || !chunk || !ItemsValid(tags, tagCount) || !ItemsValid(extras, extraCount) ||
        !ItemsValid(last, last ? 1 : 0))
        return fail();

    const bool rf64 = !mode && container->ckid(mode) == FOURCC_RF64;
    const bool resize = (container->dwFlags(mode) & MMIO_DIRTY) != 0;
    const std::int64_t dataEnd = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
    if (dataEnd < 0)
        return fail();
    const std::uint64_t written = static_cast<std::uint64_t>(dataEnd) - chunk->ulDataOffset(mode);
    // A size field of 32 bits cannot hold this much data; ds64 can.
    if (rf64 && (chunk->dwFlags(mode) & MMIO_DIRTY) && written >= RF64_SIZE_MARKER)
        chunk->bRF64Data = 1;
    if (mmioAscend_D(file, chunk, 0) != 0)
        return fail();
    const std::uint64_t dataSize = DataSizeAfterAscend(*chunk, mode, written);

    if (tagCount > 0 && !WriteInfoList(file, tags, tagCount))
        return fail();
    if (!WriteItems(file, extras, extraCount) || !WriteItems(file, last, last ? 1 : 0))
        return fail();

    const std::int64_t end = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
    if (end < 0 || mmioAscend_D(file, container, 0) != 0)
        return fail();
    if (rf64 && resize && !FillDs64(file, *container, end, dataSize))
        return fail();
    if (fileSize) {
        const std::uint64_t header = mode ? 12 : 8;
        *fileSize = (!mode && container->cksize(mode) == RF64_SIZE_MARKER)
                        ? end
                        : static_cast<std::int64_t>(container->cksize(mode) + header);
    }
    mmioClose_D(file, 0);
    return 1;
}
