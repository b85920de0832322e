#include "media/MediaInput.h"

#include <cstdio>

namespace mediaplatform {

namespace {

constexpr int kIoBufferBytes = 32768;

int ReadPacket(void* opaque, std::uint8_t* buffer, int count)
{
    const int got = static_cast<ByteSource*>(opaque)->Read(buffer, count);
    return got > 0 ? got : got == 0 ? AVERROR_EOF : AVERROR(EIO);
}

std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence)
{
    auto* source = static_cast<ByteSource*>(opaque);
    if (whence & AVSEEK_SIZE)
        return source->Size();
    whence &= ~AVSEEK_FORCE;
    const std::int64_t at = source->Seek(offset, whence);
    return at < 0 ? AVERROR(EIO) : at;
}

}  // namespace

MediaInput::~MediaInput()
{
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

bool MediaInput::Open(const char* path)
{
    av_log_set_level(AV_LOG_QUIET);
    if (avformat_open_input(&format_, path, nullptr, nullptr) < 0)
        return false;
    return OpenDecoder();
}

bool MediaInput::Open(ByteSource* source)
{
    av_log_set_level(AV_LOG_QUIET);
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer)
        return false;
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, source, ReadPacket, nullptr, SeekTo);
    format_ = io_ ? avformat_alloc_context() : nullptr;
    if (!io_ || !format_) {
        if (!io_)
            av_free(buffer);
        return false;
    }
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0)
        return false;
    return OpenDecoder();
}

bool MediaInput::OpenDecoder()
{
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

bool MediaInput::HasVideo() const
{
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        const AVStream* s = format_->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return true;
    }
    return false;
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

}  // namespace mediaplatform
