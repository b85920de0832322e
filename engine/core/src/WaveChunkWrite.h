// Chunks written whole at the current position of a combined handle, in the
// handle's form. Positions stay 64-bit throughout, so chunks behind a data
// chunk of more than 4 GiB land where they belong in either form.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"

namespace wavewrite {

// 8 in the classic form, 12 in the QRIF form.
std::uint64_t HeaderSize(HFILE_D file);

// The bytes a chunk of this data size takes, header and pad byte included.
std::uint64_t ChunkSpan(HFILE_D file, std::uint64_t dataSize);

// Writes an id and size header; false when the size does not fit the form or
// the write came up short.
bool WriteHeader(HFILE_D file, FOURCC id, std::uint64_t size);

// Header, data and, for odd sizes, one zero pad byte.
bool WriteChunk(HFILE_D file, FOURCC id, const void* data, std::uint64_t size);

bool WritePadFor(HFILE_D file, std::uint64_t size);

} // namespace wavewrite
