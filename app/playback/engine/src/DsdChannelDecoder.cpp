#include "DsdChannelDecoder.h"

#include "document/WaveDocument.h"

#include "VxDSD/VxDSD.h"
#include "VxWaveCore/SampleConversion.h"
#include "win32/files.h"
#include "win32/sync.h"

#include <algorithm>
#include <cstring>

namespace {

// DSD bytes of the channel per conversion.
constexpr int kBlockBytes = 4096;

} // namespace

DsdChannelDecoder::DsdChannelDecoder() = default;

DsdChannelDecoder::~DsdChannelDecoder()
{
    converter_.reset();
    if (done_)
        CloseHandle(done_);
}

bool DsdChannelDecoder::Open(const WaveDocument& document, const WaveSegment* list, int bits)
{
    if (!bytes_.Open(document, list))
        return false;
    done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!done_)
        return false;
    bits_ = bits;
    // One channel: the converter takes the first half of each block.
    converter_ = std::make_unique<CDSDtoPCMBuf>(1, 2 * kBlockBytes, bytes_.DsdRate(),
                                                static_cast<int>(document.GetRate()), false, 32, false);
    delay_ = converter_->DelayFrames();
    dsdBlock_.assign(2 * kBlockBytes, kDsdSilenceByte);
    pcm_.assign(static_cast<std::size_t>(kBlockBytes / bytes_.BytesPerFrame()) + 1, 0);
    Seek(0);
    return true;
}

void DsdChannelDecoder::Seek(std::int64_t position)
{
    // The filter reaches back twice its delay: feed that much before the
    // frame, so nothing of an earlier place stays in its history.
    const int warmUp = 2 * delay_ + 2;
    bytes_.Seek(position - warmUp);
    discard_ = warmUp + delay_;
    pcmFill_ = pcmRead_ = 0;
    next_ = position;
}

void DsdChannelDecoder::ConvertBlock()
{
    bytes_.Read(dsdBlock_.data(), kBlockBytes);
    ResetEvent(done_);
    void* events[1] = {done_};
    const int frames = converter_->ToPCM(reinterpret_cast<const char*>(dsdBlock_.data()),
                                         reinterpret_cast<char*>(pcm_.data()), events);
    WaitForSingleObject(done_, INFINITE);
    pcmFill_ = std::clamp(frames, 0, static_cast<int>(pcm_.size()));
    pcmRead_ = 0;
}

void DsdChannelDecoder::Read(std::int64_t position, unsigned char* out, int frames)
{
    if (position != next_)
        Seek(position);
    const int width = bits_ / 8;
    while (frames > 0) {
        if (pcmRead_ >= pcmFill_) {
            ConvertBlock();
            if (pcmFill_ == 0) {
                std::memset(out, bits_ == 8 ? 0x80 : 0, static_cast<std::size_t>(frames) * width);
                return;
            }
        }
        const int skip = std::min(discard_, pcmFill_ - pcmRead_);
        discard_ -= skip;
        pcmRead_ += skip;
        const int take = std::min(frames, pcmFill_ - pcmRead_);
        if (take <= 0)
            continue;
        ChangeBitSizeAndChannels(out, 1, bits_, 0, reinterpret_cast<const unsigned char*>(pcm_.data() + pcmRead_), 1,
                                 32, 0, take);
        out += static_cast<std::size_t>(take) * width;
        pcmRead_ += take;
        frames -= take;
        next_ += take;
    }
}
