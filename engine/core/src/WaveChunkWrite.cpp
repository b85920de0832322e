#include "WaveChunkWrite.h"

#include "ChunkBytes.h"
#include "WaveChunkSupport.h"

namespace wavewrite {

std::uint64_t HeaderSize(HFILE_D file)
{
    return wavechunks::ModeOf(file) ? 12 : 8;
}

std::uint64_t ChunkSpan(HFILE_D file, std::uint64_t dataSize)
{
    return HeaderSize(file) + dataSize + (dataSize & 1);
}

bool WriteHeader(HFILE_D file, FOURCC id, std::uint64_t size)
{
    unsigned char header[12];
    chunkfile::PutLE32(header, id);
    if (wavechunks::ModeOf(file)) {
        chunkfile::PutLE64(header + 4, size);
    } else {
        if (size > 0xFFFFFFFFu)
            return false;
        chunkfile::PutLE32(header + 4, static_cast<std::uint32_t>(size));
    }
    const auto length = static_cast<std::int64_t>(HeaderSize(file));
    return mmioWrite_D(file, header, length) == length;
}

bool WritePadFor(HFILE_D file, std::uint64_t size)
{
    const unsigned char zero = 0;
    return (size & 1) == 0 || mmioWrite_D(file, &zero, 1) == 1;
}

bool WriteChunk(HFILE_D file, FOURCC id, const void* data, std::uint64_t size)
{
    if (size > 0 && !data)
        return false;
    if (!WriteHeader(file, id, size))
        return false;
    const auto length = static_cast<std::int64_t>(size);
    return mmioWrite_D(file, data, length) == length && WritePadFor(file, size);
}

} // namespace wavewrite
