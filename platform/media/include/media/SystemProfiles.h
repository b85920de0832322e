// The runtime's system profiles: the bit rates and formats that the WMA
// encoders offer, listed per profile version (0x70000 the first WMA
// encoder, 0x80000 the second). Some carry a video stream, which the writer
// leaves empty.
#pragma once

#include "win32/types.h"

#include <cstddef>

namespace mediaplatform {

struct SystemProfile {
    GUID id;
    const char* name;
    int hasVideo;
    int channels;
    DWORD rate;
    // Bits per second of the audio stream.
    DWORD bitRate;
};

// Null for a version other than 0x70000 and 0x80000.
const SystemProfile* SystemProfiles(DWORD version, std::size_t* count);
// The encoder of a version: 1 or 2; 0 for another version.
int EncoderOfVersion(DWORD version);

}  // namespace mediaplatform
