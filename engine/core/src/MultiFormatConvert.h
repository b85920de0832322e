// Turns blocks in the WAVE sample layout into the layout an AIFF or AU file
// stores, by the writer's sample code.
#pragma once

#include "win32/mmreg.h"

#include <cstddef>
#include <cstdint>

// Converts the whole samples of the block in place; codes without a byte
// conversion (WAVE, MP3, µ-law, unknown) leave it alone.
void ConvertToFileLayout(std::uint32_t sampleCode, unsigned char* bytes, std::size_t count);

// Encodes signed 16-bit little-endian samples as µ-law codes, one byte per
// sample; returns the codes written (count / 2).
std::size_t EncodeMulawBlock(const unsigned char* bytes, std::size_t count, unsigned char* codes);

// The 16-bit format the MP3 encoder is started with for a PCM format of 8 to 32 bits.
WAVEFORMATEX Mp3InputFormat(const WAVEFORMATEX& format);
// Narrows the whole 24- or 32-bit samples of the block to 16 bits in place,
// rounded to the nearest step; returns the bytes of 16-bit samples left at
// the start of the block.
std::size_t NarrowToSixteenBits(unsigned char* bytes, std::size_t count, int bits);
