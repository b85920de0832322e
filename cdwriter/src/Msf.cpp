#include "Msf.h"

namespace vxcdr {

std::uint8_t ToBcd(int value) { return static_cast<std::uint8_t>(((value / 10) % 10) << 4 | (value % 10)); }

int FromBcd(std::uint8_t bcd) { return (bcd >> 4) * 10 + (bcd & 0x0F); }

void FramesToMsf(int frames, std::uint8_t* out, bool bcd) {
    const int values[3] = {frames / kFramesPerMinute, frames / kFramesPerSecond % 60, frames % kFramesPerSecond};
    for (int i = 0; i < 3; ++i)
        out[i] = bcd ? ToBcd(values[i]) : static_cast<std::uint8_t>(values[i]);
}

int MsfToFrames(int minutes, int seconds, int frames) {
    return minutes * kFramesPerMinute + seconds * kFramesPerSecond + frames;
}

} // namespace vxcdr
