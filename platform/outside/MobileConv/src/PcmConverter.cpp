#include "PcmConverter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

PcmConverter::~PcmConverter()
{
    swr_free(&swr_);
}

bool PcmConverter::open(const AVCodecContext* decoder, int channels, int rate)
{
    channels_ = channels > 0 ? channels : decoder->ch_layout.nb_channels;
    rate_ = rate > 0 ? rate : decoder->sample_rate;
    inRate_ = decoder->sample_rate;
    if (channels_ <= 0 || rate_ <= 0 || inRate_ <= 0)
        return false;
    AVChannelLayout outLayout{};
    if (channels_ == decoder->ch_layout.nb_channels)
        av_channel_layout_copy(&outLayout, &decoder->ch_layout);
    else
        av_channel_layout_default(&outLayout, channels_);
    const int made = swr_alloc_set_opts2(&swr_, &outLayout, AV_SAMPLE_FMT_S16, rate_, const_cast<AVChannelLayout*>(&decoder->ch_layout),
                                         decoder->sample_fmt, inRate_, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    return made >= 0 && swr_init(swr_) >= 0;
}

const std::vector<std::int16_t>& PcmConverter::convert(const AVFrame* frame)
{
    const int inSamples = frame != nullptr ? frame->nb_samples : 0;
    const int room = swr_get_out_samples(swr_, inSamples);
    out_.resize(static_cast<std::size_t>(room > 0 ? room : 0) * channels_);
    if (room <= 0) {
        out_.clear();
        return out_;
    }
    auto* target = reinterpret_cast<std::uint8_t*>(out_.data());
    const int got = swr_convert(swr_, &target, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data)
                                                           : nullptr, inSamples);
    out_.resize(static_cast<std::size_t>(got > 0 ? got : 0) * channels_);
    return out_;
}
