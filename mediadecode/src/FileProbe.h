// What a file holds, as the probes report it: ADTS by its first two bytes,
// anything else read as an MP4-family file.
#pragma once

#include <cstdint>

struct FileProbe {
    bool adts = false;
    int codec = -1;  // 0 AAC
    int channels = 0;
    int sampleRate = 0;
    double seconds = 0.0;
    int kbps = 0;        // ADTS: scanned bit rate
    std::uint32_t bitrate = 0;  // MP4: bit/s
};

// False when the file cannot be opened.
bool ProbeFile(const char* path, FileProbe& probe);
// True when the first two bytes pass the ADTS sync test; false also when the
// file cannot be read, which opened reports.
bool StartsWithAdts(const char* path, bool* opened);
