// ITU-T G.711 A-law in line format (even bits inverted): expansion to 16-bit
// linear samples and the compression the G.726 decoder's log output uses;
// mu-law both ways for the raw and AU files.
#pragma once

#include <cstddef>
#include <cstdint>

// 16-bit samples: the 13-bit value with its half-step offset, shifted left 3
// (magnitudes 8 to 32256).
int AlawExpand(std::uint8_t code);
void AlawExpandBuffer(std::size_t count, const std::int16_t* alaw, std::int16_t* linear);
// The line code of a sign and a 12-bit magnitude (larger ones saturate).
std::uint8_t AlawCompress(bool negative, int magnitude);

// 16-bit samples of a mu-law code (magnitudes 0 to 32124).
int MulawExpand(std::uint8_t code);
// The mu-law code of a 14-bit linear sample (larger ones saturate).
std::uint8_t MulawCompress(int linear14);
