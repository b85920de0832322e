#pragma once

#include "win32/mmreg.h"

#include <cstdint>

// Source frames in the device's rate; an open end stays open.
std::int64_t ToDeviceFrames(std::int64_t frames, const WAVEFORMATEX& source, const WAVEFORMATEX& target);
