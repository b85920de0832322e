#include "WaveTemplate.h"

#include <algorithm>
#include <vector>

#include "ChunkBytes.h"
#include "WaveChunkSupport.h"

using namespace wavechunks;

namespace {

constexpr std::int64_t kCopyPiece = 64 * 1024;

} // namespace

WaveTemplate::~WaveTemplate()
{
    Close();
}

bool WaveTemplate::Open(const char* path)
{
    Close();
    file_ = mmioOpenRead_D(path, nullptr, MMIO_READ, 0);
    if (!file_)
        return false;
    if (!DescendWaveContainer(file_, &container_, false))
        return false;
    const std::int64_t resume = mmioSeek_D(file_, 0, SEEK_CUR_MMIO);
    length_ = mmioSeek_D(file_, 0, SEEK_END_MMIO);
    return resume >= 0 && length_ >= 0 && mmioSeek_D(file_, resume, SEEK_SET_MMIO) == resume;
}

void WaveTemplate::Close()
{
    if (file_)
        mmioClose_D(file_, 0);
    file_ = 0;
    ended_ = false;
}

bool WaveTemplate::CopyUntil(FOURCC stop, bool qrifHeaders, const Writer& write)
{
    const DWORD mode = ModeOf(file_);
    while (file_ && !ended_) {
        MMCKINFO_D chunk;
        if (mmioDescend_D(file_, &chunk, &container_, 0) != 0) {
            ended_ = true;
            break;
        }
        const FOURCC id = chunk.ckid(mode);
        if (id == kData) {
            ended_ = true;
            break;
        }
        const std::uint64_t offset = chunk.ulDataOffset(mode);
        const std::uint64_t size = chunk.cksize(mode);
        if (id != stop) {
            if (offset > static_cast<std::uint64_t>(length_) || size > static_cast<std::uint64_t>(length_) - offset) {
                ended_ = true;
                break;
            }
            if (!CopyChunk(chunk, qrifHeaders, write))
                return false;
        }
        if (mmioAscend_D(file_, &chunk, 0) != 0)
            ended_ = true;
        if (id == stop)
            break;
    }
    return true;
}

bool WaveTemplate::CopyChunk(const MMCKINFO_D& chunk, bool qrifHeaders, const Writer& write)
{
    const DWORD mode = ModeOf(file_);
    const std::uint64_t size = chunk.cksize(mode);
    unsigned char header[12];
    chunkfile::PutLE32(header, chunk.ckid(mode));
    if (qrifHeaders) {
        chunkfile::PutLE64(header + 4, size);
    } else {
        if (size > 0xFFFFFFFFu)
            return false;
        chunkfile::PutLE32(header + 4, static_cast<std::uint32_t>(size));
    }
    if (!write(header, qrifHeaders ? 12 : 8))
        return false;

    const auto offset = static_cast<std::int64_t>(chunk.ulDataOffset(mode));
    if (mmioSeek_D(file_, offset, SEEK_SET_MMIO) != offset)
        return false;
    std::vector<unsigned char> piece(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyPiece)));
    for (std::uint64_t left = size; left > 0;) {
        const auto count = static_cast<std::int64_t>(std::min<std::uint64_t>(left, kCopyPiece));
        if (mmioRead_D(file_, piece.data(), count) != count || !write(piece.data(), count))
            return false;
        left -= static_cast<std::uint64_t>(count);
    }
    const unsigned char zero = 0;
    return (size & 1) == 0 || write(&zero, 1);
}
