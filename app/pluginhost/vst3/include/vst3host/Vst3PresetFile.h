// The VST 3 preset file: "VST3", version 1, the class id as 32 hexadecimal
// characters, the offset of the chunk list at 40, the states, then the list
// ("List", count, and per entry an id, an int64 offset and an int64 size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Vst3PresetChunk {
    char id[4];
    int64_t offset;
    int64_t size;
};

struct Vst3PresetContents {
    std::string classId; // 32 characters as written
    std::vector<Vst3PresetChunk> chunks;
    // The chunk of that id, checked to lie inside the file; null when absent.
    const Vst3PresetChunk* Find(const char* id) const;
};

// Header and list of a whole file's bytes; nothing when they do not read or
// an entry runs outside the file. At most 128 entries are taken.
std::optional<Vst3PresetContents> ReadVst3Preset(const uint8_t* data, size_t size);

// The file's bytes for a class id (32 characters) and its states; without a
// controller state the list has only the "Comp" entry.
std::vector<uint8_t> BuildVst3Preset(const std::string& classId, const std::vector<uint8_t>& component,
                                     const std::vector<uint8_t>* controller);

bool ReadVst3PresetBytes(const std::string& path, std::vector<uint8_t>* bytes);
// Writes beside the target and renames over it, so a failed save leaves any
// earlier file as it was and no partial one.
bool WriteVst3PresetBytes(const std::string& path, const std::vector<uint8_t>& bytes);
