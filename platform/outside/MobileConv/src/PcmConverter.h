// Decoded audio frames to interleaved 16-bit samples at a chosen channel
// count and rate.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
}

#include <cstdint>
#include <vector>

class PcmConverter {
public:
    PcmConverter() = default;
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;
    ~PcmConverter();

    // 0 channels or rate keep the decoder's.
    bool open(const AVCodecContext* decoder, int channels, int rate);
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Samples over all channels; a null frame drains what is held back.
    const std::vector<std::int16_t>& convert(const AVFrame* frame);

private:
    SwrContext* swr_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    int inRate_ = 0;
    std::vector<std::int16_t> out_;
};
