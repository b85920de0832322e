// The wave-header walk shared by the 64-bit and the 32-bit openers.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"
#include "win32/types.h"

struct WaveOpenResult {
    // Set once the header was taken; the fields below are then valid even
    // when the start sample lay outside the data.
    bool described = false;
    WAVEFORMATEX format{};
    std::int64_t totalSamples = 0;
    std::int64_t dataPosition = 0;
    std::int64_t ds64Position = 0;
    std::uint64_t dataChunkSize = 0;
    WORD fileBlockAlign = 0;
};

enum class WaveContainers { ClassicRiffOnly, RiffRf64OrQrif };

// Opens a RIFF, RF64 or QRIF wave file and leaves the handle at the start
// sample; 0 with the status otherwise. Null records are replaced by local ones.
HFILE_D OpenWaveAtSample(const char* path, std::int64_t startSample, DWORD openFlags, WaveContainers accepted,
                         MMCKINFO_D* container, MMCKINFO_D* chunk, WaveOpenResult* result, int* status);
