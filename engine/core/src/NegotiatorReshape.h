// Equal-rate block conversions of the format negotiator, over any of its
// buffer layouts.
#pragma once

#include "VxWaveCore/BitConvertor.h"
#include "win32/mmreg.h"

namespace negotiate {

// Where a block lives: one interleaved buffer, or (second not null) one
// buffer per channel. A mono block reads its first buffer; a mono output
// goes to both buffers when two are given.
struct Span {
    char* first;
    char* second;
};

bool IsFloat(const WAVEFORMATEX& format);

// 1-2 channels; 8/16/24/32-bit integers or 32-bit floats.
bool Supported(const WAVEFORMATEX& format);

// The span moved on by `frames` frames of `format`.
Span Advance(Span span, const WAVEFORMATEX& format, int frames);

// Second buffer of a mono output receives what the first holds.
void MirrorMono(Span out, const WAVEFORMATEX& format, int frames);

// Channel, width and float/integer change, floats normalised.
void Reshape(const WAVEFORMATEX& from, Span in, const WAVEFORMATEX& to, Span out, int frames);

// A 32-bit float block through the bit convertor, which reads planes; an
// interleaved stereo block is split on the way.
void BitConvert(CBitConvertor& convertor, const WAVEFORMATEX& from, Span in, Span out, const WAVEFORMATEX& to,
                int frames, float* const* copy);

}  // namespace negotiate
