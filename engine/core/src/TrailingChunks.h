// Chunks that follow the data chunk of an existing wave file, kept in memory
// so that data written past the old end does not destroy them.
#pragma once

#include <cstdint>
#include <vector>

#include "VxWaveCore/ChunkFile.h"

class TrailingChunks {
public:
    // Reads the chunks between dataEnd (pad byte included) and the end of
    // the container; the file position is left unchanged. False when they
    // cannot be read whole.
    bool Read(HFILE_D file, const MMCKINFO_D& container, std::int64_t dataEnd);

    const QVTFILECHUNKINFO* Items() const { return m_items.empty() ? nullptr : m_items.data(); }
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<unsigned char> m_bytes;
    std::vector<QVTFILECHUNKINFO> m_items;
};
