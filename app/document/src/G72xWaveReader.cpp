#include "document/CompressedWaveReaders.h"

#include "G72xBlockDecoder.h"

#include "document/CodecMessages.h"
#include "document/WaveHeaderReaders.h"
#include "resource_codecs.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr DWORD kCodeBytes = 1024;
constexpr DWORD kFormatBuffer = 65554;
} // namespace

G72xWaveReader::G72xWaveReader() = default;

G72xWaveReader::~G72xWaveReader()
{
    Close();
}

int G72xWaveReader::Open(LPCSTR path, WAVEFORMATEX* pcmFormat, DWORD* blockSize)
{
    Close();
    std::vector<unsigned char> buffer(kFormatBuffer, 0);
    auto* format = reinterpret_cast<WAVEFORMATEX*>(buffer.data());
    DWORD dataOffset = 0;
    if (!ReadWaveHeader(path, format, kFormatBuffer, &frames_, &dataSize_, &dataOffset))
        return 0;
    if (format->wFormatTag != WAVE_FORMAT_G721_ADPCM && format->wFormatTag != WAVE_FORMAT_G726_ADPCM)
        return 0;
    if (!G72xBlockDecoder::Accepts(*format)) {
        ShowCodecNotice(IDS_G72X_NOT_8K_MONO);
        return 0;
    }
    std::memcpy(&sourceFormat_, format, sizeof sourceFormat_);
    file_ = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (file_ == nullptr)
        return 0;
    if (mmioSeek(file_, static_cast<LONG>(dataOffset), SEEK_SET_MMIO) != static_cast<LONG>(dataOffset)) {
        Close();
        return 0;
    }
    decoder_ = std::make_unique<G72xBlockDecoder>(sourceFormat_.wFormatTag);
    codes_.assign(kCodeBytes, 0);
    pcm_.assign(kCodeBytes * 2, 0);
    bytesRead_ = 0;
    if (pcmFormat)
        *pcmFormat = G72xBlockDecoder::OutputFormat();
    if (blockSize)
        *blockSize = kCodeBytes * 4;
    return 1;
}

DWORD G72xWaveReader::Read(void* buffer)
{
    if (file_ == nullptr || bytesRead_ >= dataSize_)
        return 0;
    const DWORD wanted = std::min(kCodeBytes, dataSize_ - bytesRead_);
    const LONG got = mmioRead(file_, reinterpret_cast<char*>(codes_.data()), static_cast<LONG>(wanted));
    if (got <= 0)
        return 0;
    const std::size_t bytes = decoder_->Decode(codes_.data(), static_cast<std::size_t>(got), pcm_.data());
    std::memcpy(buffer, pcm_.data(), bytes);
    bytesRead_ += static_cast<DWORD>(got);
    return static_cast<DWORD>(bytes);
}

void G72xWaveReader::Close()
{
    if (file_)
        mmioClose(file_, 0);
    file_ = nullptr;
    decoder_.reset();
    codes_.clear();
    pcm_.clear();
}
