#include "TrailingChunks.h"

#include <algorithm>

#include "ChunkBytes.h"
#include "VxWaveCore/WaveFile.h"

bool TrailingChunks::Read(HFILE_D file, const MMCKINFO_D& container, std::int64_t dataEnd)
{
    m_bytes.clear();
    m_items.clear();
    const DWORD mode = static_cast<DWORD>(file >> 32);
    const std::int64_t resume = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
    const std::int64_t fileEnd = mmioSeek_D(file, 0, SEEK_END_MMIO);
    if (resume < 0 || fileEnd < 0)
        return false;
    // An RF64 container keeps its real size in ds64; the file's end bounds it.
    std::int64_t end = fileEnd;
    if (mode || container.cksize(mode) != RF64_SIZE_MARKER)
        end = std::min<std::int64_t>(end, static_cast<std::int64_t>(container.ulDataOffset(mode) +
                                                                    container.cksize(mode)));
    bool ok = true;
    if (end > dataEnd) {
        m_bytes.resize(static_cast<std::size_t>(end - dataEnd));
        const auto count = static_cast<std::int64_t>(m_bytes.size());
        ok = mmioSeek_D(file, dataEnd, SEEK_SET_MMIO) == dataEnd && mmioRead_D(file, m_bytes.data(), count) == count;
    }
    const std::size_t header = mode ? 12 : 8;
    for (std::size_t at = 0; ok && at + header <= m_bytes.size();) {
        const unsigned char* p = m_bytes.data() + at;
        const std::uint64_t size = mode ? chunkfile::GetLE64(p + 4) : chunkfile::GetLE32(p + 4);
        // A chunk cut short by the end of the file is not a chunk.
        if (size > m_bytes.size() - at - header || size > 0xFFFFFFFFu)
            break;
        m_items.push_back({chunkfile::GetLE32(p), static_cast<DWORD>(size), const_cast<unsigned char*>(p + header)});
        at += header + size + (size & 1);
    }
    return mmioSeek_D(file, resume, SEEK_SET_MMIO) == resume && ok;
}
