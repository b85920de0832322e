// How a DSD rate is brought down to a PCM rate: the ratio, the form of the
// filter, its designed taps and tables, and the block geometry.
#pragma once

#include "AlignedBuffer.h"
#include "Cascade.h"
#include "Kernels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vxdsd {

enum class DecimationForm { Polyphase, Direct, Cascade };

struct DecimationPlan {
    int dsdRate = 0;
    int pcmRate = 0;
    int l = 1;               // interpolation factor (1 in the direct form)
    int m = 1;               // decimation factor
    int blockSamples = 0;    // K: DSD samples per channel and block
    DecimationForm form = DecimationForm::Polyphase;
    float gain = 1.0f;       // s, on the phase tables (and the direct form's taps)
    int tapCount = 0;        // T
    AlignedFloats prototype; // T + L taps
    std::vector<AlignedFloats> tables;
    std::vector<const float*> tablePointers;
    std::vector<PhaseEntry> entries;
    std::shared_ptr<const CascadePlan> cascade; // the two stages of the cascade form

    // Samples each block's filter reaches back into the previous block.
    int History() const;
    // Frames the filter's delay puts before the first real output.
    int DelayFrames() const;
    // DSD bytes per channel appended at the end so that the delayed tail comes out.
    int PadBytes() const;
};

// The streaming (whole-file) converter's plan; callerBlock is K.
DecimationPlan MakeStreamPlan(int dsdRate, int pcmRate, int callerBlock);
// The real-time block converter's plan for blocks of blockBytes (both channels).
DecimationPlan MakeBlockPlan(int dsdRate, int pcmRate, int blockBytes);

// Entries {phase, input} over K input positions: the outputs of one block.
std::vector<PhaseEntry> BuildEntryTable(int blockSamples, int l, int m);

} // namespace vxdsd
