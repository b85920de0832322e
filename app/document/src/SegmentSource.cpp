#include "SegmentSource.h"

#include "VxWaveCore/WaveFile.h"
#include "document/WaveDocument.h"
#include "playback/AudioFileMemoryCache.h"

namespace {

constexpr std::size_t kBlockBytes = 7680;

std::int32_t DecodeSample(const unsigned char* p, unsigned bytes)
{
    switch (bytes) {
    case 1:
        return static_cast<std::int32_t>(p[0]) - 128;
    case 2:
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    case 3: {
        const std::uint32_t raw = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
        return static_cast<std::int32_t>(raw << 8) >> 8;
    }
    default:
        return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
    }
}

bool SupportedLayout(WORD bits, WORD channels)
{
    return (bits == 8 || bits == 16 || bits == 24 || bits == 32) && (channels == 1 || channels == 2);
}

} // namespace

void SegmentSource::Close()
{
    if (file_)
        mmioClose_D(file_, 0);
    file_ = 0;
    image_ = nullptr;
    imageFramesLeft_ = 0;
    blockPos_ = blockLen_ = 0;
    mode_ = Mode::Silence;
}

void SegmentSource::Open(const WaveSegment& segment, std::int64_t sourceFrame, const CAudioFileMemoryCache* cache)
{
    Close();
    bits_ = segment.bits;
    channels_ = segment.channels;
    if (segment.IsSilence())
        return;

    const void* image = nullptr;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    if (cache && cache->Lookup(segment.path.c_str(), nullptr, &image, &format, &frames) && image &&
        format.wFormatTag == WAVE_FORMAT_PCM && format.nSamplesPerSec == segment.rate &&
        format.nChannels == segment.channels && format.wBitsPerSample == segment.bits &&
        SupportedLayout(format.wBitsPerSample, format.nChannels) && sourceFrame >= 0 && sourceFrame <= frames) {
        frameBytes_ = format.wBitsPerSample / 8u * format.nChannels;
        image_ = static_cast<const unsigned char*>(image) + frameBytes_ * sourceFrame;
        imageFramesLeft_ = frames - sourceFrame;
        mode_ = Mode::Image;
        return;
    }

    int status = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(segment.path.c_str(), sourceFrame, &format, nullptr, nullptr, 0,
                                             nullptr, nullptr, &sampleCode_, &status);
    if (!file || format.wFormatTag != WAVE_FORMAT_PCM || !SupportedLayout(format.wBitsPerSample, format.nChannels)) {
        if (file)
            mmioClose_D(file, 0);
        failed_ = true;
        return;
    }
    file_ = file;
    bits_ = format.wBitsPerSample;
    channels_ = format.nChannels;
    frameBytes_ = bits_ / 8u * channels_;
    block_.resize(kBlockBytes / frameBytes_ * frameBytes_);
    mode_ = Mode::File;
}

bool SegmentSource::FillBlock()
{
    const std::int64_t read = _wvRead_D(file_, sampleCode_, nullptr, block_.data(), nullptr,
                                        static_cast<std::int64_t>(block_.size()));
    blockPos_ = 0;
    blockLen_ = read > 0 ? static_cast<std::size_t>(read) / frameBytes_ * frameBytes_ : 0;
    return blockLen_ > 0;
}

void SegmentSource::ReadFrame(std::int32_t* first, std::int32_t* second)
{
    const unsigned char* frame = nullptr;
    if (mode_ == Mode::Image) {
        if (imageFramesLeft_ > 0) {
            frame = image_;
            image_ += frameBytes_;
            --imageFramesLeft_;
        } else {
            failed_ = true;
            mode_ = Mode::Silence;
        }
    } else if (mode_ == Mode::File) {
        if (blockPos_ < blockLen_ || FillBlock()) {
            frame = block_.data() + blockPos_;
            blockPos_ += frameBytes_;
        } else {
            failed_ = true;
            Close();
        }
    }
    if (!frame) {
        *first = *second = 0;
        return;
    }
    const unsigned bytes = bits_ / 8u;
    *first = DecodeSample(frame, bytes);
    *second = channels_ == 2 ? DecodeSample(frame + bytes, bytes) : *first;
}
