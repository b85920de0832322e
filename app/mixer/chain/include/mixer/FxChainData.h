// The insert chain as tagged records: the eight slot groups of a ".fxc" file,
// and the mixer state a wave editor keeps with its document (the groups, the
// chain's name and both strips' fader and pan). Writing is byte for byte;
// reading checks every length against the bytes that hold it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int kFxChainSlots = 8;
inline constexpr char kFxChainFileHeader[] = "Quor len 8.0 FXChainFile 1.00";
constexpr std::size_t kFxChainHeaderSize = sizeof kFxChainFileHeader - 1;

struct FxChainSlot {
    bool filled = false;
    std::string path;
    std::string name;
    std::int32_t uniqueId = 0;
    std::vector<std::uint8_t> state; // empty when the plug-in's state cannot be saved
    std::int32_t editorOpen = 0;
    std::int32_t editorLeft = -1;
    std::int32_t editorTop = -1;
};

using FxChainSlots = std::array<FxChainSlot, kFxChainSlots>;

struct MixerStrips {
    float outputFader = 1.0f;
    float outputPan = 0.5f;
    float inputFader = 1.0f;
    float inputPan = 0.5f;
};

// One slot group as read back, in file order; the index may lie outside 0-7
// (its load is then ignored by whoever applies it).
struct FxChainGroup {
    std::int32_t index = -1;
    std::string path = "None"; // "None" for an empty slot
    std::string name;
    bool hasUniqueId = false;
    std::int32_t uniqueId = 0;
    std::vector<std::uint8_t> state;
    bool hasEditor = false;
    std::int32_t editorOpen = 0, editorLeft = -1, editorTop = -1;
};

struct ParsedFxChain {
    std::vector<FxChainGroup> groups;
    std::optional<std::string> chainName;
    std::optional<float> outputFader, outputPan, inputFader, inputPan;
};

std::vector<std::uint8_t> WriteFxChainPayload(const FxChainSlots& slots);
std::vector<std::uint8_t> WriteMixerStatePayload(const FxChainSlots& slots, const std::string& chainName,
                                                 const MixerStrips& strips);
// Header, the payload's length and the payload.
std::vector<std::uint8_t> WriteFxChainFileBytes(const FxChainSlots& slots);

enum class FxChainReadResult { Ok, NotCompatible, Malformed };

// A payload's records; Malformed when a record runs past the payload or its
// group, or an 'indx', 'unid' or 'edit' record has a length of its own.
FxChainReadResult ParseFxChainPayload(const std::uint8_t* data, std::size_t size, ParsedFxChain* out);
// A whole ".fxc" file: NotCompatible for another header, Malformed when the
// declared length runs past the file or the payload does not read.
FxChainReadResult ParseFxChainFileBytes(const std::vector<std::uint8_t>& file, ParsedFxChain* out);
