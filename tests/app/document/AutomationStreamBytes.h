// Automation streams built byte by byte from the record layout: a lane
// marker (word 32), a count record (word 16, count) and 16-byte points
// (float value, unaligned signed 64-bit position, 32-bit selected flag).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

struct StreamPoint {
    float value;
    std::int64_t position;
    std::uint32_t selected;
};

class AutomationStreamBytes {
public:
    AutomationStreamBytes& Word(std::uint32_t w)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(w >> (8 * i)));
        return *this;
    }
    AutomationStreamBytes& LaneMarker() { return Word(32); }
    AutomationStreamBytes& Count(std::uint32_t n) { return Word(16).Word(n); }
    AutomationStreamBytes& Point(const StreamPoint& p)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &p.value, 4);
        Word(bits);
        const auto position = static_cast<std::uint64_t>(p.position);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<unsigned char>(position >> (8 * i)));
        return Word(p.selected);
    }
    AutomationStreamBytes& Lane(const std::vector<StreamPoint>& points)
    {
        LaneMarker().Count(static_cast<std::uint32_t>(points.size()));
        for (const auto& p : points)
            Point(p);
        return *this;
    }

    std::vector<unsigned char> bytes;
};
