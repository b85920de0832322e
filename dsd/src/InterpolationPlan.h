// How a PCM rate is brought up to a DSD rate: the configuration of the pair,
// the interpolation prototype and its tables, and the sizes of the stream.
#pragma once

#include "AlignedBuffer.h"
#include "Kernels.h"

#include <cstdint>
#include <vector>

namespace vxdsd {

enum class InterpolationPath { Polyphase, Multistage, Unity };

struct InterpolationPlan {
    int dsdRate = 0;
    int pcmRate = 0;
    int l = 1;               // configured phase count
    int m = 1;
    int blockFrames = 0;     // B
    bool integral = false;
    InterpolationPath path = InterpolationPath::Polyphase;
    float phaseGain = 1.0f;  // on the tables: unit gain at DC
    int tapCount = 0;        // T
    AlignedFloats prototype; // T + L
    std::vector<AlignedFloats> tables;
    std::vector<const float*> tablePointers;
    std::vector<PhaseEntry> entries;

    int History() const { return path == InterpolationPath::Polyphase ? tapCount / l : 0; }
    // DSD samples per channel that one block of B frames yields on the polyphase and unity paths.
    int BlockOutput() const { return static_cast<int>(static_cast<std::int64_t>(l) * blockFrames / m); }
    // Zero frames after the input, so that the filter's delayed tail comes out.
    int ZeroTailFrames() const;
    // Leading DSD bytes per channel that only carry the filter's delay.
    int SkipBytes() const;
};

InterpolationPlan MakeInterpolationPlan(int dsdRate, int pcmRate);

// DSD bytes per channel of a conversion of `frames` PCM frames.
std::uint64_t DsdBytesPerChannel(std::uint64_t frames, int dsdRate, int pcmRate);

} // namespace vxdsd
