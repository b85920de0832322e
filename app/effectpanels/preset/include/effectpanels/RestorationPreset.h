// A restoration preset: for each of the four chain positions the effect
// chosen (0 none, 1 de-buzzer, 2 de-clicker, 3 de-noiser, 255 no choice) and
// the effect's state block (empty when none is stored).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kRestorationSlots = 4;
constexpr std::uint8_t kNoSelection = 255;

struct RestorationPreset {
    std::array<std::uint8_t, kRestorationSlots> slotBytes{0, 1, 2, 3};
    std::array<std::uint8_t, kRestorationSlots> effects{0, 0, 0, 0};
    std::array<std::vector<std::uint8_t>, kRestorationSlots> states;
};

enum class PresetReadResult {
    Ok,
    Incompatible, // a tag is wrong: "File incompatible"
    FileError,    // short or damaged
};

// What a read got through before it stopped: the choices apply once the
// KIND part was whole, and the state records in order up to `statesRead`.
struct PresetReadProgress {
    bool kindRead = false;
    int statesRead = 0;
};

std::vector<std::uint8_t> EncodeRestorationPreset(const RestorationPreset& preset);
PresetReadResult DecodeRestorationPreset(const std::uint8_t* data, std::size_t size, RestorationPreset* out,
                                         PresetReadProgress* progress);
