// Steps shared by the wave chunk readers.
#pragma once

#include "VxWaveCore/ChunkFile.h"

namespace wavechunks {

inline constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
inline constexpr FOURCC kInfo = mmioFOURCC('I', 'N', 'F', 'O');
inline constexpr FOURCC kDs64 = mmioFOURCC('d', 's', '6', '4');
inline constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
inline constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');

inline DWORD ModeOf(HFILE_D file)
{
    return static_cast<DWORD>(file >> 32);
}

// Enters the first chunk of the file, which must be a container of one of the
// accepted ids with form WAVE.
bool DescendWaveContainer(HFILE_D file, MMCKINFO_D* container, bool acceptRf64);

// Fills the record's id and size from the chunk and reads its data from the
// current position into the record's buffer; 1 when all of it came.
int ReadChunkInto(HFILE_D file, const MMCKINFO_D& chunk, QVTFILECHUNKINFO* out);

// The chunk size as the int the readers report, or -1 when it does not fit.
int ReportedSize(HFILE_D file, const MMCKINFO_D& chunk);

} // namespace wavechunks
