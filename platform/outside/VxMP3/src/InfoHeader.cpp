#include "InfoHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace vxmp3 {
namespace {

constexpr std::size_t kId3HeadBytes = 10;
// As far as the decoder looks for the first frame, and that frame's header.
constexpr std::size_t kSearchBytes = 4096 + 4 + 32 + 4;

// An ID3v2 tag's whole size, header and footer included; 0 without one.
std::uint64_t Id3v2Bytes(const unsigned char* h)
{
    if (std::memcmp(h, "ID3", 3) != 0 || h[3] == 0xFF || h[4] == 0xFF)
        return 0;
    std::uint64_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (h[i] & 0x80)
            return 0;
        size = size << 7 | h[i];
    }
    const bool footer = (h[5] & 0x10) != 0;
    return kId3HeadBytes + size + (footer ? kId3HeadBytes : 0);
}

bool IsLayer3Header(const unsigned char* b)
{
    const int version = (b[1] >> 3) & 3, layer = (b[1] >> 1) & 3;
    const int bitrate = b[2] >> 4, rate = (b[2] >> 2) & 3;
    return b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && version != 1 && layer == 1 && bitrate != 0 && bitrate != 15 &&
           rate != 3;
}

}  // namespace

bool FirstFrameIsInfoHeader(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char head[kId3HeadBytes] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(Id3v2Bytes(head)));
    std::vector<unsigned char> b(kSearchBytes);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<std::size_t>(in.gcount()));
    for (std::size_t at = 0; at + 4 <= b.size(); ++at) {
        if (!IsLayer3Header(&b[at]))
            continue;
        // The tag follows the side information, whose size depends on the
        // version (MPEG-1 or later) and on mono or not.
        const bool mpeg1 = ((b[at + 1] >> 3) & 3) == 3, mono = (b[at + 3] >> 6) == 3;
        const std::size_t tag = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
        if (tag + 4 > b.size())
            return false;
        return std::memcmp(&b[tag], "Info", 4) == 0;
    }
    return false;
}

}  // namespace vxmp3
