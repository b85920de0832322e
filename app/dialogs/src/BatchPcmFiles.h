// The PCM pieces the batch writers share: the wave format of a depth, the
// float samples as integers, and a file through the engine's writer.
#pragma once

#include "dialogs/BatchAudio.h"
#include "win32/mmreg.h"

#include <cstdint>
#include <string>
#include <vector>

namespace batchpcm {

WAVEFORMATEX PcmFormat(int channels, std::uint32_t rate, int bits);
// Little-endian integer PCM of the depth (8-bit unsigned), clipped.
std::vector<unsigned char> ToPcm(const std::vector<float>& samples, int bits);
// Through the multi-format writer (kind, 64-bit layout, encoder option);
// a failed write leaves no file.
bool WritePcmFile(const std::string& path, const BatchAudio& audio, int bits, int kind, int mode64, int option);

} // namespace batchpcm
