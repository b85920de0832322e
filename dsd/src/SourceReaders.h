// The source readers that feed the conversion engines, and the progress poll
// that the calling thread runs while they work.
#pragma once

#include "InputFile.h"
#include "VxDSD/VxDSD.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace vxdsd {

struct SourceReader {
    std::uint64_t length = 0; // bytes the reader may deliver
    std::atomic<std::uint64_t> done{0};
    DsdProgressFunc progress = nullptr;
    void* user = nullptr;
    int lastPercent = -1;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};
};

// Plain file bytes (DSDIFF and WSD bodies, PCM).
struct FileReader : SourceReader {
    InputFile* file = nullptr;
    HANDLE handle = nullptr; // used when file is null
};

// DSF block groups turned into channel-interleaved bytes.
struct DsfBlockReader : SourceReader {
    InputFile* file = nullptr;
    int channels = 0;
    std::uint32_t blockSize = 0;
    std::vector<unsigned char> staging;
    std::uint32_t index = 0;
};

int ReadFileBytes(void* buffer, int capacity, void* reader);
int ReadDsfBlocks(void* buffer, int capacity, void* reader);

// Reports a changed percentage; false once the conversion is cancelled or the
// source has ended.
bool ConversionProgressPoll(void* reader);

} // namespace vxdsd
