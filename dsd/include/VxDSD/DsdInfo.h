// What a DSD file holds, and the conversions of DSD files to PCM: the part
// of the codec library that needs no tag record.
#pragma once

#include <cstdint>

#ifndef VXDSD_API
#define VXDSD_API __attribute__((visibility("default")))
#endif

enum DSDFILETYPE {
    DSD_FILE_NONE = 0,
    DSD_FILE_DSDIFF = 1,
    DSD_FILE_DSF = 2,
    DSD_FILE_WSD = 3,
};

struct DSD_INFO {
    std::int32_t fileType;
    std::int32_t channels;
    std::int32_t sampleRate;
    std::int32_t bitsPerSample;
    std::int64_t sampleCount;
    char compressionName[256];
    std::uint32_t blockSize;
};

// percent 0..100; returning 0 cancels the conversion.
using DsdProgressFunc = int (*)(int percent, void* user);

VXDSD_API int DSDInfo(const char* path, DSD_INFO* info);

// Writes interleaved little-endian PCM through the file handle (a winbase
// HANDLE in the low 32 bits), positioned where the PCM is to go.
// Half modulation (a DSD signal of mean +-0.5) decodes to full scale.
VXDSD_API int DSDtoPCM(const char* path, void* outputFile, DsdProgressFunc progress, void* user, int pcmRate,
                       int pcmBits, int unused);
// The same, and *clipped (when not null) gets the count of samples, over all
// channels, that lay beyond full scale and were clipped (a signal modulated
// above 50 %).
VXDSD_API int DSDtoPCMCountingClips(const char* path, void* outputFile, DsdProgressFunc progress, void* user,
                                    int pcmRate, int pcmBits, std::int64_t* clipped);
// dsd: channel 0's bytes then channel 1's, MSB first; pcm: interleaved stereo.
VXDSD_API void RTBufDSDtoPCM(const char* dsd, int dsdBytesPerChannel, int dsdRate, char* pcm, int pcmRate,
                             int pcmBits);
VXDSD_API int DSDtoPCMBuf(char*, char*, char**, int, int);
