// Small wave files made through the engine's writer, and their samples read
// back through the engine's reader, for tests that walk documents.
#pragma once

#include "PcmFormat.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "VxWaveCore/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Interleaved signed samples of the given depth as little-endian sample
// bytes (8-bit stored unsigned).
inline std::vector<unsigned char> PackSamples(const std::vector<int>& samples, int bits)
{
    std::vector<unsigned char> bytes;
    for (int s : samples) {
        const std::uint32_t v = static_cast<std::uint32_t>(bits == 8 ? s + 128 : s);
        for (int b = 0; b < bits / 8; ++b)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * b)));
    }
    return bytes;
}

inline bool MakeWaveFile(const std::string& path, WORD channels, DWORD rate, WORD bits, const std::vector<int>& samples,
                         int mode64 = 0)
{
    const WAVEFORMATEX format = PcmFormat(channels, rate, bits);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (!wvCreateEmptyMultiFile_D(&writer, path.c_str(), &format, 0x11012, TRUE, mode64, QVTAMFIO_WAVE, 65536, 0, FALSE,
                                  nullptr))
        return false;
    std::vector<unsigned char> bytes = PackSamples(samples, bits);
    const auto count = static_cast<std::int64_t>(bytes.size());
    const bool written = count == 0 || wvWriteMultiFile_D(&writer, bytes.data(), count) == count;
    return wvCloseMultiFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0 && written;
}

struct WaveContents {
    WAVEFORMATEX format{};
    std::int64_t frames = -1;
    std::vector<int> samples; // interleaved, signed (8-bit re-centred)
};

inline WaveContents ReadWaveFile(const std::string& path)
{
    WaveContents out;
    DWORD code = 0;
    int status = 0;
    const HFILE_D file =
        wvOpenFileAndSeek_D(path.c_str(), 0, &out.format, &out.frames, nullptr, 0, nullptr, nullptr, &code, &status);
    if (!file)
        return out;
    const int bytes = out.format.wBitsPerSample / 8;
    std::vector<unsigned char> data(static_cast<std::size_t>(out.frames * out.format.nBlockAlign));
    if (!data.empty())
        data.resize(static_cast<std::size_t>(std::max<std::int64_t>(
            0, _wvRead_D(file, code, nullptr, data.data(), nullptr, static_cast<std::int64_t>(data.size())))));
    mmioClose_D(file, 0);
    for (std::size_t i = 0; i + bytes <= data.size(); i += bytes) {
        std::uint32_t raw = 0;
        for (int b = 0; b < bytes; ++b)
            raw |= static_cast<std::uint32_t>(data[i + b]) << (8 * b);
        out.samples.push_back(bytes == 1 ? static_cast<int>(raw) - 128
                                         : static_cast<std::int32_t>(raw << (32 - 8 * bytes)) >> (32 - 8 * bytes));
    }
    return out;
}
