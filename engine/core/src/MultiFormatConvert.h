// Turns blocks in the WAVE sample layout into the layout an AIFF or AU file
// stores, by the writer's sample code.
#pragma once

#include <cstddef>
#include <cstdint>

// Converts the whole samples of the block in place; codes without a byte
// conversion (WAVE, MP3, µ-law, unknown) leave it alone.
void ConvertToFileLayout(std::uint32_t sampleCode, unsigned char* bytes, std::size_t count);

// Encodes signed 16-bit little-endian samples as µ-law codes, one byte per
// sample; returns the codes written (count / 2).
std::size_t EncodeMulawBlock(const unsigned char* bytes, std::size_t count, unsigned char* codes);
