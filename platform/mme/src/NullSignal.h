// What the null input device records.
#pragma once

#include "WaveFormat.h"

#include <cstdint>

namespace mme {

// `frames` frames of the signal from frame `first` on, every channel alike.
void FillSignal(const SampleFormat& format, UINT signal, DWORD frequency, std::uint64_t first, DWORD frames,
                char* out);

} // namespace mme
