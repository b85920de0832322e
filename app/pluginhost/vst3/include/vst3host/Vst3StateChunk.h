// The chunk the host keeps for a VST 3 plug-in wherever it keeps a plug-in
// chunk: four little-endian int64 (main output bus mask, side-chain flag,
// component state size, controller state size), then the two states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kVst3StateChunkHeader = 32;

struct Vst3StateChunkParts {
    int64_t outputBusMask = 0;
    int64_t sideChainEnabled = 0;
    const uint8_t* component = nullptr;
    size_t componentSize = 0;
    const uint8_t* controller = nullptr;
    size_t controllerSize = 0;
};

// False for a block shorter than its header or whose sizes are negative or
// run past its end; nothing outside the block is read.
bool ParseVst3StateChunk(const void* data, size_t size, Vst3StateChunkParts* parts);

void BuildVst3StateChunk(std::vector<uint8_t>* out, int64_t outputBusMask, int64_t sideChainEnabled,
                         const std::vector<uint8_t>& component, const std::vector<uint8_t>& controller);
