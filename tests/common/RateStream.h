// Runs one rate converter over a whole stream: create, convert block by
// block, convert and drain, destroy. Written once for the engine's entry
// point and the outside module's, which take records of the same layout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "win32/mmreg.h"

struct RateStreamSpec {
    WAVEFORMATEX source{};
    WAVEFORMATEX destination{};
    int blockFrames = 4096;
    bool sourcePlanes = false;       // two channel buffers instead of interleaved input
    bool destinationPlanes = false;  // the same for the output
    std::uint16_t pointsMode = 0;
    std::uint16_t points = 0;
    int marginFrames = 1024;  // output room beyond the block converted to the destination rate (may be negative)
    bool drainUntilEmpty = false;  // repeat the drain while it still yields output
};

struct RateStreamResult {
    std::vector<unsigned char> output;  // interleaved
    std::vector<int> results;           // of every command
};

namespace ratestream {

inline void Split(const unsigned char* interleaved, std::size_t frames, int bytes, std::vector<unsigned char>& left,
                  std::vector<unsigned char>& right)
{
    left.resize(frames * bytes);
    right.resize(frames * bytes);
    for (std::size_t n = 0; n < frames; ++n) {
        std::memcpy(&left[n * bytes], interleaved + 2 * n * bytes, bytes);
        std::memcpy(&right[n * bytes], interleaved + (2 * n + 1) * bytes, bytes);
    }
}

inline void AppendJoined(std::vector<unsigned char>& out, const unsigned char* left, const unsigned char* right,
                         std::size_t frames, int bytes)
{
    for (std::size_t n = 0; n < frames; ++n) {
        out.insert(out.end(), left + n * bytes, left + (n + 1) * bytes);
        out.insert(out.end(), right + n * bytes, right + (n + 1) * bytes);
    }
}

}  // namespace ratestream

template <class Record>
RateStreamResult RunRateStream(int (*command)(Record*), const RateStreamSpec& setup,
                               const std::vector<unsigned char>& input)
{
    WAVEFORMATEX source = setup.source;
    WAVEFORMATEX destination = setup.destination;
    const int inBytes = source.wBitsPerSample / 8;
    const int outBytes = destination.wBitsPerSample / 8;
    const std::size_t inFrame = static_cast<std::size_t>(inBytes) * source.nChannels;
    const std::size_t outFrame = static_cast<std::size_t>(outBytes) * destination.nChannels;
    const bool inPlanes = setup.sourcePlanes && source.nChannels == 2;
    const bool outPlanes = setup.destinationPlanes && destination.nChannels == 2;

    RateStreamResult result;
    Record record{};
    record.nCommand = 2;
    record.dRatio = 1.0;
    record.wPointsMode = setup.pointsMode;
    record.wPoints = setup.points;
    record.lpSrcFormat = &source;
    record.lpDstFormat = &destination;
    result.results.push_back(command(&record));

    const std::size_t totalFrames = input.size() / inFrame;
    const auto roomFrames = static_cast<std::size_t>(
        std::max<long long>(1, static_cast<long long>(setup.blockFrames) * destination.nSamplesPerSec /
                                       source.nSamplesPerSec + 1 + setup.marginFrames));
    std::vector<unsigned char> out(roomFrames * outFrame), outLeft(roomFrames * outBytes),
        outRight(roomFrames * outBytes), inLeft, inRight;
    for (std::size_t at = 0;;) {
        const std::size_t frames = std::min<std::size_t>(setup.blockFrames, totalFrames - at);
        const bool last = at + frames >= totalFrames;
        record.nCommand = last ? 1 : 0;
        record.lpSrcFormat = &source;
        record.lpDstFormat = &destination;
        record.nSrcBytes = static_cast<std::int32_t>(frames * inFrame);
        if (inPlanes) {
            ratestream::Split(input.data() + at * inFrame, frames, inBytes, inLeft, inRight);
            record.lpSrc = inLeft.data();
            record.lpSrc2 = inRight.data();
        } else {
            record.lpSrc = frames > 0 ? const_cast<unsigned char*>(input.data() + at * inFrame) : nullptr;
            record.lpSrc2 = nullptr;
        }
        record.lpDst = outPlanes ? outLeft.data() : out.data();
        record.lpDst2 = outPlanes ? outRight.data() : nullptr;
        record.nDstBytes = static_cast<std::int32_t>(roomFrames * outFrame);
        record.nDstProduced = 0;
        result.results.push_back(command(&record));
        const std::size_t produced = static_cast<std::size_t>(record.nDstProduced);
        if (outPlanes)
            ratestream::AppendJoined(result.output, outLeft.data(), outRight.data(), produced / outFrame, outBytes);
        else
            result.output.insert(result.output.end(), out.begin(), out.begin() + produced);
        at += frames;
        if (last && (!setup.drainUntilEmpty || produced == 0))
            break;
    }
    record.nCommand = 3;
    result.results.push_back(command(&record));
    return result;
}
