// Source files for the document and cache tests, written with the engine's
// own wave writer: interleaved integer samples centred on zero.
#pragma once

#include "PcmFormat.h"
#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<unsigned char> PackSamples(const std::vector<std::int32_t>& samples, int bits)
{
    const int bytes = bits / 8;
    std::vector<unsigned char> out;
    out.reserve(samples.size() * static_cast<std::size_t>(bytes));
    for (std::int32_t s : samples) {
        const auto raw = static_cast<std::uint32_t>(bits == 8 ? s + 128 : s);
        for (int b = 0; b < bytes; ++b)
            out.push_back(static_cast<unsigned char>(raw >> (8 * b)));
    }
    return out;
}

inline bool WriteEngineWave(const std::string& path, WORD channels, DWORD rate, WORD bits,
                            const std::vector<std::int32_t>& interleaved, int mode64 = 0,
                            WORD formatTag = WAVE_FORMAT_PCM)
{
    WAVEFORMATEX format = PcmFormat(channels, rate, bits);
    format.wFormatTag = formatTag;
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format,
                                               MMIO_CREATE | MMIO_READWRITE, 1, mode64, nullptr, nullptr);
    if (!file)
        return false;
    const std::vector<unsigned char> bytes = PackSamples(interleaved, bits);
    if (mmioWrite_D(file, bytes.data(), static_cast<std::int64_t>(bytes.size())) !=
        static_cast<std::int64_t>(bytes.size()))
        return false;
    return wvClose_D(path.c_str(), file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr) == 1;
}
