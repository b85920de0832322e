// The headers that the PCM to DSD conversion writes before the sample data.
#pragma once

#include <cstdint>
#include <vector>

namespace vxdsd {

constexpr std::uint32_t DsfBlockSize = 4096;
constexpr std::size_t DsfHeaderSize = 92;
constexpr std::size_t DsfTotalSizeOffset = 12;
constexpr std::size_t DsfMetadataOffset = 20;
constexpr std::size_t WsdHeaderSize = 2048;

// Data bytes of a DSF body: whole groups of one 4096-byte block per channel.
std::uint64_t DsfDataBytes(int channels, std::uint64_t samples);

std::vector<unsigned char> DsfHeader(int channels, int rate, std::uint64_t samples, std::uint64_t fileSize,
                                     std::uint64_t metadataPointer);
std::vector<unsigned char> DsdiffHeader(int channels, int rate, std::uint64_t soundBytes);
std::vector<unsigned char> WsdHeader(int channels, int rate, std::uint64_t soundBytes, std::uint64_t seconds);

// Byte images with their eight bits in the opposite order.
const unsigned char* BitReverseTable();

} // namespace vxdsd
