#include "media/SystemProfiles.h"

#include <array>

namespace mediaplatform {

namespace {

constexpr DWORD kVersion7 = 0x70000;
constexpr DWORD kVersion8 = 0x80000;

constexpr GUID Id(DWORD version, WORD index)
{
    return GUID{0x5A4D5000u | (version >> 16), index, 0x4D51, {0x8A, 0x3C, 0x51, 0x75, 0x61, 0x64, 0x69, 0x6F}};
}

template <DWORD V>
constexpr std::array<SystemProfile, 13> kProfiles = {{
    {Id(V, 0), "Voice (mono, 8 kHz, 32 kbps)", 0, 1, 8000, 32000},
    {Id(V, 1), "Low bit rate (mono, 22 kHz, 32 kbps)", 0, 1, 22050, 32000},
    {Id(V, 2), "Low bit rate (stereo, 22 kHz, 48 kbps)", 0, 2, 22050, 48000},
    {Id(V, 3), "FM radio (stereo, 32 kHz, 64 kbps)", 0, 2, 32000, 64000},
    {Id(V, 4), "Near CD quality (stereo, 44 kHz, 64 kbps)", 0, 2, 44100, 64000},
    {Id(V, 5), "Near CD quality (stereo, 44 kHz, 96 kbps)", 0, 2, 44100, 96000},
    {Id(V, 6), "CD quality (stereo, 44 kHz, 128 kbps)", 0, 2, 44100, 128000},
    {Id(V, 7), "CD quality (stereo, 44 kHz, 160 kbps)", 0, 2, 44100, 160000},
    {Id(V, 8), "CD quality (stereo, 44 kHz, 192 kbps)", 0, 2, 44100, 192000},
    {Id(V, 9), "Studio (stereo, 48 kHz, 128 kbps)", 0, 2, 48000, 128000},
    {Id(V, 10), "Studio (stereo, 48 kHz, 192 kbps)", 0, 2, 48000, 192000},
    {Id(V, 11), "Video with audio (stereo, 44 kHz, 64 kbps)", 1, 2, 44100, 64000},
    {Id(V, 12), "Video with audio (mono, 22 kHz, 32 kbps)", 1, 1, 22050, 32000},
}};

}  // namespace

const SystemProfile* SystemProfiles(DWORD version, std::size_t* count)
{
    const SystemProfile* list = version == kVersion7   ? kProfiles<kVersion7>.data()
                                : version == kVersion8 ? kProfiles<kVersion8>.data()
                                                       : nullptr;
    if (count)
        *count = list ? kProfiles<kVersion8>.size() : 0;
    return list;
}

int EncoderOfVersion(DWORD version)
{
    return version == kVersion7 ? 1 : version == kVersion8 ? 2 : 0;
}

}  // namespace mediaplatform
