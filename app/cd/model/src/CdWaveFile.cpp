#include "cdmodel/CdWaveFile.h"

#include "VxWaveCore/WaveFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "wave samples are little-endian, as the host's");

std::int32_t SampleTop(int bits)
{
    return bits >= 32 ? 2147483647 : static_cast<std::int32_t>((1LL << (bits - 1)) - 1);
}

std::int32_t SampleBottom(int bits)
{
    return bits >= 32 ? static_cast<std::int32_t>(-2147483647 - 1) : static_cast<std::int32_t>(-(1LL << (bits - 1)));
}

bool CdWaveReader::Open(const std::string& path)
{
    Close();
    int status = 0;
    format_ = WAVEFORMATEX{};
    file_ = wvOpenFileAndSeek_D(path.c_str(), 0, &format_, &frames_, nullptr, 0, nullptr, nullptr, &sampleCode_,
                                &status);
    const int bits = format_.wBitsPerSample;
    if (!file_ || format_.wFormatTag != WAVE_FORMAT_PCM || format_.nChannels < 1 || format_.nChannels > 2 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        Close();
        return false;
    }
    position_ = 0;
    return true;
}

void CdWaveReader::Close()
{
    if (file_)
        mmioClose_D(file_, 0);
    file_ = 0;
    bytes_.clear();
    taken_ = 0;
}

namespace {

// One system call moves this much: a few per second of CD audio passed
// through a file are lost in the noise, one per small block are not.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

void Unpack(const unsigned char* bytes, std::int32_t* samples, std::int64_t count, int width)
{
    if (width == 2) {
        // The CD format: whole-register loads that the compiler widens in vectors.
        for (std::int64_t i = 0; i < count; ++i) {
            std::int16_t value;
            std::memcpy(&value, bytes + i * 2, 2);
            samples[i] = value;
        }
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned char* p = bytes + i * width;
        std::int32_t value = 0;
        if (width == 1) {
            value = static_cast<std::int32_t>(p[0]) - 128;
        } else {
            std::uint32_t raw = 0;
            for (int b = 0; b < width; ++b)
                raw |= static_cast<std::uint32_t>(p[b]) << (8 * b);
            raw <<= 32 - 8 * width;
            value = static_cast<std::int32_t>(raw) >> (32 - 8 * width);
        }
        samples[i] = value;
    }
}

void Pack(const std::int32_t* samples, unsigned char* bytes, std::int64_t count, int width)
{
    if (width == 2) {
        for (std::int64_t i = 0; i < count; ++i) {
            const auto value = static_cast<std::int16_t>(samples[i]);
            std::memcpy(bytes + i * 2, &value, 2);
        }
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        unsigned char* p = bytes + i * width;
        if (width == 1) {
            p[0] = static_cast<unsigned char>(samples[i] + 128);
        } else {
            const auto raw = static_cast<std::uint32_t>(samples[i]);
            for (int b = 0; b < width; ++b)
                p[b] = static_cast<unsigned char>(raw >> (8 * b));
        }
    }
}

} // namespace

std::int64_t CdWaveReader::Read(std::int32_t* samples, std::int64_t count)
{
    if (!file_)
        return 0;
    const int width = Bits() / 8;
    const int channels = Channels();
    const auto frameBytes = static_cast<std::size_t>(width * channels);
    std::int64_t delivered = 0;
    while (delivered < count) {
        if (taken_ == bytes_.size()) {
            // Nothing is buffered here, so position_ is also where the file stands.
            const std::int64_t ahead =
                std::min<std::int64_t>(frames_ - position_, static_cast<std::int64_t>(kPieceBytes / frameBytes));
            if (ahead <= 0)
                break;
            bytes_.resize(static_cast<std::size_t>(ahead) * frameBytes);
            int bitsOut = 0;
            const std::int64_t got = _wvRead_D(file_, sampleCode_, nullptr, bytes_.data(), &bitsOut,
                                               static_cast<std::int64_t>(bytes_.size()));
            bytes_.resize(got > 0 ? static_cast<std::size_t>(got) / frameBytes * frameBytes : 0);
            taken_ = 0;
            if (bytes_.empty())
                break;
        }
        const std::int64_t frames = std::min<std::int64_t>(
            count - delivered, static_cast<std::int64_t>((bytes_.size() - taken_) / frameBytes));
        Unpack(bytes_.data() + taken_, samples + delivered * channels, frames * channels, width);
        taken_ += static_cast<std::size_t>(frames) * frameBytes;
        delivered += frames;
        position_ += frames;
    }
    return delivered;
}

CdWaveWriter::~CdWaveWriter()
{
    Discard();
}

bool CdWaveWriter::Create(const std::string& path, int rate, int channels, int bits)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = static_cast<WORD>(bits);
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = static_cast<DWORD>(rate) * format.nBlockAlign;
    int status = 0;
    file_ = wvMakeEmptyWaveFile_D(&container_, &chunk_, path.c_str(), &format, MMIO_CREATE | MMIO_READWRITE, 1, 0, nullptr, &status);
    if (!file_)
        return false;
    path_ = path;
    channels_ = channels;
    bits_ = bits;
    failed_ = false;
    return true;
}

bool CdWaveWriter::Write(const std::int32_t* samples, std::int64_t frames)
{
    if (!file_ || failed_)
        return false;
    const int width = bits_ / 8;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + static_cast<std::size_t>(frames * channels_ * width));
    Pack(samples, bytes_.data() + at, frames * channels_, width);
    return bytes_.size() < kPieceBytes || Flush();
}

bool CdWaveWriter::Flush()
{
    const auto size = static_cast<std::int64_t>(bytes_.size());
    if (size > 0 && mmioWrite_D(file_, bytes_.data(), size) != size)
        failed_ = true;
    bytes_.clear();
    return !failed_;
}

bool CdWaveWriter::Finish()
{
    if (!file_)
        return false;
    if (!Flush()) {
        Discard();
        return false;
    }
    const int closed =
        wvClose_D(path_.c_str(), file_, &container_, &chunk_, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);
    file_ = 0;
    path_.clear();
    return closed == 1;
}

void CdWaveWriter::Discard()
{
    if (!file_)
        return;
    mmioClose_D(file_, 0);
    file_ = 0;
    bytes_.clear();
    std::remove(path_.c_str());
    path_.clear();
}
