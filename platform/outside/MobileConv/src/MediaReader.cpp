#include "MediaReader.h"

#include <cstdint>
#include <initializer_list>

MediaReader::~MediaReader()
{
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    if (format_ != nullptr)
        avformat_close_input(&format_);
}

bool MediaReader::open(const char* path)
{
    if (avformat_open_input(&format_, path, nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(format_, nullptr) < 0)
        return false;
    audioIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // An attached picture (cover art) is no video stream.
    if (videoIndex_ >= 0 && (format_->streams[videoIndex_]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        videoIndex_ = -1;
    return true;
}

bool MediaReader::openDecoder(int index, AVCodecContext*& context)
{
    if (index < 0)
        return false;
    const AVStream* stream = format_->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr)
        return false;
    context = avcodec_alloc_context3(codec);
    if (context == nullptr || avcodec_parameters_to_context(context, stream->codecpar) < 0)
        return false;
    context->pkt_timebase = stream->time_base;
    return avcodec_open2(context, codec, nullptr) >= 0;
}

bool MediaReader::openDecoders(bool audio, bool video)
{
    if (audio && !openDecoder(audioIndex_, audio_))
        return false;
    if (video && !openDecoder(videoIndex_, video_))
        return false;
    return true;
}

double MediaReader::durationSeconds() const
{
    if (format_->duration > 0)
        return static_cast<double>(format_->duration) / AV_TIME_BASE;
    const AVStream* stream = audioIndex_ >= 0 ? format_->streams[audioIndex_] : nullptr;
    if (stream != nullptr && stream->duration > 0)
        return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return 0.0;
}

void MediaReader::seek(double seconds)
{
    if (seconds <= 0)
        return;
    startSeconds_ = seconds;
    const auto target = static_cast<std::int64_t>(seconds * AV_TIME_BASE);
    avformat_seek_file(format_, -1, INT64_MIN, target, target, 0);
}

bool MediaReader::deliver(AVCodecContext* context, int index, FrameSink& sink, AVFrame* frame)
{
    const AVStream* stream = format_->streams[index];
    while (avcodec_receive_frame(context, frame) >= 0) {
        const double at = frame->best_effort_timestamp == AV_NOPTS_VALUE
                              ? startSeconds_
                              : static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base);
        bool go = true;
        if (at + 1e-6 >= startSeconds_)
            go = context == audio_ ? sink.audioFrame(frame) : sink.videoFrame(frame);
        av_frame_unref(frame);
        if (!go)
            return false;
    }
    return true;
}

int MediaReader::run(FrameSink& sink)
{
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int result = 0;
    for (;;) {
        const int read = av_read_frame(format_, packet);
        if (read < 0) {
            result = read == AVERROR_EOF ? 0 : read;
            break;
        }
        AVCodecContext* context = packet->stream_index == audioIndex_   ? audio_
                                  : packet->stream_index == videoIndex_ ? video_
                                                                        : nullptr;
        bool go = true;
        if (context != nullptr) {
            const AVStream* stream = format_->streams[packet->stream_index];
            if (packet->pts != AV_NOPTS_VALUE)
                go = sink.position(static_cast<double>(packet->pts) * av_q2d(stream->time_base));
            if (go && avcodec_send_packet(context, packet) >= 0)
                go = deliver(context, packet->stream_index, sink, frame);
        }
        av_packet_unref(packet);
        if (!go) {
            result = 1;
            break;
        }
    }
    if (result == 0) {
        for (AVCodecContext* context : {audio_, video_}) {
            if (context == nullptr)
                continue;
            avcodec_send_packet(context, nullptr);
            if (!deliver(context, context == audio_ ? audioIndex_ : videoIndex_, sink, frame)) {
                result = 1;
                break;
            }
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return result;
}
