// Opens a file through the wave openers as the program does and reads all of
// its samples with the raw reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VxWaveCore/WaveFile.h"

inline void ReadSamples(HFILE_D file, DWORD sampleCode, std::size_t inputSize)
{
    constexpr std::int64_t kBlock = 4096;
    std::vector<unsigned char> buffer(kBlock);
    std::vector<unsigned char> scratch(2 * kBlock);
    // Reads never go past the input, so this many blocks reach its end.
    for (std::size_t i = 0; i <= inputSize / kBlock; ++i) {
        int bits = 0;
        if (_wvRead_D(file, sampleCode, scratch.data(), buffer.data(), &bits, kBlock) < kBlock)
            break;
    }
}

inline void OpenAndReadAll(const char* path, std::size_t inputSize, std::int64_t startSample)
{
    WAVEFORMATEX format{};
    std::int64_t total = 0;
    std::int64_t position = 0;
    std::int64_t ds64Position = 0;
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    DWORD sampleCode = 0;
    int status = 0;
    HFILE_D file = wvOpenFileAndSeek_D(path, startSample, &format, &total, &position, MMIO_READ, &container, &chunk,
                                       &sampleCode, &status, 0, &ds64Position);
    if (file) {
        ReadSamples(file, sampleCode, inputSize);
        mmioClose_D(file, 0);
    }

    DWORD total32 = 0;
    DWORD position32 = 0;
    file = wvOpenFileAndSeek(path, static_cast<DWORD>(startSample), &format, &total32, &position32, MMIO_READ,
                             &container, &chunk, &sampleCode, &status);
    if (file) {
        ReadSamples(file, sampleCode, inputSize);
        mmioClose_D(file, 0);
    }

    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    WORD tag = 0;
    GetWaveAttr_D(path, &rate, &channels, &bits, &total, &position, &tag, &sampleCode);
}

// A start sample from the last input byte, which is sample data in most
// files, so the headers stay intact: mostly 0, sometimes inside or past the data.
inline std::int64_t StartSampleFrom(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || data[size - 1] < 0xF0)
        return 0;
    return (data[size - 1] & 0x0F) * 16;
}
