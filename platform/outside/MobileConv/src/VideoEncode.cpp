#include "VideoEncode.h"

#include "EncodeAndWrite.h"

#include <cmath>

VideoEncoder::~VideoEncoder()
{
    avcodec_free_context(&encoder_);
    sws_freeContext(sws_);
    av_frame_free(&scaled_);
    av_packet_free(&packet_);
}

bool VideoEncoder::open(AVFormatContext* out, int width, int height, double frameRate, int kbps,
                        AVRational sourceTimeBase)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec == nullptr || width <= 0 || height <= 0 || frameRate <= 0)
        return false;
    out_ = out;
    sourceTimeBase_ = sourceTimeBase;
    frameRate_ = frameRate;
    encoder_ = avcodec_alloc_context3(codec);
    encoder_->width = width;
    encoder_->height = height;
    encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder_->time_base = av_d2q(1.0 / frameRate, 100000);
    encoder_->framerate = av_d2q(frameRate, 100000);
    encoder_->bit_rate = std::int64_t{kbps} * 1000;
    encoder_->gop_size = 15;
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    stream_ = avformat_new_stream(out, nullptr);
    scaled_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (stream_ == nullptr || scaled_ == nullptr || packet_ == nullptr || avcodec_open2(encoder_, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(stream_->codecpar, encoder_) < 0)
        return false;
    stream_->time_base = encoder_->time_base;
    scaled_->format = encoder_->pix_fmt;
    scaled_->width = width;
    scaled_->height = height;
    return av_frame_get_buffer(scaled_, 0) >= 0;
}

bool VideoEncoder::picture(const AVFrame* frame)
{
    const double seconds = frame->best_effort_timestamp == AV_NOPTS_VALUE
                               ? static_cast<double>(nextPts_) / frameRate_
                               : static_cast<double>(frame->best_effort_timestamp) * av_q2d(sourceTimeBase_);
    // The output picture this one stands for; earlier slots repeat it.
    const auto slot = static_cast<std::int64_t>(std::llround(seconds * frameRate_));
    if (slot < nextPts_)
        return true;
    sws_ = sws_getCachedContext(sws_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                encoder_->width, encoder_->height, encoder_->pix_fmt, SWS_BILINEAR, nullptr, nullptr,
                                nullptr);
    if (sws_ == nullptr || av_frame_make_writable(scaled_) < 0)
        return false;
    sws_scale(sws_, frame->data, frame->linesize, 0, frame->height, scaled_->data, scaled_->linesize);
    while (nextPts_ <= slot) {
        scaled_->pts = nextPts_++;
        if (!send(scaled_))
            return false;
    }
    return true;
}

bool VideoEncoder::finish()
{
    return send(nullptr);
}

bool VideoEncoder::send(const AVFrame* frame)
{
    return EncodeAndWrite(encoder_, frame, out_, stream_, packet_);
}
