#include "document/CompressedWaveReaders.h"

#include "document/CodecMessages.h"
#include "resource_codecs.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kSourceBytes = 1024;
constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr DWORD kLargestFmt = 65536;

} // namespace

AcmWaveReader::AcmWaveReader() = default;

AcmWaveReader::~AcmWaveReader()
{
    Close();
}

int AcmWaveReader::Fail(unsigned textId)
{
    Close();
    ShowCodecNotice(textId);
    return 0;
}

int AcmWaveReader::Open(LPCSTR path, WAVEFORMATEX* pcmFormat, DWORD* blockSize)
{
    Close();
    if (path == nullptr)
        return Fail(IDS_WAVE_OPEN_FAILED);
    file_ = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    MMCKINFO form{};
    form.fccType = kWave;
    if (file_ == nullptr || mmioDescend(file_, &form, nullptr, MMIO_FINDRIFF) != 0)
        return Fail(IDS_WAVE_OPEN_FAILED);
    MMCKINFO fmt{};
    fmt.ckid = kFmt;
    if (mmioDescend(file_, &fmt, &form, MMIO_FINDCHUNK) != 0 || fmt.cksize < 16 || fmt.cksize > kLargestFmt)
        return Fail(IDS_WAVE_OPEN_FAILED);
    // Zero beyond the chunk, and an extra size no larger than what was read.
    format_.assign(std::max<DWORD>(fmt.cksize, sizeof(WAVEFORMATEX)), 0);
    if (mmioRead(file_, reinterpret_cast<char*>(format_.data()), static_cast<LONG>(fmt.cksize)) !=
        static_cast<LONG>(fmt.cksize))
        return Fail(IDS_WAVE_OPEN_FAILED);
    auto* source = reinterpret_cast<WAVEFORMATEX*>(format_.data());
    source->cbSize = static_cast<WORD>(std::min<DWORD>(source->cbSize, format_.size() - sizeof(WAVEFORMATEX)));
    mmioAscend(file_, &fmt, 0);
    MMCKINFO data{};
    data.ckid = kData;
    if (mmioDescend(file_, &data, &form, MMIO_FINDCHUNK) != 0)
        return Fail(IDS_WAVE_OPEN_FAILED);
    dataSize_ = data.cksize;

    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.nChannels = source->nChannels;
    pcm.nSamplesPerSec = source->nSamplesPerSec;
    pcm.wBitsPerSample = source->wBitsPerSample;
    if (acmFormatSuggest(nullptr, source, &pcm, sizeof pcm, ACM_FORMATSUGGESTF_WFORMATTAG) != 0 ||
        acmStreamOpen(&stream_, nullptr, source, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
        stream_ = nullptr;
        return Fail(IDS_WAVE_CANNOT_DECODE);
    }
    // Whole blocks at a time, so a block larger than 1024 bytes still decodes.
    const DWORD sourceBytes = std::max<DWORD>(kSourceBytes, source->nBlockAlign);
    DWORD destBytes = 0;
    if (acmStreamSize(stream_, sourceBytes, &destBytes, ACM_STREAMSIZEF_SOURCE) != 0 || destBytes == 0)
        return Fail(IDS_WAVE_CANNOT_DECODE);
    source_.assign(sourceBytes, 0);
    dest_.assign(destBytes, 0);
    header_ = ACMSTREAMHEADER{};
    header_.cbStruct = sizeof header_;
    header_.pbSrc = source_.data();
    header_.cbSrcLength = sourceBytes;
    header_.pbDst = dest_.data();
    header_.cbDstLength = destBytes;
    if (acmStreamPrepareHeader(stream_, &header_, 0) != 0)
        return Fail(IDS_WAVE_CANNOT_DECODE);
    prepared_ = true;
    bytesRead_ = 0;
    if (pcmFormat)
        *pcmFormat = pcm;
    if (blockSize)
        *blockSize = destBytes;
    return 1;
}

DWORD AcmWaveReader::Read(void* buffer)
{
    if (file_ == nullptr || !prepared_ || bytesRead_ >= dataSize_)
        return 0;
    const DWORD wanted = std::min<DWORD>(static_cast<DWORD>(source_.size()), dataSize_ - bytesRead_);
    const LONG got = mmioRead(file_, reinterpret_cast<char*>(source_.data()), static_cast<LONG>(wanted));
    if (got <= 0)
        return 0;
    header_.cbSrcLength = static_cast<DWORD>(got);
    // The last piece of the data may end inside a block.
    const bool last = bytesRead_ + static_cast<DWORD>(got) >= dataSize_ || static_cast<DWORD>(got) < wanted;
    if (acmStreamConvert(stream_, &header_, last ? ACM_STREAMCONVERTF_END : 0) != 0 || header_.cbSrcLengthUsed == 0)
        return 0;
    if (header_.cbSrcLengthUsed < static_cast<DWORD>(got))
        mmioSeek(file_, -static_cast<LONG>(static_cast<DWORD>(got) - header_.cbSrcLengthUsed), SEEK_CUR_MMIO);
    bytesRead_ += header_.cbSrcLengthUsed;
    std::memcpy(buffer, dest_.data(), header_.cbDstLengthUsed);
    return header_.cbDstLengthUsed;
}

void AcmWaveReader::Close()
{
    if (prepared_) {
        header_.cbSrcLength = static_cast<DWORD>(source_.size());
        acmStreamUnprepareHeader(stream_, &header_, 0);
        prepared_ = false;
    }
    if (stream_)
        acmStreamClose(stream_, 0);
    stream_ = nullptr;
    if (file_)
        mmioClose(file_, 0);
    file_ = nullptr;
    source_.clear();
    dest_.clear();
    format_.clear();
}
