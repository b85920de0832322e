// The part both big-endian openers share: check what a header says about the
// sound data against the file, report it in WAVE terms and seek to the start
// sample.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

struct SoundDataLayout {
    std::uint32_t channels = 0;
    std::uint32_t bytesPerSample = 0;
    double rate = 0;
    std::uint64_t position = 0;
    std::uint64_t bytes = 0;
    DWORD sampleCode = 0;
};

// Refuses (closes the file, status 0) a layout that cannot describe samples of
// this file: no channels, a frame or byte rate too large for the format record,
// a rate below 1 Hz, or data that ends beyond the file or beyond 32-bit
// positions. Otherwise behaves as the openers do at the start sample.
HFILE_D SeekSoundData(HFILE_D file, std::uint64_t fileLength, const SoundDataLayout& layout, DWORD startSample,
                      WAVEFORMATEX* format, DWORD* totalSamples, DWORD* dataPosition, DWORD* sampleCode,
                      int* status);

// Closes the file and reports a refused file.
HFILE_D RefuseSoundFile(HFILE_D file, int* status);
