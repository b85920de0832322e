// Locates the "data" chunk of a RIFF/WAVE file by walking its chunk headers.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vxcdr {

struct WaveDataChunk {
    std::uint64_t offset = 0; // first sample byte
    std::uint64_t size = 0;   // as the chunk header gives it
    bool cdAudio = false;     // a "fmt " chunk before "data" says 44.1 kHz 16-bit stereo PCM
};

// Leaves the file positioned at the first sample byte; false when the file
// is not RIFF/WAVE or ends before a "data" chunk.
bool FindWaveData(std::FILE* file, WaveDataChunk& chunk);

// The number of CD frames a data chunk fills, the last one padded.
inline std::uint64_t FramesOf(std::uint64_t bytes) { return (bytes + 2351) / 2352; }

} // namespace vxcdr
