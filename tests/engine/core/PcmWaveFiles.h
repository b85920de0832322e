// Whole PCM wave files for the conversion and recording buffer tests, written
// and read through the engine's wave functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VxWaveCore/WaveFile.h"

using PcmBytes = std::vector<unsigned char>;

// The data of a wave file and its format; empty data when it does not open.
struct PcmWave {
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    PcmBytes data;
};

inline PcmWave ReadPcmWave(const std::string& path)
{
    PcmWave out;
    int status = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(path.c_str(), 0, &out.format, &out.frames, nullptr, MMIO_READ, nullptr,
                                             nullptr, nullptr, &status);
    if (!file)
        return out;
    out.data.resize(static_cast<std::size_t>(out.frames * out.format.nBlockAlign));
    const std::int64_t read = mmioRead_D(file, out.data.data(), static_cast<std::int64_t>(out.data.size()));
    out.data.resize(static_cast<std::size_t>(read < 0 ? 0 : read));
    mmioClose_D(file, 0);
    return out;
}

inline bool WritePcmWave(const std::string& path, const WAVEFORMATEX& format, const PcmBytes& data, int mode64 = 0)
{
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    int status = 0;
    const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format,
                                               MMIO_CREATE | MMIO_READWRITE, 1, mode64, nullptr, &status);
    if (!file)
        return false;
    const auto size = static_cast<std::int64_t>(data.size());
    const bool written = mmioWrite_D(file, data.data(), size) == size;
    return wvClose_D(path.c_str(), file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr) &&
           written;
}

// Stereo 16-bit frames whose left sample is the frame number and whose right
// sample is its complement, so any misplaced frame shows.
inline PcmBytes NumberedFrames(std::int64_t first, std::int64_t count)
{
    PcmBytes out;
    out.reserve(static_cast<std::size_t>(count * 4));
    for (std::int64_t i = first; i < first + count; ++i) {
        const auto left = static_cast<std::uint16_t>(i);
        const auto right = static_cast<std::uint16_t>(~i);
        out.push_back(static_cast<unsigned char>(left));
        out.push_back(static_cast<unsigned char>(left >> 8));
        out.push_back(static_cast<unsigned char>(right));
        out.push_back(static_cast<unsigned char>(right >> 8));
    }
    return out;
}
