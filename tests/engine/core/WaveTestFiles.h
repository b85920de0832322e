// Wave file images and handles for the wave file tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/WaveFile.h"

inline constexpr FOURCC kWaveId = mmioFOURCC('W', 'A', 'V', 'E');
inline constexpr FOURCC kDataId = mmioFOURCC('d', 'a', 't', 'a');

// A WAVEFORMATEXTENSIBLE block; subFormat 1 is PCM, 3 IEEE float.
inline Bytes ExtensibleFormat(int channels, int rate, int bits, int validBits, int subFormat, int cbSize = 22)
{
    Bytes out;
    const int align = channels * bits / 8;
    AppendLE(out, 0xFFFE, 2);
    AppendLE(out, channels, 2);
    AppendLE(out, rate, 4);
    AppendLE(out, static_cast<std::uint64_t>(rate) * align, 4);
    AppendLE(out, align, 2);
    AppendLE(out, bits, 2);
    AppendLE(out, cbSize, 2);
    AppendLE(out, validBits, 2);
    AppendLE(out, 3, 4);
    AppendLE(out, subFormat, 4);
    const unsigned char tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), tail, tail + 12);
    return out;
}

inline Bytes Riff(const std::vector<Bytes>& chunks)
{
    return Container(Form::Classic, "RIFF", "WAVE", chunks);
}

inline Bytes Counting(std::size_t count)
{
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(i);
    return out;
}

inline WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits, WORD tag = WAVE_FORMAT_PCM)
{
    const auto align = static_cast<WORD>(channels * bits / 8);
    return WAVEFORMATEX{tag, channels, rate, rate * align, align, bits, 0};
}

// Closes the handle it holds at the end of the scope.
class OpenWave {
public:
    explicit OpenWave(HFILE_D file = 0) : file_(file) {}
    ~OpenWave()
    {
        if (file_)
            mmioClose_D(file_, 0);
    }
    OpenWave(const OpenWave&) = delete;
    OpenWave& operator=(const OpenWave&) = delete;

    HFILE_D get() const { return file_; }
    explicit operator bool() const { return file_ != 0; }
    std::int64_t Position() const { return mmioSeek_D(file_, 0, SEEK_CUR_MMIO); }

private:
    HFILE_D file_;
};

// Everything the 64-bit opener reports.
struct Opened {
    HFILE_D file = 0;
    int status = -1;
    WAVEFORMATEX format{};
    std::int64_t total = -1;
    std::int64_t dataPosition = -1;
    std::int64_t ds64Position = -1;
    DWORD sampleCode = 0xFFFFFFFFu;
};

inline Opened OpenAt(const std::string& path, std::int64_t start, DWORD flags = MMIO_READ,
                     MMCKINFO_D* container = nullptr, MMCKINFO_D* chunk = nullptr)
{
    Opened out;
    out.file = wvOpenFileAndSeek_D(path.c_str(), start, &out.format, &out.total, &out.dataPosition, flags,
                                   container, chunk, &out.sampleCode, &out.status, 0, &out.ds64Position);
    return out;
}
