// One front-to-back walk of an MP4-family box tree that keeps what the probes
// need: the sound track's format, length and bit rates, and the largest
// samples-per-second value of any time-to-sample table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct Mp4InfoReader {
    std::uint32_t handlerType = 0;
    int chapterRefCount = 0;
    std::uint32_t soundTimescale = 0;
    std::uint32_t soundDuration = 0;
    bool soundSizesKept = false;
    std::uint64_t soundSampleBytes = 0;  // sum of the kept sample sizes
    std::uint32_t maxBitrate = 0;
    std::uint32_t avgBitrate = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleFormat = 0;
    double maxSampleRate = 0.0;
};

// False only when the file cannot be opened.
bool ReadMp4Info(const char* path, Mp4InfoReader& info);
// Walks an in-memory file; for tests and the fuzz target.
void ReadMp4InfoFromMemory(const unsigned char* data, std::size_t size, Mp4InfoReader& info);

std::uint32_t StszBitrate(const Mp4InfoReader& info);
std::uint32_t ProbeBitrate(const Mp4InfoReader& info);
