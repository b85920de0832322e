#include "DsdConversionHeaders.h"

#include <cstring>

namespace dsdheaders {
namespace {

void Le(std::vector<unsigned char>& out, std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Be(std::vector<unsigned char>& out, std::uint64_t v, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Id(std::vector<unsigned char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

unsigned char Bcd(std::uint64_t value) { return static_cast<unsigned char>(value + (value / 10) * 6); }

}  // namespace

std::vector<unsigned char> Dsf(const Shape& s, std::uint64_t dataChunkSize)
{
    std::vector<unsigned char> out;
    Id(out, "DSD ");
    Le(out, 28, 8);
    Le(out, 0, 8);
    Le(out, 0, 8);
    Id(out, "fmt ");
    Le(out, 52, 8);
    for (std::uint64_t v : {std::uint64_t{1}, std::uint64_t{0}, std::uint64_t{2}, std::uint64_t{s.channels},
                            std::uint64_t{s.sampleRate}, std::uint64_t{s.bitsPerSample}})
        Le(out, v, 4);
    Le(out, s.sampleCount, 8);
    Le(out, s.blockSize, 4);
    Le(out, 0, 4);
    Id(out, "data");
    Le(out, dataChunkSize, 8);
    return out;
}

std::vector<unsigned char> Diff(const Shape& s, std::uint64_t n)
{
    const std::uint64_t ch = s.channels;
    std::vector<unsigned char> out;
    Id(out, "FRM8");
    Be(out, 130 + 4 * ch + n, 8);
    Id(out, "DSD ");
    Id(out, "FVER");
    Be(out, 4, 8);
    Be(out, 0x01050000, 4);
    Id(out, "PROP");
    Be(out, 86 + 4 * ch, 8);
    Id(out, "SND ");
    Id(out, "FS  ");
    Be(out, 4, 8);
    Be(out, s.sampleRate, 4);
    Id(out, "CHNL");
    Be(out, 2 + 4 * ch, 8);
    Be(out, ch, 2);
    for (std::uint64_t c = 0; c < ch; ++c)
        Id(out, c == 0 ? "SLFT" : c == 1 ? "SRGT" : "    ");
    Id(out, "CMPR");
    Be(out, 20, 8);
    Id(out, "DSD ");
    out.push_back(14);
    const char name[] = "not compressed";
    out.insert(out.end(), name, name + 15);
    Id(out, "ABSS");
    Be(out, 8, 8);
    Be(out, 0, 8);
    Id(out, "DSD ");
    Be(out, n, 8);
    return out;
}

std::vector<unsigned char> Wsd(const Shape& s, std::uint64_t n)
{
    std::vector<unsigned char> out(2048, 0);
    std::memcpy(out.data(), "1bit", 4);
    out[8] = 0x10;
    const auto put = [&](std::size_t at, std::uint64_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * (3 - i)));
    };
    const std::uint64_t size = n + 2048;
    put(12, size & 0xFFFFFFFFu);
    put(16, size >> 32);
    put(20, 128);
    put(24, 2048);
    const std::uint64_t seconds = s.sampleRate != 0 ? (s.sampleCount + s.sampleRate - 1) / s.sampleRate : 0;
    out[32] = Bcd(seconds / 3600 % 100);
    out[33] = Bcd(seconds / 60 % 60);
    out[34] = Bcd(seconds % 60);
    put(36, s.sampleRate);
    out[44] = static_cast<unsigned char>(s.channels);
    out[48] = s.channels == 1 ? 64 : 68;
    std::memset(out.data() + 128, ' ', 1920);
    return out;
}

}  // namespace dsdheaders
