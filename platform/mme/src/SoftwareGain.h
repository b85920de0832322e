// The output volume applied to the samples themselves.
#pragma once

#include "WaveFormat.h"

namespace mme {

// volume: left level in the low word, right in the high word (0xFFFF full).
// Even channels take the left level, odd ones the right; mono takes the left.
void ApplyGain(const SampleFormat& format, DWORD volume, char* data, DWORD frames);

} // namespace mme
