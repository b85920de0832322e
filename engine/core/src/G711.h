// ITU-T G.711 µ-law: 8-bit codes to 16-bit linear samples and back.
#pragma once

#include <cstdint>

// The 16-bit linear value of a µ-law code (0xFF and 0x7F give 0).
std::int16_t MulawExpand(std::uint8_t code);

// The µ-law code of a 14-bit signed linear value (-8192..8191); values past
// the ends take the code of the nearest end.
std::uint8_t MulawCompress(int linear14);
