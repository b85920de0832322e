// Internals of the AIFF and AU writers, shared with the multi-format writer.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"

#include <cstdint>

inline constexpr std::uint32_t kSndEncodingMulaw8 = 1;
inline constexpr std::uint32_t kSndEncodingLinear8 = 2;
inline constexpr std::uint32_t kSndEncodingLinear16 = 3;
inline constexpr std::uint32_t kSndEncodingLinear24 = 4;

// 1 when the 24-byte header was written whole at the current position.
int WriteSndHeader(HFILE_D file, const WAVEFORMATEX& format, std::uint32_t encoding);

// A closer that failed leaves the file open for another try, positioned at
// its end so that nothing lands on the header; returns 0.
int KeepOpenAtEnd(HFILE_D file);
