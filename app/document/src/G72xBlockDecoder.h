// One G.721 or G.726 decoding of WAVE data (tags 64 and 100) with its own
// state: two 4-bit codes per byte, high nibble first, to 16-bit samples.
#pragma once

#include "document/G72xDecoders.h"

#include "win32/mmreg.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class G72xBlockDecoder {
public:
    explicit G72xBlockDecoder(WORD tag) : g726_(tag == WAVE_FORMAT_G726_ADPCM) { InitG72xState(&state_); }

    // The decoders know 8000 Hz mono only; any other header is refused.
    static bool Accepts(const WAVEFORMATEX& format)
    {
        return (format.wFormatTag == WAVE_FORMAT_G721_ADPCM || format.wFormatTag == WAVE_FORMAT_G726_ADPCM) &&
               format.nChannels == 1 && format.nSamplesPerSec == 8000;
    }
    static WAVEFORMATEX OutputFormat()
    {
        WAVEFORMATEX pcm{};
        pcm.wFormatTag = WAVE_FORMAT_PCM;
        pcm.nChannels = 1;
        pcm.nSamplesPerSec = 8000;
        pcm.nAvgBytesPerSec = 16000;
        pcm.nBlockAlign = 2;
        pcm.wBitsPerSample = 16;
        return pcm;
    }

    // The state runs on from block to block. Returns the PCM bytes (4 per code byte).
    std::size_t Decode(const std::uint8_t* codes, std::size_t count, std::int16_t* samples)
    {
        if (!g726_)
            return G721DecodeBuffer(codes, samples, count, &state_);
        nibbles_.resize(count * 2);
        for (std::size_t i = 0; i < count; ++i) {
            nibbles_[2 * i] = static_cast<std::int16_t>(codes[i] >> 4);
            nibbles_[2 * i + 1] = static_cast<std::int16_t>(codes[i] & 0x0F);
        }
        G726DecodeBuffer(nibbles_.data(), samples, count * 2, reset_, &state_);
        reset_ = false;
        return count * 4;
    }

private:
    bool g726_;
    bool reset_ = true;
    G72xState state_;
    std::vector<std::int16_t> nibbles_;
};
