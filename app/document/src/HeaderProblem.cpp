#include "document/HeaderProblem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

std::uint32_t Be32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t Le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

unsigned Le16(const unsigned char* p)
{
    return static_cast<unsigned>(p[0] | p[1] << 8);
}

// The 80-bit extended rate of an AIFF "COMM" chunk.
double Extended80(const unsigned char* p)
{
    const int exponent = ((p[0] & 0x7F) << 8 | p[1]) - 16383;
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = mantissa << 8 | p[2 + i];
    const double value = std::ldexp(static_cast<double>(mantissa), exponent - 63);
    return (p[0] & 0x80) ? -value : value;
}

class File {
public:
    explicit File(const char* path) : file_(std::fopen(path, "rb"))
    {
        if (file_ && std::fseek(file_, 0, SEEK_END) == 0)
            size_ = std::ftell(file_);
    }
    ~File()
    {
        if (file_)
            std::fclose(file_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open() const { return file_ && size_ >= 0; }
    std::int64_t Size() const { return size_; }
    bool Read(std::int64_t at, void* into, std::size_t count) const
    {
        return at >= 0 && at + static_cast<std::int64_t>(count) <= size_ && std::fseek(file_, at, SEEK_SET) == 0 &&
               std::fread(into, 1, count, file_) == count;
    }

private:
    std::FILE* file_;
    std::int64_t size_ = -1;
};

HeaderProblemFound Found(HeaderProblem problem, std::int64_t value = 0)
{
    return HeaderProblemFound{problem, value};
}

HeaderProblemFound SndProblem(const File& file)
{
    unsigned char h[24];
    if (!file.Read(0, h, sizeof h))
        return Found(HeaderProblem::EndsInHeader);
    const std::uint32_t offset = Be32(h + 4), size = Be32(h + 8), encoding = Be32(h + 12);
    if (offset < sizeof h || offset > file.Size())
        return Found(HeaderProblem::DataOffset);
    if (encoding < 1 || encoding > 4)
        return Found(HeaderProblem::Encoding, encoding);
    if (Be32(h + 20) == 0)
        return Found(HeaderProblem::NoChannels);
    if (Be32(h + 16) == 0)
        return Found(HeaderProblem::Rate);
    if (size != 0xFFFFFFFFu && size > file.Size() - offset)
        return Found(HeaderProblem::DataCut);
    return Found(HeaderProblem::None);
}

HeaderProblemFound AiffProblem(const File& file)
{
    bool comm = false, ssnd = false;
    std::int64_t dataEnd = 0;
    for (std::int64_t pos = 12; !(comm && ssnd);) {
        unsigned char h[8];
        if (pos >= file.Size())
            break;
        if (!file.Read(pos, h, sizeof h))
            return Found(HeaderProblem::EndsInHeader);
        const std::uint32_t size = Be32(h + 4);
        const std::int64_t data = pos + 8;
        if (std::memcmp(h, "COMM", 4) == 0 && size == 18) {
            unsigned char c[18];
            if (!file.Read(data, c, sizeof c))
                return Found(HeaderProblem::EndsInHeader);
            const unsigned channels = static_cast<unsigned>(c[0] << 8 | c[1]);
            const unsigned bits = static_cast<unsigned>(c[6] << 8 | c[7]);
            const double rate = Extended80(c + 8);
            if (channels == 0)
                return Found(HeaderProblem::NoChannels);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return Found(HeaderProblem::SampleSize, bits);
            if (!std::isfinite(rate) || rate < 1 || rate >= 4294967296.0)
                return Found(HeaderProblem::Rate);
            comm = true;
        } else if (std::memcmp(h, "SSND", 4) == 0) {
            unsigned char fields[8];
            if (!file.Read(data, fields, sizeof fields))
                return Found(HeaderProblem::EndsInHeader);
            if (size < 8 || Be32(fields) > size - 8)
                return Found(HeaderProblem::DataOffset);
            dataEnd = data + size;
            ssnd = true;
        }
        pos = data + size + (size & 1u);
    }
    if (!comm)
        return Found(HeaderProblem::NoFormat);
    if (!ssnd)
        return Found(HeaderProblem::NoData);
    if (dataEnd > file.Size())
        return Found(HeaderProblem::DataCut);
    return Found(HeaderProblem::None);
}

// The format record's codec data, for the ADPCM tags whose decoders need it.
HeaderProblemFound WaveProblem(const File& file)
{
    for (std::int64_t pos = 12; pos < file.Size();) {
        unsigned char h[8];
        if (!file.Read(pos, h, sizeof h))
            return Found(HeaderProblem::EndsInHeader);
        const std::uint32_t size = Le32(h + 4);
        if (std::memcmp(h, "fmt ", 4) != 0) {
            pos += 8 + static_cast<std::int64_t>(size) + (size & 1u);
            continue;
        }
        std::vector<unsigned char> f(std::min<std::uint32_t>(size, 1024));
        if (size < 16 || !file.Read(pos + 8, f.data(), f.size()))
            return Found(HeaderProblem::EndsInHeader);
        const unsigned tag = Le16(f.data()), channels = Le16(f.data() + 2), align = Le16(f.data() + 12);
        if (channels == 0)
            return Found(HeaderProblem::NoChannels);
        const unsigned extra = f.size() >= 18 ? Le16(f.data() + 16) : 0;
        if (tag == 2) {
            const unsigned coefficients = f.size() >= 22 ? Le16(f.data() + 20) : 0;
            if (extra < 4 || coefficients == 0 || extra < 4 + 4 * coefficients || f.size() < 18 + extra ||
                align <= 7 * channels)
                return Found(HeaderProblem::CodecData);
        } else if (tag == 17) {
            if (align <= 4 * channels || align % (4 * channels) != 0)
                return Found(HeaderProblem::CodecData);
        }
        return Found(HeaderProblem::None);
    }
    return Found(HeaderProblem::NoFormat);
}

} // namespace

HeaderProblemFound FindHeaderProblem(const char* path)
{
    // Only a regular file: a pipe or a device would block the read.
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(path, error))
        return Found(HeaderProblem::None);
    const File file(path);
    unsigned char head[12];
    if (!file.Open() || !file.Read(0, head, 4))
        return Found(HeaderProblem::None);
    if (std::memcmp(head, ".snd", 4) == 0)
        return SndProblem(file);
    if (!file.Read(0, head, sizeof head))
        return Found(HeaderProblem::EndsInHeader);
    if (std::memcmp(head, "FORM", 4) == 0 && std::memcmp(head + 8, "AIFF", 4) == 0)
        return AiffProblem(file);
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return WaveProblem(file);
    return Found(HeaderProblem::None);
}
