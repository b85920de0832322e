#include "MediaInput.h"

namespace qvtextract {

MediaInput::~MediaInput()
{
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool MediaInput::Open(const char* path)
{
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_open_input(&format_, path, nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(format_, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder)
        return false;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0)
        return false;
    codec_->pkt_timebase = format_->streams[stream_]->time_base;
    if (avcodec_open2(codec_, decoder, nullptr) < 0)
        return false;
    return codec_->sample_rate > 0 && codec_->ch_layout.nb_channels > 0;
}

long long MediaInput::DurationUs() const
{
    const AVStream* s = format_->streams[stream_];
    if (s->duration > 0)
        return av_rescale_q(s->duration, s->time_base, AV_TIME_BASE_Q);
    return format_->duration > 0 ? format_->duration : 0;
}

long long MediaInput::PositionUs(const AVPacket* packet) const
{
    const AVStream* s = format_->streams[stream_];
    if (packet->pts == AV_NOPTS_VALUE)
        return -1;
    const long long start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    return av_rescale_q(packet->pts - start, s->time_base, AV_TIME_BASE_Q);
}

}  // namespace qvtextract
