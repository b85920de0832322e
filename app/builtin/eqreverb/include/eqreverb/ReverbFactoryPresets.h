// The reverb's 148 factory presets in their ten banks: each a name and a
// 484-byte block in the framework's legacy preset layout holding rows 0 to
// 48 as big-endian normalised floats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reverb_presets {

constexpr int kBlockSize = 484;
constexpr int kStoredRows = 49;

struct FactoryPreset {
    std::string name;
    std::vector<uint8_t> block;
};

struct FactoryBank {
    std::string name;
    std::vector<FactoryPreset> presets;
};

// The banks in menu order, built once.
const std::vector<FactoryBank>& FactoryBanks();

// The stored values of a block, rows 0..48.
std::vector<float> BlockValues(const std::vector<uint8_t>& block);
std::string BlockName(const std::vector<uint8_t>& block);

} // namespace reverb_presets
