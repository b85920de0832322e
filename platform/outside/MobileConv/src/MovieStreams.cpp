#include "MovieStreams.h"

#include "PcmConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <vector>

namespace {

constexpr std::size_t kAudioPiece = 8192;
constexpr int kNoStream = -3;

class AudioPieces final : public FrameSink {
public:
    AudioPieces(PcmConverter& pcm, ConverterWriteFunc write, void* context) : pcm_(pcm), write_(write), context_(context)
    {
    }
    bool audioFrame(const AVFrame* frame) override { return send(pcm_.convert(frame)); }
    bool videoFrame(const AVFrame*) override { return true; }
    bool position(double) override { return true; }
    bool send(const std::vector<std::int16_t>& samples)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
        const std::size_t total = samples.size() * 2;
        for (std::size_t done = 0; done < total;) {
            const std::size_t piece = total - done < kAudioPiece ? total - done : kAudioPiece;
            if (write_(bytes + done, static_cast<int>(piece), context_) == -1)
                return false;
            done += piece;
        }
        return true;
    }

private:
    PcmConverter& pcm_;
    ConverterWriteFunc write_;
    void* context_;
};

class Pictures final : public FrameSink {
public:
    Pictures(int width, int height, ConverterWriteFunc write, void* context)
        : width_(width), height_(height), write_(write), context_(context),
          pixels_(static_cast<std::size_t>(width) * height * 3)
    {
    }
    ~Pictures() override { sws_freeContext(sws_); }
    bool audioFrame(const AVFrame*) override { return true; }
    bool videoFrame(const AVFrame* frame) override
    {
        sws_ = sws_getCachedContext(sws_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                    width_, height_, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (sws_ == nullptr)
            return false;
        // Bottom-up rows, as a device-independent bitmap stores them.
        const int stride = width_ * 3;
        std::uint8_t* target[1] = {pixels_.data() + static_cast<std::size_t>(height_ - 1) * stride};
        const int strides[1] = {-stride};
        sws_scale(sws_, frame->data, frame->linesize, 0, frame->height, target, strides);
        return write_(pixels_.data(), static_cast<int>(pixels_.size()), context_) != -1;
    }
    bool position(double) override { return true; }

private:
    int width_;
    int height_;
    ConverterWriteFunc write_;
    void* context_;
    std::vector<std::uint8_t> pixels_;
    SwsContext* sws_ = nullptr;
};

}  // namespace

void DescribeMovie(const MediaReader& reader, ConverterInfo& info)
{
    info = ConverterInfo{};
    info.seconds = reader.durationSeconds();
    if (const AVStream* audio = reader.audioStream()) {
        info.channels = audio->codecpar->ch_layout.nb_channels;
        info.sampleRate = audio->codecpar->sample_rate;
    }
    if (const AVStream* video = reader.videoStream()) {
        info.width = video->codecpar->width;
        info.height = video->codecpar->height;
        const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
        info.frameRate = rate.den > 0 ? static_cast<float>(av_q2d(rate)) : 0.0f;
    }
}

int StreamAudio(MediaReader& reader, const ConverterOptions& options, ConverterWriteFunc write, void* context)
{
    if (!reader.openDecoders(true, false))
        return kNoStream;
    PcmConverter pcm;
    if (!pcm.open(reader.audio(), 0, 0))
        return kNoStream;
    reader.seek(options.startSeconds);
    AudioPieces sink(pcm, write, context);
    const int run = reader.run(sink);
    if (run == 0)
        sink.send(pcm.convert(nullptr));
    return run < 0 ? run : 0;
}

int StreamPictures(MediaReader& reader, const ConverterOptions& options, ConverterWriteFunc write, void* context)
{
    if (!reader.openDecoders(false, true))
        return kNoStream;
    const int width = options.width > 0 ? options.width : reader.video()->width;
    const int height = options.height > 0 ? options.height : reader.video()->height;
    if (width <= 0 || height <= 0)
        return kNoStream;
    reader.seek(options.startSeconds);
    Pictures sink(width, height, write, context);
    const int run = reader.run(sink);
    return run < 0 ? run : 0;
}
