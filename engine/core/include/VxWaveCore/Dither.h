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

private:
    struct ErrorPair {
        float last;
        float before;
    };

    float Quantise(float& sample, ErrorPair& errors, std::int32_t randomDelta) const;
    std::int32_t NextRandom();

    std::uint32_t m_steps;
    std::int32_t m_lastRandom;
    std::int32_t m_lastRandomSecond;
    float m_halfStep;
    float m_ditherScale;
    ErrorPair m_first;
    ErrorPair m_second;
    std::uint32_t m_seed;
};
