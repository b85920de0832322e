// The sizes an RF64 file keeps in its ds64 chunk.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"

// Rewrites the ds64 of the RF64 container (the RF64 size from the file
// length, the data size and the frame count from the fmt chunk's block
// alignment); false when the file has no usable ds64 or fmt chunk or a write
// failed. The file position is left wherever the work ended.
bool FillDs64(HFILE_D file, const MMCKINFO_D& container, std::int64_t fileLength, std::uint64_t dataSize);
