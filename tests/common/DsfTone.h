// A DSF file (DSD64, stereo) of a 1 kHz tone, one second unless asked, made
// by the DSD codec library from 16-bit PCM written beside it.
#pragma once

#include "VxDSD/VxDSD.h"
#include "win32/files.h"
#include "win32/mmreg.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

// True when the library wrote dsfPath; pcmPath is the scratch PCM file.
inline bool WriteDsfTone(const std::string& pcmPath, const std::string& dsfPath, double amplitude, int seconds = 1)
{
    {
        std::ofstream out(pcmPath, std::ios::binary);
        for (int n = 0; n < 44100 * seconds; ++n) {
            const auto v = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * 1000.0 * n / 44100)));
            for (int c = 0; c < 2; ++c)
                out.write(reinterpret_cast<const char*>(&v), 2);
        }
    }
    WAVEFORMATEX format{};
    format.wFormatTag = 1;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100 * 4;
    HANDLE handle = CreateFileA(pcmPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    const int status =
        PCMtoDSD(DSD_FILE_DSF, handle, dsfPath.c_str(), 2822400, nullptr, nullptr, nullptr, &format, 44100 * 4 * seconds, 0);
    CloseHandle(handle);
    return status == 0;
}
