#include "VxFLAC/VxFLAC.h"

#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int FLAC_EncodePcm(const char* target, const std::int32_t* samples, std::uint64_t frames, int channels,
                   unsigned sampleRate, int bitsPerSample, int level)
{
    if (!target || (!samples && frames > 0) || channels < 1 || channels > 8 || sampleRate == 0 ||
        (bitsPerSample != 8 && bitsPerSample != 16 && bitsPerSample != 24) || level < 0 || level > 8)
        return 0;
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    if (!encoder)
        return 0;
    bool done = FLAC__stream_encoder_set_channels(encoder, static_cast<unsigned>(channels)) &&
                FLAC__stream_encoder_set_bits_per_sample(encoder, static_cast<unsigned>(bitsPerSample)) &&
                FLAC__stream_encoder_set_sample_rate(encoder, sampleRate) &&
                FLAC__stream_encoder_set_compression_level(encoder, static_cast<unsigned>(level)) &&
                FLAC__stream_encoder_set_total_samples_estimate(encoder, frames) &&
                FLAC__stream_encoder_init_file(encoder, target, nullptr, nullptr) == FLAC__STREAM_ENCODER_INIT_STATUS_OK;
    // In blocks, so that a long file needs no second copy of its samples.
    constexpr std::uint64_t kBlock = 8192;
    for (std::uint64_t at = 0; done && at < frames; at += kBlock) {
        const auto count = static_cast<unsigned>(std::min(kBlock, frames - at));
        done = FLAC__stream_encoder_process_interleaved(encoder, samples + at * static_cast<unsigned>(channels), count);
    }
    done = FLAC__stream_encoder_finish(encoder) && done;
    FLAC__stream_encoder_delete(encoder);
    if (!done)
        std::remove(target);
    return done ? 1 : 0;
}
