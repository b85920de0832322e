// 16-bit PCM as a RIFF/WAVE byte stream, into a file or into a stream sink.
// 5.1 with a low-frequency channel gets the 68-byte extensible header and is
// reordered from the decoder's order into WAV order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Where a streamed decode's bytes go; write returns -1 once stopped.
struct WavStreamSink {
    int (*write)(const void* data, int length, void* context);
    void* context;
};

struct WavOutput {
    WavStreamSink sink{};  // used when file is null
    std::FILE* file = nullptr;
    std::uint32_t sampleRate = 0;
    std::uint32_t bitsPerSample = 16;
    std::uint32_t channels = 0;
    std::uint32_t totalSamples = 0;  // over all channels
    std::uint32_t channelMask = 0;   // 0: the plain header
};

constexpr std::uint32_t kWavSizeCap = 0xFFFFFF00u;
constexpr std::uint32_t kMask51 = 0x3F;

// The header for the record's sizes: 44 bytes, or 68 with a channel mask.
std::vector<unsigned char> BuildWavHeader(const WavOutput& output);

// A null sink opens (creates or truncates) the path; null on failure.
WavOutput* OpenWavOutput(const char* path, const WavStreamSink* sink, std::uint32_t sampleRate,
                         std::uint32_t channels, std::uint32_t channelMask);
// Non-zero when written; 0 when the file write failed or the stream stopped.
int WriteWavSamples(WavOutput* output, const std::int16_t* samples, std::uint32_t count);
// Rewrites a file's header with the final sizes; frees the record.
void CloseWavOutput(WavOutput* output);
