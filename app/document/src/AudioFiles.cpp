#include "document/AudioFiles.h"

#include "VxWaveCore/FreeSpaceGuard.h"
#include "win32/mmreg.h"
#include "win32/mmsystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr int kBlockBytes = 13824; // whole samples of 1, 2, 3 and 4 bytes

std::uint32_t BigU32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

std::uint16_t BigU16(const unsigned char* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

bool ReadExact(std::FILE* file, void* buffer, std::size_t size)
{
    return std::fread(buffer, 1, size, file) == size;
}

// The RIFF WAVE framing shared by both writers: form, "fmt " and an open
// "data" chunk.
class WaveTarget {
public:
    bool Create(LPCSTR path, const WAVEFORMATEX& format)
    {
        mmio_ = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_CREATE | MMIO_WRITE | MMIO_EXCLUSIVE | MMIO_ALLOCBUF);
        if (!mmio_)
            return false;
        riff_.fccType = mmioFOURCC('W', 'A', 'V', 'E');
        MMCKINFO fmt{};
        fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
        data_.ckid = mmioFOURCC('d', 'a', 't', 'a');
        return mmioCreateChunk(mmio_, &riff_, MMIO_CREATERIFF) == 0 && mmioCreateChunk(mmio_, &fmt, 0) == 0 &&
               HDRestCheckMmioWrite(mmio_, reinterpret_cast<const char*>(&format), 18) == 18 &&
               mmioAscend(mmio_, &fmt, 0) == 0 && mmioCreateChunk(mmio_, &data_, 0) == 0;
    }
    bool Write(const void* data, int size)
    {
        return HDRestCheckMmioWrite(mmio_, static_cast<const char*>(data), size) == size;
    }
    bool Finish() { return mmioAscend(mmio_, &data_, 0) == 0 && mmioAscend(mmio_, &riff_, 0) == 0; }
    ~WaveTarget()
    {
        if (mmio_)
            mmioClose(mmio_, 0);
    }

private:
    HMMIO mmio_ = nullptr;
    MMCKINFO riff_{};
    MMCKINFO data_{};
};

WAVEFORMATEX PcmFormat(WORD tag, int channels, int rate, int bits)
{
    WAVEFORMATEX f{};
    f.wFormatTag = tag;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = static_cast<WORD>(bits);
    f.nBlockAlign = static_cast<WORD>(bits * channels / 8);
    f.nAvgBytesPerSec = static_cast<DWORD>(rate) * f.nBlockAlign;
    f.cbSize = 0;
    return f;
}

} // namespace

CCacheFile::~CCacheFile()
{
    CCacheFile::Close();
}

int CCacheFile::Open(LPCSTR path, const char* mode)
{
    Close();
    m_pFile = std::fopen(path, mode);
    return m_pFile ? 1 : 0;
}

void CCacheFile::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

void CCacheFile::SwapSamples(int bits, void* buffer, int count)
{
    auto* p = static_cast<unsigned char*>(buffer);
    switch (bits) {
    case 8:
        for (int i = 0; i < count; ++i)
            p[i] = static_cast<unsigned char>(p[i] - 128);
        break;
    case 16:
        for (int i = 0; i < count; ++i, p += 2)
            std::swap(p[0], p[1]);
        break;
    case 24:
        for (int i = 0; i < count; ++i, p += 3)
            std::swap(p[0], p[2]);
        break;
    case 32:
        for (int i = 0; i < count; ++i, p += 4)
            std::reverse(p, p + 4);
        break;
    default: break;
    }
}

int CAudioFile::ReadHeader()
{
    m_nDataOffset = 0;
    return 1;
}

long CAudioFile::SeekToData()
{
    if (!m_pFile || std::fseek(m_pFile, m_nDataOffset, SEEK_SET) != 0)
        return -1;
    return std::ftell(m_pFile);
}

void CAudioFile::SetFormat(int dataSize, int formatCode, int rate, int channels, int dataOffset, int bigEndian)
{
    m_nDataSize = dataSize;
    m_nFormat = formatCode;
    m_nRate = rate;
    m_nChannels = channels;
    m_nDataOffset = dataOffset;
    m_bBigEndian = bigEndian;
    switch (formatCode) {
    case AUDIOFMT_MULAW8: m_nEncoding = AUDIOENC_MULAW, m_nSampleSize = 0; break;
    case AUDIOFMT_LINEAR8: m_nEncoding = AUDIOENC_SIGNED, m_nSampleSize = 0; break;
    case AUDIOFMT_LINEAR16: m_nEncoding = AUDIOENC_SIGNED, m_nSampleSize = 1; break;
    case AUDIOFMT_LINEAR24: m_nEncoding = AUDIOENC_SIGNED, m_nSampleSize = 2; break;
    case AUDIOFMT_LINEAR32: m_nEncoding = AUDIOENC_SIGNED, m_nSampleSize = 3; break;
    default: break;
    }
}

int CAudioFile::GetFrameCount() const
{
    const int bytes = m_nFormat == AUDIOFMT_LINEAR16   ? 2
                      : m_nFormat == AUDIOFMT_LINEAR24 ? 3
                      : m_nFormat == AUDIOFMT_LINEAR32 ? 4
                                                       : 1;
    return m_nChannels > 0 ? m_nDataSize / (m_nChannels * bytes) : 0;
}

int CAudioFile::WriteWaveFile(LPCSTR target, AudioFileProgress progress, void* context)
{
    if (SeekToData() < 0 || m_nFormat < AUDIOFMT_MULAW8 || m_nFormat > AUDIOFMT_LINEAR32 || m_nChannels <= 0)
        return 0;
    const bool mulaw = m_nFormat == AUDIOFMT_MULAW8;
    const int bits = mulaw ? 8 : 8 * (m_nFormat - 1);
    WaveTarget wave;
    if (!wave.Create(target, PcmFormat(mulaw ? WAVE_FORMAT_MULAW : WAVE_FORMAT_PCM, m_nChannels, m_nRate, bits)))
        return 0;
    std::vector<unsigned char> block(kBlockBytes);
    const int bytesPerSample = bits / 8;
    int done = 0;
    while (done < m_nDataSize) {
        const int want = std::min(kBlockBytes, m_nDataSize - done);
        const int got = static_cast<int>(std::fread(block.data(), 1, static_cast<std::size_t>(want), m_pFile));
        if (got <= 0)
            break;
        // mu-law bytes mean the same in both containers: copied unchanged.
        if (bits == 8 && !mulaw)
            SwapSamples(8, block.data(), got);
        else if (bits > 8 && m_bBigEndian == 1)
            SwapSamples(bits, block.data(), got / bytesPerSample);
        if (!wave.Write(block.data(), got))
            return 0;
        done += got;
        if (progress && !progress(static_cast<int>(static_cast<long long>(done) * 100 / m_nDataSize), context))
            return 0;
    }
    if (progress)
        progress(100, context);
    return wave.Finish() ? 1 : 0;
}

int CAudioFile::ReadFloatWaveHeader(LPCSTR path)
{
    HMMIO mmio = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (!mmio)
        return 0;
    MMCKINFO riff{};
    MMCKINFO chunk{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    bool ok = mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF) == 0;
    chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ok = ok && mmioDescend(mmio, &chunk, &riff, MMIO_FINDCHUNK) == 0 && chunk.cksize >= 16 && chunk.cksize < 65536;
    std::vector<char> fmt(ok ? chunk.cksize : 0);
    ok = ok && mmioRead(mmio, fmt.data(), static_cast<LONG>(fmt.size())) == static_cast<LONG>(fmt.size());
    WAVEFORMATEX format{};
    if (ok)
        std::memcpy(&format, fmt.data(), std::min(fmt.size(), sizeof(format)));
    // IEEE floats of 32 or 64 bits, plain or in the extensible layout.
    const bool floatTag = format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT ||
                          (format.wFormatTag == WAVE_FORMAT_EXTENSIBLE && fmt.size() >= 26 &&
                           (static_cast<unsigned char>(fmt[24]) | (static_cast<unsigned char>(fmt[25]) << 8)) ==
                               WAVE_FORMAT_IEEE_FLOAT);
    ok = ok && floatTag && (format.wBitsPerSample == 32 || format.wBitsPerSample == 64) && format.nChannels > 0 &&
         mmioAscend(mmio, &chunk, 0) == 0;
    chunk = MMCKINFO{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ok = ok && mmioDescend(mmio, &chunk, &riff, MMIO_FINDCHUNK) == 0;
    // A streaming writer's data size runs past the end: take what the file holds.
    std::error_code sizeError;
    const auto fileSize = static_cast<std::uint64_t>(std::filesystem::file_size(path, sizeError));
    if (ok && !sizeError && fileSize >= chunk.dwDataOffset &&
        static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize > fileSize)
        chunk.cksize = static_cast<DWORD>(fileSize - chunk.dwDataOffset);
    ok = ok && chunk.cksize <= INT_MAX && chunk.dwDataOffset <= INT_MAX;
    mmioClose(mmio, 0);
    if (!ok || (!m_pFile && !Open(path, "rb")))
        return 0;
    SetFormat(static_cast<int>(chunk.cksize), AUDIOFMT_LINEAR32, static_cast<int>(format.nSamplesPerSec),
              format.nChannels, static_cast<int>(chunk.dwDataOffset), 0);
    m_nFloatBytes = format.wBitsPerSample / 8;
    return 1;
}

int CAudioFile::WriteWaveFromFloat(LPCSTR target, int bits, AudioFileProgress progress, void* context)
{
    if ((bits != 16 && bits != 24) || SeekToData() < 0 || m_nChannels <= 0)
        return 0;
    WaveTarget wave;
    if (!wave.Create(target, PcmFormat(WAVE_FORMAT_PCM, m_nChannels, m_nRate, bits)))
        return 0;
    const int bytes = bits / 8;
    const double scale = std::ldexp(1.0, bits - 1);
    const long long top = static_cast<long long>(scale) - 1;
    const long long bottom = -static_cast<long long>(scale);
    const int width = m_nFloatBytes == 8 ? 8 : 4;
    std::vector<unsigned char> in(kBlockBytes);
    std::vector<unsigned char> out(in.size() / static_cast<std::size_t>(width) * static_cast<std::size_t>(bytes));
    int done = 0;
    while (done < m_nDataSize) {
        const int want = std::min(kBlockBytes, m_nDataSize - done) / width;
        const int got = static_cast<int>(std::fread(in.data(), static_cast<std::size_t>(width),
                                                    static_cast<std::size_t>(want), m_pFile));
        if (got <= 0)
            break;
        for (int i = 0; i < got; ++i) {
            double sample = 0;
            if (width == 8) {
                std::memcpy(&sample, &in[static_cast<std::size_t>(i) * 8], 8);
            } else {
                float single = 0;
                std::memcpy(&single, &in[static_cast<std::size_t>(i) * 4], 4);
                sample = single;
            }
            const double v = std::trunc(scale * sample + 0.5);
            const long long s = std::isnan(v) ? 0 : static_cast<long long>(std::clamp<double>(v, bottom, top));
            for (int b = 0; b < bytes; ++b)
                out[static_cast<std::size_t>(i * bytes + b)] = static_cast<unsigned char>(s >> (8 * b));
        }
        if (!wave.Write(out.data(), got * bytes))
            return 0;
        done += got * width;
        if (progress && !progress(static_cast<int>(static_cast<long long>(done) * 100 / m_nDataSize), context))
            return 0;
    }
    if (progress)
        progress(100, context);
    return wave.Finish() ? 1 : 0;
}

int CAiffFile::ReadHeader()
{
    if (!m_pFile)
        return 0;
    const long start = std::ftell(m_pFile);
    unsigned char form[12];
    if (!ReadExact(m_pFile, form, sizeof(form)) || std::memcmp(form, "FORM", 4) != 0 ||
        std::memcmp(form + 8, "AIFF", 4) != 0)
        return 0;
    bool comm = false, ssnd = false;
    int channels = 0, bits = 0;
    long long dataSize = 0, dataOffset = 0;
    while (!(comm && ssnd)) {
        unsigned char head[8];
        if (!ReadExact(m_pFile, head, 4))
            break;
        if (!ReadExact(m_pFile, head + 4, 4))
            return 0;
        const std::uint32_t size = BigU32(head + 4);
        if (std::memcmp(head, "COMM", 4) == 0) {
            unsigned char body[18];
            if (size != 18 || !ReadExact(m_pFile, body, sizeof(body)))
                return 0;
            channels = BigU16(body);
            m_nFrames = BigU32(body + 2);
            bits = BigU16(body + 6);
            m_dRate = ReadExtended80(body + 8);
            comm = true;
        } else if (std::memcmp(head, "SSND", 4) == 0) {
            unsigned char body[8];
            if (!ReadExact(m_pFile, body, sizeof(body)))
                return 0;
            const std::uint32_t offset = BigU32(body);
            if (offset > size || size - offset < 8 || std::fseek(m_pFile, static_cast<long>(offset), SEEK_CUR) != 0)
                return 0;
            dataSize = static_cast<long long>(size) - offset - 8;
            dataOffset = std::ftell(m_pFile) - start;
            if (std::fseek(m_pFile, static_cast<long>(dataSize), SEEK_CUR) != 0)
                return 0;
            ssnd = true;
        } else if (std::fseek(m_pFile, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0) {
            return 0;
        }
    }
    if (!comm || !ssnd || dataSize <= 0 || dataSize > INT_MAX || dataOffset > INT_MAX || channels <= 0)
        return 0;
    int code = 0;
    switch (bits) {
    case 8: code = AUDIOFMT_LINEAR8; break;
    case 16: code = AUDIOFMT_LINEAR16; break;
    case 24: code = AUDIOFMT_LINEAR24; break;
    case 32: code = AUDIOFMT_LINEAR32; break;
    default: return 0;
    }
    const int rate = std::isfinite(m_dRate) && m_dRate > 0 && m_dRate < INT_MAX ? static_cast<int>(m_dRate) : 0;
    SetFormat(static_cast<int>(dataSize), code, rate, channels, static_cast<int>(dataOffset), 1);
    return 1;
}

int CAuFile::ReadHeader()
{
    if (!m_pFile)
        return 0;
    unsigned char h[24];
    if (!ReadExact(m_pFile, h, sizeof(h)) || std::memcmp(h, ".snd", 4) != 0)
        return 0;
    const std::uint32_t offset = BigU32(h + 4);
    std::uint32_t size = BigU32(h + 8);
    const std::uint32_t encoding = BigU32(h + 12);
    const std::uint32_t rate = BigU32(h + 16);
    const std::uint32_t channels = BigU32(h + 20);
    if (encoding < AUDIOFMT_MULAW8 || encoding > AUDIOFMT_LINEAR16 || offset > INT_MAX || rate > INT_MAX ||
        channels == 0 || channels > INT_MAX)
        return 0;
    if (size == 0xFFFFFFFFu) {
        const long here = std::ftell(m_pFile);
        std::fseek(m_pFile, 0, SEEK_END);
        const long length = std::ftell(m_pFile);
        std::fseek(m_pFile, here, SEEK_SET);
        size = length > static_cast<long>(offset) ? static_cast<std::uint32_t>(length - offset) : 0;
    }
    if (size > INT_MAX)
        return 0;
    SetFormat(static_cast<int>(size), static_cast<int>(encoding), static_cast<int>(rate), static_cast<int>(channels),
              static_cast<int>(offset), 1);
    return 1;
}

double ReadExtended80(const unsigned char bytes[10])
{
    const bool negative = (bytes[0] & 0x80) != 0;
    const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    std::uint64_t mantissa = 0;
    for (int i = 2; i < 10; ++i)
        mantissa = (mantissa << 8) | bytes[i];
    double value = 0;
    if (exponent == 0x7FFF)
        value = HUGE_VAL;
    else if (exponent != 0 || mantissa != 0)
        value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    return negative ? -value : value;
}

void WriteExtended80(double value, unsigned char bytes[10])
{
    std::memset(bytes, 0, 10);
    if (std::signbit(value))
        bytes[0] = 0x80;
    value = std::fabs(value);
    if (value == 0)
        return;
    int exponent = 0x7FFF;
    std::uint64_t mantissa = 0;
    if (std::isnan(value)) {
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        mantissa = 0x8000000000000000ull;
    } else {
        // Every finite double fits: 53 bits of mantissa in 64, its exponent
        // well inside 15 bits.
        int binary = 0;
        const double fraction = std::frexp(value, &binary);
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        exponent = binary + 16382;
    }
    bytes[0] = static_cast<unsigned char>(bytes[0] | (exponent >> 8));
    bytes[1] = static_cast<unsigned char>(exponent);
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = static_cast<unsigned char>(mantissa >> (8 * (7 - i)));
}
