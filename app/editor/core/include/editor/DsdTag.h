// The tag record of a DSD file: texts in fixed 514-byte fields and a list of
// pictures. The record owns its pictures: each entry, the pointer array and
// every data block are zero-filled allocations that Clear releases.
#pragma once

#include <cstddef>
#include <cstdint>

struct DSD_PICTURE {
    char mimeType[32];
    std::int32_t pictureType; // 3 = front cover
    char description[512];
    std::int32_t dataSize;
    void* data;
};

struct DSD_TAG {
    DSD_TAG() = default;
    ~DSD_TAG() { Clear(); }
    DSD_TAG(const DSD_TAG&) = delete;
    DSD_TAG& operator=(const DSD_TAG&) = delete;

    // Frees every picture and the array; empties the texts, zeroes the numbers.
    void Clear();

    std::int32_t fileType = 0;
    char title[514] = {};
    char artist[514] = {};
    char album[514] = {};
    std::uint32_t year = 0;
    char comment[514] = {};
    char track[514] = {};
    char genre[514] = {};
    char composer[514] = {};
    char copyright[514] = {};
    std::int32_t pictureCount = 0;
    DSD_PICTURE** pictures = nullptr;
};

// The allocator of the record's pictures: zero-filled blocks, null on failure.
void* AllocDsdTagBlock(std::size_t bytes);
void FreeDsdTagBlock(void* block);

// Clears the record: texts, number and picture list.
void ClearWaveTagInfo(DSD_TAG* tag);
