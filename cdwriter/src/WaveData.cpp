#include "WaveData.h"

#include <cstring>

namespace vxcdr {

namespace {
std::uint32_t LittleEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t LittleEndian16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool IsCdAudioFormat(std::FILE* file, std::uint32_t size) {
    unsigned char fmt[16];
    if (size < 16 || std::fread(fmt, 1, 16, file) != 16)
        return false;
    const std::uint16_t tag = LittleEndian16(fmt);
    return (tag == 1 || tag == 0xFFFE) && LittleEndian16(fmt + 2) == 2 && LittleEndian32(fmt + 4) == 44100 &&
           LittleEndian16(fmt + 14) == 16;
}
} // namespace

bool FindWaveData(std::FILE* file, WaveDataChunk& chunk) {
    unsigned char header[12];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(header, 1, 12, file) != 12)
        return false;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    std::uint64_t position = 12;
    unsigned char chunkHeader[8];
    while (std::fread(chunkHeader, 1, 8, file) == 8) {
        position += 8;
        const std::uint32_t size = LittleEndian32(chunkHeader + 4);
        if (std::memcmp(chunkHeader, "data", 4) == 0) {
            chunk.offset = position;
            chunk.size = size;
            return true;
        }
        if (std::memcmp(chunkHeader, "fmt ", 4) == 0)
            chunk.cdAudio = IsCdAudioFormat(file, size);
        position += size + (size & 1);
        if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0)
            return false;
    }
    return false;
}

} // namespace vxcdr
