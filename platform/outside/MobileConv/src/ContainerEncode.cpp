#include "ContainerEncode.h"

#include "EncodeAndWrite.h"
#include "MediaReader.h"
#include "VideoEncode.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <string>

namespace {

constexpr int kNoEncoder = -4;
constexpr int kOpenFailed = -2;
constexpr int kWriteFailed = -3;

const char* MuxerName(const std::string& format)
{
    if (format == "mp4")
        return "mp4";
    if (format == "3g2")
        return "3g2";
    return "3gp";
}

const AVCodec* FindEncoder(const std::string& name)
{
    if (name == "aac" || name.empty())
        return avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (name == "mp3")
        return avcodec_find_encoder(AV_CODEC_ID_MP3);
    return nullptr;
}

class EncodeSink final : public FrameSink {
public:
    EncodeSink(AVFormatContext* out, AVStream* stream, AVCodecContext* encoder, VideoEncoder* video,
               double duration, ConverterProgressFunc progress, void* context)
        : out_(out), stream_(stream), encoder_(encoder), video_(video), duration_(duration), progress_(progress),
          context_(context)
    {
        fifo_ = av_audio_fifo_alloc(encoder->sample_fmt, encoder->ch_layout.nb_channels, 4096);
        packet_ = av_packet_alloc();
    }
    ~EncodeSink() override
    {
        swr_free(&swr_);
        av_audio_fifo_free(fifo_);
        av_packet_free(&packet_);
    }
    bool audioFrame(const AVFrame* frame) override
    {
        if (swr_ == nullptr && !openResampler(frame))
            return false;
        const int room = swr_get_out_samples(swr_, frame->nb_samples);
        return convertInto(room, frame) && drain(false);
    }
    bool videoFrame(const AVFrame* frame) override { return video_ == nullptr || video_->picture(frame); }
    bool position(double seconds) override
    {
        if (progress_ == nullptr || duration_ <= 0)
            return true;
        const int percent = static_cast<int>(seconds * 100 / duration_);
        if (percent <= last_)
            return true;
        last_ = percent;
        return progress_(percent > 100 ? 100 : percent, context_) != 0;
    }
    bool finish()
    {
        if (swr_ != nullptr && !convertInto(swr_get_out_samples(swr_, 0), nullptr))
            return false;
        if (!drain(true) || !send(nullptr))
            return false;
        return video_ == nullptr || video_->finish();
    }

private:
    bool openResampler(const AVFrame* frame)
    {
        return swr_alloc_set_opts2(&swr_, &encoder_->ch_layout, encoder_->sample_fmt, encoder_->sample_rate,
                                   const_cast<AVChannelLayout*>(&frame->ch_layout), static_cast<AVSampleFormat>(frame->format),
                                   frame->sample_rate, 0, nullptr) >= 0 &&
               swr_init(swr_) >= 0;
    }
    bool convertInto(int room, const AVFrame* frame)
    {
        if (room <= 0)
            return true;
        uint8_t** planes = nullptr;
        if (av_samples_alloc_array_and_samples(&planes, nullptr, encoder_->ch_layout.nb_channels, room,
                                               encoder_->sample_fmt, 0) < 0)
            return false;
        const int got = swr_convert(swr_, planes, room,
                                    frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                    frame ? frame->nb_samples : 0);
        const bool ok = got < 0 || av_audio_fifo_write(fifo_, reinterpret_cast<void**>(planes), got) >= got;
        av_freep(&planes[0]);
        av_freep(&planes);
        return ok;
    }
    bool drain(bool all)
    {
        const int size = encoder_->frame_size > 0 ? encoder_->frame_size : 1152;
        while (av_audio_fifo_size(fifo_) >= size || (all && av_audio_fifo_size(fifo_) > 0)) {
            const int n = std::min(size, av_audio_fifo_size(fifo_));
            AVFrame* frame = av_frame_alloc();
            frame->nb_samples = n;
            frame->format = encoder_->sample_fmt;
            frame->sample_rate = encoder_->sample_rate;
            av_channel_layout_copy(&frame->ch_layout, &encoder_->ch_layout);
            bool ok = av_frame_get_buffer(frame, 0) >= 0 &&
                      av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame->data), n) == n;
            frame->pts = pts_;
            pts_ += n;
            ok = ok && send(frame);
            av_frame_free(&frame);
            if (!ok)
                return false;
        }
        return true;
    }
    bool send(const AVFrame* frame) { return EncodeAndWrite(encoder_, frame, out_, stream_, packet_); }

    AVFormatContext* out_;
    AVStream* stream_;
    AVCodecContext* encoder_;
    VideoEncoder* video_;
    double duration_;
    ConverterProgressFunc progress_;
    void* context_;
    SwrContext* swr_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    AVPacket* packet_ = nullptr;
    std::int64_t pts_ = 0;
    int last_ = -1;
};

}  // namespace

int EncodeToContainer(const ConverterOptions& options, ConverterProgressFunc progress, void* context)
{
    MediaReader reader;
    if (!reader.open(options.input.c_str()) || !reader.openDecoders(true, false))
        return kOpenFailed;
    const AVCodec* codec = FindEncoder(options.audioCodec);
    if (codec == nullptr)
        return kNoEncoder;
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, MuxerName(options.format), options.output.c_str()) < 0)
        return kOpenFailed;
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    const int channels = options.channels > 0 ? options.channels : reader.audio()->ch_layout.nb_channels;
    av_channel_layout_default(&encoder->ch_layout, channels);
    encoder->sample_rate = options.sampleRate > 0 ? options.sampleRate : reader.audio()->sample_rate;
    encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    encoder->bit_rate = std::int64_t{options.audioKbpsPerChannel} * channels * 1000;
    encoder->time_base = AVRational{1, encoder->sample_rate};
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    VideoEncoder video;
    const bool withVideo = options.videoCodec == "mpeg4" && reader.videoStream() != nullptr &&
                           reader.openDecoders(false, true);
    int result = kOpenFailed;
    if (withVideo && !video.open(out, options.width, options.height, options.frameRate, options.videoKbps,
                                 reader.videoStream()->time_base)) {
        avcodec_free_context(&encoder);
        avformat_free_context(out);
        return kNoEncoder;
    }
    AVStream* stream = avformat_new_stream(out, nullptr);
    if (stream != nullptr && avcodec_open2(encoder, codec, nullptr) >= 0 &&
        avcodec_parameters_from_context(stream->codecpar, encoder) >= 0 &&
        avio_open(&out->pb, options.output.c_str(), AVIO_FLAG_WRITE) >= 0) {
        stream->time_base = encoder->time_base;
        result = kWriteFailed;
        if (avformat_write_header(out, nullptr) >= 0) {
            EncodeSink sink(out, stream, encoder, withVideo ? &video : nullptr, reader.durationSeconds(), progress,
                            context);
            const int run = reader.run(sink);
            const bool finished = sink.finish();
            const bool trailer = av_write_trailer(out) >= 0;
            result = run < 0 ? run : finished && trailer ? 0 : kWriteFailed;
        }
        avio_closep(&out->pb);
    }
    avcodec_free_context(&encoder);
    avformat_free_context(out);
    return result;
}
