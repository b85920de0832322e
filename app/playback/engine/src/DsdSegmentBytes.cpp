#include "DsdSegmentBytes.h"

#include "document/WaveDocument.h"

#include <algorithm>
#include <cstring>

namespace {

// The renderer refills its ring after each read: no read may be longer than a block.
constexpr int kRendererRead = 2048;
constexpr int kReadAheadBlocks = 10;

} // namespace

bool DsdSegmentBytes::Open(const WaveDocument& document, const WaveSegment* list)
{
    Close();
    const WaveDocumentDsd& dsd = document.Dsd();
    const std::int64_t dsdRate = static_cast<std::int64_t>(dsd.dsdRate) * 16;
    const std::int64_t rate = document.GetRate();
    if (dsd.dsdRate == 0 || dsd.text.empty() || rate <= 0 || dsdRate % rate != 0 || (dsdRate / rate) % 8 != 0)
        return false;
    for (const WaveSegment* s = list; s; s = s->next) {
        if (s->IsSilence())
            continue;
        if (proxyPath_.empty())
            proxyPath_ = s->path;
        else if (s->path != proxyPath_)
            return false;
    }
    renderer_ = std::make_unique<CDSDRenderer>(kReadAheadBlocks);
    if (renderer_->OpenAndSeek(dsd.text.c_str(), 0, 0) != 1 || renderer_->SampleRate() != dsdRate) {
        Close();
        return false;
    }
    rendererAt_ = 0;
    dsdPath_ = dsd.text;
    list_ = list;
    dsdRate_ = static_cast<int>(dsdRate);
    bytesPerFrame_ = static_cast<int>(dsdRate / rate / 8);
    Seek(0);
    return true;
}

void DsdSegmentBytes::Close()
{
    renderer_.reset();
    rendererAt_ = -1;
    list_ = nullptr;
    segment_ = nullptr;
    proxyPath_.clear();
    bytesPerFrame_ = 0;
}

void DsdSegmentBytes::Seek(std::int64_t frame)
{
    SeekBytes(frame * bytesPerFrame_);
}

void DsdSegmentBytes::SeekBytes(std::int64_t offset)
{
    offset_ = offset;
    segment_ = list_;
    segmentStart_ = 0;
}

void DsdSegmentBytes::Read(unsigned char* out, int bytes)
{
    while (bytes > 0) {
        int n = bytes;
        if (offset_ < 0) {
            n = static_cast<int>(std::min<std::int64_t>(bytes, -offset_));
            std::memset(out, kDsdSilenceByte, static_cast<std::size_t>(n));
        } else {
            while (segment_ && segmentStart_ + segment_->Length() * bytesPerFrame_ <= offset_) {
                segmentStart_ += segment_->Length() * bytesPerFrame_;
                segment_ = segment_->next;
            }
            if (segment_)
                n = static_cast<int>(
                    std::min<std::int64_t>(bytes, segmentStart_ + segment_->Length() * bytesPerFrame_ - offset_));
            int got = 0;
            if (segment_ && !segment_->IsSilence())
                got = ReadFile(segment_->start * bytesPerFrame_ + (offset_ - segmentStart_),
                               segment_->channelIndex ? 1 : 0, out, n);
            if (got < n)
                std::memset(out + got, kDsdSilenceByte, static_cast<std::size_t>(n - got));
        }
        out += n;
        bytes -= n;
        offset_ += n;
    }
}

int DsdSegmentBytes::ReadFile(std::int64_t at, int channel, unsigned char* out, int bytes)
{
    if (rendererAt_ != at) {
        rendererAt_ = renderer_->OpenAndSeek(dsdPath_.c_str(), at * 8, 0) == 1 ? at : -1;
        if (rendererAt_ < 0) {
            failed_ = true;
            return 0;
        }
    }
    const bool second = channel == 1 && renderer_->Channels() >= 2;
    int done = 0;
    while (done < bytes) {
        const int n = std::min(bytes - done, kRendererRead);
        const int got = static_cast<int>(renderer_->Read(out + done, n, 0, 0, 1));
        if (second) {
            other_.resize(static_cast<std::size_t>(n));
            renderer_->Read(other_.data(), n, 1, 0, 1);
            std::memcpy(out + done, other_.data(), static_cast<std::size_t>(std::max(got, 0)));
        }
        if (renderer_->Kind() == 0)
            renderer_->ReadDSFBuffer();
        else
            renderer_->ReadDIFFBuffer();
        if (got <= 0)
            break;
        done += got;
        rendererAt_ += got;
        if (got < n)
            break;
    }
    return done;
}
