#include "TableOfContents.h"

#include <algorithm>

namespace vxcdr {

MSFAddress MSFAddress::FromFrames(int frames) {
    if (frames < 0)
        frames = 0;
    return MSFAddress(frames / 4500, frames / 75 % 60, frames % 75);
}

void TableOfContents::Clear() {
    trackCount = 0;
    for (auto& track : tracks)
        track = tTrackData{};
}

bool TableOfContents::ParseFullToc(const std::uint8_t* answer, std::size_t size) {
    Clear();
    if (answer == nullptr || size < 4)
        return false;
    // The length field counts what follows it; only bytes actually returned count.
    const std::size_t dataLength = std::min<std::size_t>(static_cast<std::size_t>(answer[0] << 8 | answer[1]), size - 2);
    if (dataLength < 2)
        return false;
    const std::size_t count = (dataLength - 2) / 11;
    int highest = 0;
    bool seen = false;
    bool lastWasData = false;
    MSFAddress leadOut;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* d = answer + 4 + i * 11;
        if ((d[1] >> 4) != 1)
            continue;
        const int control = d[1] & 0x0F;
        const int point = d[3];
        const MSFAddress time(d[8], d[9], d[10]);
        if (point >= 1 && point <= 99) {
            tTrackData& entry = tracks[point - 1];
            entry.number = static_cast<std::uint8_t>(point);
            entry.session = d[0];
            entry.start = time;
            if (seen && point >= 2)
                tracks[point - 2].end = time;
            if (control & 4) {
                entry.type = 1;
                entry.copy = 2;
                entry.emphasis = 2;
                lastWasData = true;
            } else {
                entry.type = 0;
                entry.copy = static_cast<std::uint8_t>((control >> 1) & 1);
                entry.emphasis = static_cast<std::uint8_t>(control & 1);
                if (point != 1 && lastWasData)
                    tracks[point - 2].end = MSFAddress::FromFrames(time.Frames() - 150);
                lastWasData = false;
            }
            highest = std::max(highest, point - 1);
            seen = true;
        } else if (point == 0xA2) {
            if (d[0] > 1) {
                tracks[highest].end = leadOut;
                seen = false;
            }
            leadOut = time;
        }
    }
    if (!seen && highest == 0 && tracks[0].number == 0)
        return false; // no track at all
    tracks[highest].end = leadOut;
    trackCount = static_cast<std::uint8_t>(highest + 1);
    tracks[highest + 1].number = trackCount;
    tracks[highest + 1].start = leadOut;
    tracks[highest + 1].end = leadOut;
    return true;
}

} // namespace vxcdr
