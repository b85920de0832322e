// ITU-T G.711 A-law in line format (even bits inverted): expansion to 16-bit
// linear samples and the compression the G.726 decoder's log output uses.
#pragma once

#include <cstddef>
#include <cstdint>

// 16-bit samples: the 13-bit value with its half-step offset, shifted left 3
// (magnitudes 8 to 32256).
int AlawExpand(std::uint8_t code);
void AlawExpandBuffer(std::size_t count, const std::int16_t* alaw, std::int16_t* linear);
// The line code of a sign and a 12-bit magnitude (larger ones saturate).
std::uint8_t AlawCompress(bool negative, int magnitude);
