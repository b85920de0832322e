// Dither with error-feedback noise shaping, quantising to steps of 2^-23.
#pragma once

#include <cstdint>

#include "VxWaveCore/Export.h"

// A plain value: copies carry the whole state, random generator included, so
// a copy continues exactly like its original. Each object draws from its own
// generator, seeded alike, so a conversion is reproducible and streams on
// different threads do not disturb each other.
class VXWAVECORE_API CDither {
public:
    CDither();

    // Clears the error and random state. The step stays 2^-23 whatever the
    // width: the callers' quantisers scale the result themselves.
    void Set_BitWidth(int width);

    // One frame of 1 or 2 normalised channels: the input frame receives its
    // noise-shaped value, the output frame the quantised value.
    void process(float* const input, float* const output, int channels, int mode);

    // `frames` frames at once, exactly as that many calls of process() would
    // quantise them (without handing back the shaped values). With one
    // channel `second` and `outSecond` are not used.
    void ProcessBlock(const float* first, const float* second, float* outFirst, float* outSecond, int frames,
                      int channels);

    // The error feedback runs in fixed point: 2^-24 of a step per unit, so a
    // sample's whole path is exact integer arithmetic, and no float rounding
    // creeps into the shaping filter.
    struct Channel {
        std::int64_t last;
        std::int64_t before;
        std::int32_t lastRandom;
    };

private:
    std::int32_t NextRandom();

    Channel m_first;
    Channel m_second;
    std::uint32_t m_seed;
};
