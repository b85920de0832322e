#pragma once

#include "win32/mmreg.h"

#include <cstdint>

// Tells the engine which driver the chosen output device names.
void NameAsioDriver();

// The low-latency stream's layout: stereo 32-bit floats.
WAVEFORMATEX FloatPairFormat(DWORD rate);

// Source frames in the device's rate; an open end stays open.
std::int64_t ToDeviceFrames(std::int64_t frames, const WAVEFORMATEX& source, const WAVEFORMATEX& target);
