// Measure lengths in ticks from a time-signature byte ((numerator - 1) x 16 + denominator - 1).
#pragma once

#include <cstdint>

inline constexpr uint8_t kFourFour = 0x33;

inline int32_t MeasureTicks(uint8_t signature)
{
    return 1920 / ((signature & 0x0F) + 1) * ((signature >> 4) + 1);
}

// The player's and the duration table's variant: a denominator nibble of 0 divides by 2.
inline int32_t PlayerMeasureTicks(uint8_t signature)
{
    const int denominator = (signature & 0x0F) == 0 ? 2 : (signature & 0x0F) + 1;
    return 1920 / denominator * ((signature >> 4) + 1);
}
