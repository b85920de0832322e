#include "media/AudioTrackReader.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace mediaplatform {

namespace {

constexpr int kMaxChannels = 8;

WAVEFORMATEX PcmFormat(int channels, int rate, int bits)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = static_cast<WORD>(bits);
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return f;
}

// What swresample writes for an output format; 24-bit goes through 32-bit.
AVSampleFormat ConverterFormat(const WAVEFORMATEX& f)
{
    if (f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
        return f.wBitsPerSample == 32 ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_NONE;
    if (f.wFormatTag != WAVE_FORMAT_PCM)
        return AV_SAMPLE_FMT_NONE;
    switch (f.wBitsPerSample) {
    case 8:
        return AV_SAMPLE_FMT_U8;
    case 16:
        return AV_SAMPLE_FMT_S16;
    case 24:
    case 32:
        return AV_SAMPLE_FMT_S32;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

}  // namespace

AudioTrackReader::~AudioTrackReader()
{
    swr_free(&swr_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
}

bool AudioTrackReader::Open(const char* path)
{
    return input_.Open(path) && Prepare();
}

bool AudioTrackReader::Open(ByteSource* source)
{
    return input_.Open(source) && Prepare();
}

bool AudioTrackReader::Prepare()
{
    const AVCodecContext* codec = input_.Codec();
    const int channels = codec->ch_layout.nb_channels;
    if (channels > kMaxChannels)
        return false;
    source_ = PcmFormat(channels, codec->sample_rate, 16);
    output_ = source_;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    return packet_ && frame_ && MakeConverter();
}

bool AudioTrackReader::SetOutputFormat(const WAVEFORMATEX& format)
{
    if (ConverterFormat(format) == AV_SAMPLE_FMT_NONE || format.nChannels < 1 || format.nChannels > kMaxChannels ||
        format.nSamplesPerSec < 1 || format.nBlockAlign != format.nChannels * format.wBitsPerSample / 8)
        return false;
    const WAVEFORMATEX previous = output_;
    output_ = format;
    output_.cbSize = 0;
    if (MakeConverter())
        return true;
    output_ = previous;
    MakeConverter();
    return false;
}

bool AudioTrackReader::MakeConverter()
{
    swr_free(&swr_);
    const AVCodecContext* codec = input_.Codec();
    AVChannelLayout in{};
    AVChannelLayout out{};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, codec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&in, &codec->ch_layout);
    if (output_.nChannels == in.nb_channels)
        av_channel_layout_copy(&out, &in);
    else
        av_channel_layout_default(&out, output_.nChannels);
    const int made = swr_alloc_set_opts2(&swr_, &out, ConverterFormat(output_),
                                         static_cast<int>(output_.nSamplesPerSec), &in, codec->sample_fmt,
                                         codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    return made >= 0 && swr_init(swr_) >= 0;
}

WAVEFORMATEX AudioTrackReader::StreamFormat() const
{
    const AVCodecParameters* p = input_.Format()->streams[input_.StreamIndex()]->codecpar;
    WAVEFORMATEX f = source_;
    if (p->codec_tag > 0 && p->codec_tag <= 0xFFFF)
        f.wFormatTag = static_cast<WORD>(p->codec_tag);
    if (p->bit_rate > 0)
        f.nAvgBytesPerSec = static_cast<DWORD>(p->bit_rate / 8);
    if (p->block_align > 0 && p->block_align <= 0xFFFF)
        f.nBlockAlign = static_cast<WORD>(p->block_align);
    return f;
}

std::int64_t AudioTrackReader::DurationHns() const
{
    return input_.DurationUs() * 10;
}

std::int64_t AudioTrackReader::PositionHns() const
{
    return (startFrames_ + deliveredFrames_) * 10'000'000 / output_.nSamplesPerSec;
}

bool AudioTrackReader::Seek(std::int64_t hns)
{
    if (hns < 0)
        return false;
    const std::int64_t us = hns / 10;
    if (avformat_seek_file(input_.Format(), -1, INT64_MIN, us, us, 0) < 0 && us > 0)
        return false;
    avcodec_flush_buffers(input_.Codec());
    if (!MakeConverter())
        return false;
    // Decoding restarts at a packet at or before the time; what lies before
    // it is dropped once the first frame tells where decoding stands.
    startFrames_ = hns * output_.nSamplesPerSec / 10'000'000;
    skipFrames_ = -1;
    deliveredFrames_ = 0;
    draining_ = ended_ = false;
    return true;
}

int AudioTrackReader::ConvertFrame(const AVFrame* frame, std::vector<std::uint8_t>& out)
{
    const int in = frame ? frame->nb_samples : 0;
    const int room = swr_get_out_samples(swr_, in);
    if (room < 0)
        return -1;
    const int bits = output_.wBitsPerSample;
    const int channels = output_.nChannels;
    const int wideBytes = bits == 24 ? 4 : bits / 8;
    wide_.resize(static_cast<std::size_t>(room) * channels * wideBytes + 1);
    std::uint8_t* dst = wide_.data();
    const int got = swr_convert(swr_, &dst, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data)
                                                        : nullptr, in);
    if (got < 0)
        return -1;
    std::int64_t first = 0;
    if (skipFrames_ > 0) {
        first = std::min<std::int64_t>(skipFrames_, got);
        skipFrames_ -= first;
    }
    const int frames = got - static_cast<int>(first);
    out.resize(static_cast<std::size_t>(frames) * output_.nBlockAlign);
    const std::uint8_t* from = wide_.data() + first * channels * wideBytes;
    if (bits == 24) {
        // The top three bytes of each little-endian 32-bit sample.
        for (int i = 0; i < frames * channels; ++i)
            std::memcpy(out.data() + i * 3, from + i * 4 + 1, 3);
    } else {
        std::memcpy(out.data(), from, out.size());
    }
    deliveredFrames_ += frames;
    return 1;
}

int AudioTrackReader::Receive(std::vector<std::uint8_t>& out)
{
    const int rc = avcodec_receive_frame(input_.Codec(), frame_);
    if (rc < 0)
        return rc == AVERROR_EOF ? 0 : 2;
    if (skipFrames_ < 0) {
        const AVStream* s = input_.Format()->streams[input_.StreamIndex()];
        const std::int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        const std::int64_t pts = frame_->best_effort_timestamp;
        std::int64_t at = 0;
        if (pts != AV_NOPTS_VALUE)
            at = av_rescale_q(pts - start, s->time_base, AVRational{1, static_cast<int>(output_.nSamplesPerSec)});
        skipFrames_ = std::max<std::int64_t>(0, startFrames_ - at);
    }
    const int converted = ConvertFrame(frame_, out);
    av_frame_unref(frame_);
    return converted;
}

int AudioTrackReader::NextSample(std::vector<std::uint8_t>& out)
{
    out.clear();
    while (!ended_) {
        const int got = Receive(out);
        if (got == 1 || got < 0)
            return got;
        if (got == 0) {
            // The decoder is drained: the converter's tail ends the track.
            ended_ = true;
            return ConvertFrame(nullptr, out) < 0 ? -1 : 1;
        }
        if (draining_) {
            ended_ = true;
            break;
        }
        const int read = av_read_frame(input_.Format(), packet_);
        if (read < 0) {
            if (read != AVERROR_EOF && read != AVERROR(EIO) && read != AVERROR_INVALIDDATA)
                return -1;
            draining_ = true;
            avcodec_send_packet(input_.Codec(), nullptr);
            continue;
        }
        if (packet_->stream_index == input_.StreamIndex())
            avcodec_send_packet(input_.Codec(), packet_);
        av_packet_unref(packet_);
    }
    return 0;
}

}  // namespace mediaplatform
