#include "ChapterBoxes.h"

#include <cstring>

namespace {

std::uint64_t BigEndian(const std::uint8_t* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

bool FindBox(const std::uint8_t* data, std::size_t size, const char type[4], std::size_t* offset,
             std::size_t* payloadSize)
{
    std::size_t at = 0;
    while (size - at >= 8) {
        std::uint64_t boxSize = BigEndian(data + at, 4);
        std::size_t header = 8;
        if (boxSize == 1) {
            if (size - at < 16)
                return false;
            boxSize = BigEndian(data + at + 8, 8);
            header = 16;
        } else if (boxSize == 0) {
            boxSize = size - at; // to the end
        }
        if (boxSize < header || boxSize > size - at)
            return false;
        if (std::memcmp(data + at + 4, type, 4) == 0) {
            *offset = at + header;
            *payloadSize = static_cast<std::size_t>(boxSize) - header;
            return true;
        }
        at += static_cast<std::size_t>(boxSize);
    }
    return false;
}

std::vector<Mp4Chapter> ParseChplPayload(const std::uint8_t* data, std::size_t size)
{
    std::vector<Mp4Chapter> chapters;
    if (size < 5)
        return chapters;
    const std::uint8_t version = data[0];
    std::size_t at = version ? 8 : 4; // version and flags, then 4 reserved bytes in version 1
    if (size < at + 1)
        return chapters;
    const std::size_t count = data[at++];
    for (std::size_t i = 0; i < count && size - at >= 9; ++i) {
        Mp4Chapter chapter;
        // Start times count units of 100 ns.
        chapter.milliseconds = static_cast<double>(BigEndian(data + at, 8)) / 10000.0;
        const std::size_t length = data[at + 8];
        at += 9;
        if (size - at < length)
            break;
        chapter.title.assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
        chapters.push_back(std::move(chapter));
    }
    return chapters;
}
