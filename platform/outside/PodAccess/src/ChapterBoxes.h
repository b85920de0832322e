// The chapters of an MP4 file's moov/udta/chpl box, parsed from the box
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Mp4Chapter {
    double milliseconds = 0;
    std::string title;
};

// The chapters of a "chpl" box's payload (after its 8-byte header).
std::vector<Mp4Chapter> ParseChplPayload(const std::uint8_t* data, std::size_t size);
// The payload of the first box of the given type among the boxes of data,
// with its offset and size; false when there is none.
bool FindBox(const std::uint8_t* data, std::size_t size, const char type[4], std::size_t* offset,
             std::size_t* payloadSize);
