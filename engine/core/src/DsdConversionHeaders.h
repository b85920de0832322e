// Headers of the DSD containers the file conversions write.
#pragma once

#include <cstdint>
#include <vector>

namespace dsdheaders {

struct Shape {
    std::uint32_t channels;
    std::uint32_t sampleRate;
    std::uint32_t bitsPerSample;
    std::uint64_t sampleCount;
    std::uint32_t blockSize;
};

// Ends with the "data" header; its offset is the size less 12.
std::vector<unsigned char> Dsf(const Shape& shape, std::uint64_t dataChunkSize);
std::vector<unsigned char> Diff(const Shape& shape, std::uint64_t soundBytes);
std::vector<unsigned char> Wsd(const Shape& shape, std::uint64_t soundBytes);

}  // namespace dsdheaders
