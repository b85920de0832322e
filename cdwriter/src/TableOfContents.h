// Disc addresses and the table of contents read from a disc's full TOC.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vxcdr {

struct MSFAddress {
    std::uint8_t minutes = 0, seconds = 0, frames = 0;
    MSFAddress() = default;
    MSFAddress(int m, int s, int f)
        : minutes(static_cast<std::uint8_t>(m)), seconds(static_cast<std::uint8_t>(s)),
          frames(static_cast<std::uint8_t>(f)) {}
    virtual ~MSFAddress() = default;
    MSFAddress(const MSFAddress&) = default;
    MSFAddress& operator=(const MSFAddress&) = default;

    int Frames() const { return minutes * 4500 + seconds * 75 + frames; }
    int Lba() const { return Frames() - 150; }
    static MSFAddress FromFrames(int frames);
};

struct tTrackData {
    std::uint8_t number = 0;
    std::uint8_t type = 0; // 0 audio, 1 data
    std::uint8_t copy = 0;
    std::uint8_t emphasis = 0;
    std::uint8_t session = 0;
    MSFAddress start;
    MSFAddress end;
    std::uint8_t selected = 0;
    char name[256] = {};
    virtual ~tTrackData() = default;
    tTrackData() = default;
    tTrackData(const tTrackData&) = default;
    tTrackData& operator=(const tTrackData&) = default;
};

class TableOfContents {
public:
    static constexpr int kMaxTracks = 99;
    static constexpr int kBufferSize = 4400;

    TableOfContents() = default;
    virtual ~TableOfContents() = default;

    void Clear();
    // Parses `size` returned bytes of a full TOC answer; false when they do not hold one.
    bool ParseFullToc(const std::uint8_t* answer, std::size_t size);

    std::uint8_t trackCount = 0;
    tTrackData tracks[kMaxTracks + 1]; // the entry after the last track holds the lead-out
    std::uint8_t buffer[kBufferSize] = {};
};

} // namespace vxcdr
