// Sample-by-sample reading and writing of the audio file classes, their
// header writers and the copy between two of them.
#include "document/AudioFiles.h"

#include "VxWaveCore/FreeSpaceGuard.h"
#include "document/G711.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int kCopySamples = 13824;
constexpr int kAiffHeaderBytes = 54;

void PutBig(unsigned char* p, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * (bytes - 1 - i)));
}

int AiffBits(int formatCode)
{
    switch (formatCode) {
    case AUDIOFMT_LINEAR8: return 8;
    case AUDIOFMT_LINEAR16: return 16;
    case AUDIOFMT_LINEAR24: return 24;
    case AUDIOFMT_LINEAR32: return 32;
    default: return 0;
    }
}

// A left-justified sample as the 14-bit value the mu-law encoder takes,
// rounded to nearest and held to the 14-bit range.
int ToLinear14(std::int32_t value)
{
    return static_cast<int>(std::min<std::int64_t>((static_cast<std::int64_t>(value) + (1 << 17)) >> 18, 8191));
}

} // namespace

int CCacheFile::Write(const void* data, int bytes)
{
    if (!m_pFile || bytes <= 0 || !HDRestCheckHasRoom())
        return 0;
    return static_cast<int>(std::fwrite(data, 1, static_cast<std::size_t>(bytes), m_pFile));
}

int CAudioFile::ReadSamples(std::int32_t* buffer, int count)
{
    if (!m_pFile || m_nSampleSize < 0 || m_nSampleSize > 3)
        return 0;
    const int width = m_nSampleSize + 1;
    const bool bigEndian = width > 1 && m_bBigEndian == 1;
    unsigned char bytes[4];
    int read = 0;
    for (; read < count; ++read) {
        if (std::fread(bytes, 1, static_cast<std::size_t>(width), m_pFile) != static_cast<std::size_t>(width))
            break;
        std::uint32_t value = 0;
        for (int b = 0; b < width; ++b)
            value |= static_cast<std::uint32_t>(bytes[bigEndian ? width - 1 - b : b]) << (8 * (4 - width + b));
        if (m_nEncoding == AUDIOENC_MULAW)
            value = static_cast<std::uint32_t>(MulawExpand(bytes[0])) << 16;
        else if (m_nEncoding == AUDIOENC_UNSIGNED)
            value ^= 0x80000000u;
        buffer[read] = static_cast<std::int32_t>(value);
    }
    return read;
}

int CAudioFile::WriteSamples(const std::int32_t* buffer, int count)
{
    if (!m_pFile || count <= 0 || m_nSampleSize < 0 || m_nSampleSize > 3 ||
        (m_nEncoding == AUDIOENC_MULAW && m_nSampleSize != 0))
        return 0;
    const int width = m_nSampleSize + 1;
    const bool bigEndian = width > 1 && m_bBigEndian == 1;
    std::vector<unsigned char> out(static_cast<std::size_t>(count) * static_cast<std::size_t>(width));
    unsigned char* p = out.data();
    for (int i = 0; i < count; ++i, p += width) {
        auto value = static_cast<std::uint32_t>(buffer[i]);
        if (m_nEncoding == AUDIOENC_MULAW) {
            p[0] = MulawCompress(ToLinear14(buffer[i]));
            continue;
        }
        if (m_nEncoding == AUDIOENC_UNSIGNED)
            value ^= 0x80000000u;
        for (int b = 0; b < width; ++b)
            p[bigEndian ? width - 1 - b : b] = static_cast<unsigned char>(value >> (8 * (4 - width + b)));
    }
    return Write(out.data(), static_cast<int>(out.size())) == static_cast<int>(out.size()) ? count : 0;
}

int CAudioFile::CopyTo(CAudioFile& target, AudioFileProgress progress, void* context)
{
    if (SeekToData() < 0 || m_nSampleSize < 0 || m_nSampleSize > 3)
        return 0;
    const long long total = m_nDataSize / (m_nSampleSize + 1);
    std::vector<std::int32_t> block(kCopySamples);
    long long done = 0;
    int written = 0;
    while (done < total) {
        const int want = static_cast<int>(std::min<long long>(kCopySamples, total - done));
        const int got = ReadSamples(block.data(), want);
        if (got <= 0)
            break;
        written = target.WriteSamples(block.data(), got);
        if (written <= 0)
            return 0;
        done += got;
        if (progress && !progress(static_cast<int>(done * 100 / total), context))
            return 0;
    }
    if (progress)
        progress(100, context);
    return target.FinishHeader() ? written : 0;
}

int CAiffFile::WriteHeader()
{
    const int bits = AiffBits(m_nFormat);
    if (!bits || m_nChannels <= 0 || m_nChannels > 0xFFFF)
        return 0;
    unsigned char h[kAiffHeaderBytes] = {};
    std::memcpy(h, "FORM", 4);
    std::memcpy(h + 8, "AIFFCOMM", 8);
    PutBig(h + 16, 18, 4);
    PutBig(h + 20, static_cast<std::uint32_t>(m_nChannels), 2);
    PutBig(h + 22, static_cast<std::uint32_t>(m_nDataSize / (bits / 8 * m_nChannels)), 4);
    PutBig(h + 26, static_cast<std::uint32_t>(bits), 2);
    WriteExtended80(m_dRate != 0 ? m_dRate : m_nRate, h + 28);
    std::memcpy(h + 38, "SSND", 4);
    PutBig(h + 42, static_cast<std::uint32_t>(m_nDataSize) + 8, 4);
    return Write(h, sizeof(h)) == static_cast<int>(sizeof(h)) ? 1 : 0;
}

int CAiffFile::FinishHeader()
{
    const int bits = AiffBits(m_nFormat);
    if (!m_pFile || !bits || m_nChannels <= 0 || std::fflush(m_pFile) != 0 || std::fseek(m_pFile, 0, SEEK_END) != 0)
        return 0;
    long length = std::ftell(m_pFile);
    if (length < kAiffHeaderBytes || length - 8 > UINT32_MAX)
        return 0;
    const auto data = static_cast<std::uint32_t>(length - kAiffHeaderBytes);
    // A chunk of odd size is followed by a pad byte that the form counts.
    if ((data & 1) != 0) {
        const unsigned char pad = 0;
        if (Write(&pad, 1) != 1)
            return 0;
        ++length;
    }
    unsigned char v[4];
    const auto patch = [&](long at, std::uint32_t value) {
        PutBig(v, value, 4);
        return std::fseek(m_pFile, at, SEEK_SET) == 0 && Write(v, 4) == 4;
    };
    const bool ok = patch(4, static_cast<std::uint32_t>(length - 8)) &&
                    patch(22, data / static_cast<std::uint32_t>(bits / 8 * m_nChannels)) && patch(42, data + 8) &&
                    std::fseek(m_pFile, 0, SEEK_END) == 0 && std::fflush(m_pFile) == 0;
    return ok ? 1 : 0;
}

int CAuFile::WriteHeader()
{
    if (m_nFormat < AUDIOFMT_MULAW8 || m_nFormat > AUDIOFMT_LINEAR32 || m_nChannels <= 0 || m_nRate <= 0)
        return 0;
    const int offset = std::max(m_nDataOffset, 24);
    std::vector<unsigned char> h(static_cast<std::size_t>(offset), 0);
    std::memcpy(h.data(), ".snd", 4);
    PutBig(&h[4], static_cast<std::uint32_t>(offset), 4);
    PutBig(&h[8], 0xFFFFFFFFu, 4);
    PutBig(&h[12], static_cast<std::uint32_t>(m_nFormat), 4);
    PutBig(&h[16], static_cast<std::uint32_t>(m_nRate), 4);
    PutBig(&h[20], static_cast<std::uint32_t>(m_nChannels), 4);
    return Write(h.data(), offset) == offset ? 1 : 0;
}
