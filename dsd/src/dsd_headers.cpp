#include "DsdHeaders.h"

#include "ByteOrder.h"

#include <cstring>

namespace vxdsd {

std::uint64_t DsfDataBytes(int channels, std::uint64_t samples)
{
    const std::uint64_t groupSamples = 8 * DsfBlockSize;
    return static_cast<std::uint64_t>(channels) * DsfBlockSize * ((samples + groupSamples - 1) / groupSamples);
}

std::vector<unsigned char> DsfHeader(int channels, int rate, std::uint64_t samples, std::uint64_t fileSize,
                                     std::uint64_t metadataPointer)
{
    std::vector<unsigned char> h(DsfHeaderSize, 0);
    unsigned char* p = h.data();
    PutId(p, "DSD ");
    PutLE64(p + 4, 28);
    PutLE64(p + 12, fileSize);
    PutLE64(p + 20, metadataPointer);
    PutId(p + 28, "fmt ");
    PutLE64(p + 32, 52);
    PutLE32(p + 40, 1);
    PutLE32(p + 44, 0);
    PutLE32(p + 48, 2);
    PutLE32(p + 52, static_cast<std::uint32_t>(channels));
    PutLE32(p + 56, static_cast<std::uint32_t>(rate));
    PutLE32(p + 60, 1);
    PutLE64(p + 64, samples);
    PutLE32(p + 72, DsfBlockSize);
    PutId(p + 80, "data");
    PutLE64(p + 84, 12 + DsfDataBytes(channels, samples));
    return h;
}

std::vector<unsigned char> DsdiffHeader(int channels, int rate, std::uint64_t soundBytes)
{
    const std::uint32_t ch = static_cast<std::uint32_t>(channels);
    std::vector<unsigned char> h(142 + 4 * ch, 0);
    unsigned char* p = h.data();
    p = PutId(p, "FRM8");
    p = PutBE64(p, 130 + 4 * ch + soundBytes);
    p = PutId(p, "DSD ");
    p = PutId(p, "FVER");
    p = PutBE64(p, 4);
    p = PutBE32(p, 0x01050000);
    p = PutId(p, "PROP");
    p = PutBE64(p, 86 + 4 * ch);
    p = PutId(p, "SND ");
    p = PutId(p, "FS  ");
    p = PutBE64(p, 4);
    p = PutBE32(p, static_cast<std::uint32_t>(rate));
    p = PutId(p, "CHNL");
    p = PutBE64(p, 2 + 4 * ch);
    p = PutBE16(p, static_cast<std::uint16_t>(ch));
    for (std::uint32_t c = 0; c < ch; ++c)
        p = PutId(p, c == 0 ? "SLFT" : c == 1 ? "SRGT" : "    ");
    p = PutId(p, "CMPR");
    p = PutBE64(p, 20);
    p = PutId(p, "DSD ");
    *p++ = 14;
    std::memcpy(p, "not compressed", 14);
    p += 15;
    p = PutId(p, "ABSS");
    p = PutBE64(p, 8);
    p += 8;
    p = PutId(p, "DSD ");
    PutBE64(p, soundBytes);
    return h;
}

std::vector<unsigned char> WsdHeader(int channels, int rate, std::uint64_t soundBytes, std::uint64_t seconds)
{
    std::vector<unsigned char> h(WsdHeaderSize, 0);
    unsigned char* p = h.data();
    const std::uint64_t fileSize = soundBytes + WsdHeaderSize;
    PutId(p, "1bit");
    p[8] = 0x10;
    PutBE32(p + 12, static_cast<std::uint32_t>(fileSize));
    PutBE32(p + 16, static_cast<std::uint32_t>(fileSize >> 32));
    PutBE32(p + 20, 128);
    PutBE32(p + 24, WsdHeaderSize);
    auto bcd = [](std::uint64_t v) { return static_cast<unsigned char>(v % 100 + (v % 100 / 10) * 6); };
    p[32] = bcd(seconds / 3600);
    p[33] = bcd(seconds / 60 % 60);
    p[34] = bcd(seconds % 60);
    PutBE32(p + 36, static_cast<std::uint32_t>(rate));
    p[44] = static_cast<unsigned char>(channels);
    p[48] = channels == 1 ? 64 : 68;
    std::memset(p + 128, ' ', WsdHeaderSize - 128);
    return h;
}

const unsigned char* BitReverseTable()
{
    static const auto table = [] {
        std::vector<unsigned char> t(256);
        for (int v = 0; v < 256; ++v) {
            int r = 0;
            for (int b = 0; b < 8; ++b)
                r |= ((v >> b) & 1) << (7 - b);
            t[static_cast<std::size_t>(v)] = static_cast<unsigned char>(r);
        }
        return t;
    }();
    return table.data();
}

} // namespace vxdsd
