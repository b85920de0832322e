// Reading the headers of DSF, DSDIFF and WSD files up to their sound data.
#pragma once

#include "InputFile.h"

#include <cstdint>
#include <string>

namespace vxdsd {

constexpr int MaxChannels = 8;
// Larger DSF blocks are not plausible and would only make the staging buffer huge.
constexpr std::uint32_t MaxDsfBlockSize = 1u << 20;

struct DsdStream {
    int fileType = 0; // DSDFILETYPE
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::int64_t sampleCount = 0;
    std::uint32_t blockSize = 4096;
    std::string compressionName;
    bool compressed = false; // DSDIFF compression type other than "DSD "
    std::uint64_t metadataPointer = 0;
    bool hasData = false;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataBytes = 0; // bytes of sample data, all channels
};

enum class ParseResult { Ok, NotDsd, Invalid };

// Reads the file's kind and format. With Ok and hasData the file is left at
// the first byte of the sample data. Invalid: a header whose channel count,
// rate, bits or block size cannot be used, or a chunk size that cannot be walked.
ParseResult ParseDsdStream(InputFile& file, DsdStream& stream);

} // namespace vxdsd
