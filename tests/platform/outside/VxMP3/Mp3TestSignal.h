// PCM test signals and a helper that runs a whole stream through the encoder.
#pragma once

#include "PcmFormat.h"
#include "VxMP3/VxMP3.h"

#include <cmath>
#include <cstdint>
#include <vector>

// Channel c of frame i: a sine of 440 Hz (left) or 660 Hz (right) at half scale.
inline double TestTone(std::size_t i, int c, DWORD rate)
{
    const double pi = 3.14159265358979323846;
    const double freq = c == 0 ? 440.0 : 660.0;
    return 0.5 * std::sin(2 * pi * freq * static_cast<double>(i) / rate);
}

// Interleaved PCM in the WAVE layout (8-bit unsigned, 16-bit little-endian).
inline std::vector<unsigned char> TestTonePcm(const WAVEFORMATEX& f, std::size_t frames)
{
    std::vector<unsigned char> pcm;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < f.nChannels; ++c) {
            const double v = TestTone(i, c, f.nSamplesPerSec);
            if (f.wBitsPerSample == 8) {
                pcm.push_back(static_cast<unsigned char>(128 + std::lround(v * 127)));
            } else {
                const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
                pcm.push_back(static_cast<unsigned char>(s & 0xFF));
                pcm.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
            }
        }
    }
    return pcm;
}

// Feeds pcm in pieces of pieceBytes with an output buffer of outputSize,
// drains the stream and returns every MP3 byte; empty when a call failed.
inline std::vector<unsigned char> EncodeAll(const std::vector<unsigned char>& pcm, std::size_t pieceBytes,
                                            DWORD outputSize)
{
    std::vector<unsigned char> mp3;
    std::vector<unsigned char> out(outputSize);
    for (std::size_t at = 0; at < pcm.size(); at += pieceBytes) {
        const auto n = static_cast<DWORD>(std::min(pieceBytes, pcm.size() - at));
        int got = MP3StreamEncode(pcm.data() + at, n, out.data(), outputSize);
        while (got > 0) {
            mp3.insert(mp3.end(), out.begin(), out.begin() + got);
            if (static_cast<DWORD>(got) < outputSize)
                break;
            got = MP3StreamEncode(nullptr, 0, out.data(), outputSize);
        }
        if (got < 0)
            return {};
    }
    for (;;) {
        const int got = MP3StreamEncode_End(out.data(), outputSize);
        if (got < 0)
            return {};
        if (got == 0)
            break;
        mp3.insert(mp3.end(), out.begin(), out.begin() + got);
    }
    return mp3;
}
