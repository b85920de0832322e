// Fixture files written byte by byte from the container layouts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Bytes {
    std::vector<unsigned char> b;

    Bytes& id(const char* s)
    {
        b.insert(b.end(), s, s + 4);
        return *this;
    }
    Bytes& text(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& u8(unsigned v)
    {
        b.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Bytes& le(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Bytes& be(std::uint64_t v, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return *this;
    }
    Bytes& fill(std::size_t n, unsigned char v)
    {
        b.insert(b.end(), n, v);
        return *this;
    }
    Bytes& append(const std::vector<unsigned char>& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// "DSD " and "fmt " of a DSF file, then the "data" header.
inline Bytes DsfFixture(std::uint32_t channels, std::uint32_t rate, std::uint64_t samples, std::uint32_t blockSize,
                        std::uint64_t metadata = 0, std::uint64_t dataBytes = 0)
{
    Bytes f;
    f.id("DSD ").le(28, 8).le(92 + dataBytes, 8).le(metadata, 8);
    f.id("fmt ").le(52, 8).le(1, 4).le(0, 4).le(2, 4).le(channels, 4).le(rate, 4).le(1, 4).le(samples, 8);
    f.le(blockSize, 4).le(0, 4);
    f.id("data").le(12 + dataBytes, 8);
    return f;
}

// FRM8 with FVER, PROP (FS, CHNL, CMPR) and the sound chunk header (its id
// is the compression type).
inline Bytes DsdiffFixture(std::uint16_t channels, std::uint32_t rate, std::uint64_t soundBytes,
                           std::uint64_t propExtra = 0, const char* compression = "DSD ")
{
    Bytes f;
    f.id("FRM8").be(130 + 4 * channels + soundBytes, 8).id("DSD ");
    f.id("FVER").be(4, 8).be(0x01050000, 4);
    f.id("PROP").be(86 + 4 * channels + propExtra, 8).id("SND ");
    f.id("FS  ").be(4, 8).be(rate, 4);
    f.id("CHNL").be(2 + 4 * channels, 8).be(channels, 2);
    for (unsigned c = 0; c < channels; ++c)
        f.id(c == 0 ? "SLFT" : c == 1 ? "SRGT" : "    ");
    f.id("CMPR").be(20, 8).id(compression).u8(14).text("not compressed").u8(0);
    f.id("ABSS").be(8, 8).fill(8, 0);
    f.id(compression).be(soundBytes, 8);
    return f;
}

inline Bytes WsdFixture(unsigned channels, std::uint32_t rate, std::uint64_t soundBytes)
{
    Bytes f;
    const std::uint64_t size = soundBytes + 2048;
    f.id("1bit").le(0, 4).u8(0x10).fill(3, 0).be(size & 0xFFFFFFFFu, 4).be(size >> 32, 4).be(128, 4).be(2048, 4);
    f.le(0, 4).fill(4, 0).be(rate, 4).le(0, 4).u8(channels).fill(3, 0).u8(channels == 1 ? 64 : 68).fill(3, 0);
    f.fill(76, 0).fill(1920, ' ');
    return f;
}
