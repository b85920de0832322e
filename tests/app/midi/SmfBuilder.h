// Writes small Standard MIDI Files for the tests, byte by byte.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class SmfTrackBytes {
public:
    SmfTrackBytes& Delta(uint32_t ticks)
    {
        uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = ticks & 0x7F;
            ticks >>= 7;
        } while (ticks);
        while (n--)
            bytes.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
        return *this;
    }
    SmfTrackBytes& Raw(std::initializer_list<int> values)
    {
        for (int v : values)
            bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    SmfTrackBytes& Event(uint32_t delta, std::initializer_list<int> values) { return Delta(delta).Raw(values); }
    SmfTrackBytes& Tempo(uint32_t delta, uint32_t microsecondsPerQuarter)
    {
        return Event(delta, {0xFF, 0x51, 3, int(microsecondsPerQuarter >> 16), int(microsecondsPerQuarter >> 8 & 0xFF),
                             int(microsecondsPerQuarter & 0xFF)});
    }
    SmfTrackBytes& Name(const std::string& name)
    {
        Event(0, {0xFF, 0x03, int(name.size())});
        bytes.insert(bytes.end(), name.begin(), name.end());
        return *this;
    }
    SmfTrackBytes& End(uint32_t delta = 0) { return Event(delta, {0xFF, 0x2F, 0}); }
    std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> SmfFileBytes(int format, int division, const std::vector<SmfTrackBytes>& tracks)
{
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<uint8_t>(format), 0,
                                static_cast<uint8_t>(tracks.size()), static_cast<uint8_t>(division >> 8),
                                static_cast<uint8_t>(division)};
    for (const SmfTrackBytes& t : tracks) {
        const uint32_t n = static_cast<uint32_t>(t.bytes.size());
        out.insert(out.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        out.insert(out.end(), t.bytes.begin(), t.bytes.end());
    }
    return out;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
