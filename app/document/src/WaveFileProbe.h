// The format of a wave file as the document sees it: the engine's open
// status, with 32-bit float data counted as not usable.
#pragma once

#include "win32/types.h"

#include <cstdint>

inline constexpr int kWaveProbeUsable = 2;

// Opens at frame 0 and closes again; the outputs are written only when the
// file opened.
int ProbeWaveFile(const char* path, DWORD* rate, WORD* channels, WORD* bits, std::int64_t* frames,
                  std::int64_t* dataOffset);
