#include "media/MultiMediaStream.h"

#include <algorithm>
#include <cstring>

namespace mediaplatform {

HRESULT MultiMediaStream::OpenFile(const char* path)
{
    if (open_ || !path)
        return E_FAIL;
    open_ = reader_.Open(path);
    return open_ ? S_OK : E_FAIL;
}

HRESULT MultiMediaStream::GetFormat(WAVEFORMATEX* format) const
{
    if (!open_ || !format)
        return E_FAIL;
    *format = reader_.SourceFormat();
    return S_OK;
}

HRESULT MultiMediaStream::GetDuration(std::int64_t* duration) const
{
    if (!open_ || !duration)
        return E_FAIL;
    *duration = reader_.DurationHns();
    return S_OK;
}

HRESULT MultiMediaStream::GetCurrentTime(std::int64_t* time) const
{
    if (!open_ || !time)
        return E_FAIL;
    const WAVEFORMATEX& f = reader_.OutputFormat();
    const auto held = static_cast<std::int64_t>((piece_.size() - pieceAt_) / f.nBlockAlign);
    *time = reader_.PositionHns() - held * 10'000'000 / f.nSamplesPerSec;
    return S_OK;
}

HRESULT MultiMediaStream::Seek(std::int64_t time)
{
    if (!open_ || !reader_.Seek(time))
        return E_FAIL;
    piece_.clear();
    pieceAt_ = 0;
    ended_ = false;
    return S_OK;
}

HRESULT MultiMediaStream::Update(std::uint8_t* buffer, int capacity, int* valid)
{
    if (!open_ || !buffer || capacity < 0 || !valid)
        return E_FAIL;
    const int align = reader_.OutputFormat().nBlockAlign;
    const auto room = static_cast<std::size_t>(capacity - capacity % align);
    std::size_t filled = 0;
    while (filled < room) {
        if (pieceAt_ == piece_.size()) {
            if (ended_)
                break;
            pieceAt_ = 0;
            const int got = reader_.NextSample(piece_);
            if (got < 0) {
                *valid = static_cast<int>(filled);
                return E_FAIL;
            }
            ended_ = got == 0;
            continue;
        }
        const std::size_t n = std::min(room - filled, piece_.size() - pieceAt_);
        std::memcpy(buffer + filled, piece_.data() + pieceAt_, n);
        filled += n;
        pieceAt_ += n;
    }
    *valid = static_cast<int>(filled);
    return filled < room || (ended_ && pieceAt_ == piece_.size()) ? MS_S_ENDOFSTREAM : S_OK;
}

}  // namespace mediaplatform
