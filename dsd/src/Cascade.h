// DSD brought down to PCM in two stages: whole bytes summed through tables
// down to a middle rate (four times the rate family's base, 176.4 or
// 192 kHz, doubled up to 40 % of the PCM rate and four times the band but
// at most an eighth of the DSD rate), then a polyphase low-pass to the PCM
// rate. One long filter at the DSD rate could not keep the modulator's noise
// above the band from folding into it at a cost that stays below a plain
// decode's.
#pragma once

#include "AlignedBuffer.h"
#include "Kernels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vxdsd {

struct CascadePlan {
    int dsdRate = 0;
    int pcmRate = 0;

    // First stage: a window of firstTaps DSD samples (a multiple of 8) every
    // m1 samples; intermediate sample n sums the window that ends with DSD
    // sample (n + 1) x m1 - 1. The taps carry the gain that brings half
    // modulation to full scale.
    int m1 = 1;
    int firstTaps = 0;
    std::vector<double> first;

    // Second stage: up by l2, down by m2. Frame k sums phaseTaps intermediate
    // samples ending at floor((k x m2 + gridOffset) / l2) with the table of
    // phase (k x m2 + gridOffset) mod l2; each table is in time order.
    int l2 = 1;
    int m2 = 1;
    int phaseTaps = 0;
    std::int64_t gridOffset = 0;
    std::vector<AlignedFloats> tables;
    std::vector<const float*> tablePointers;

    // Frame k + delayFrames is the input at DSD time k x dsdRate / pcmRate exactly.
    int delayFrames = 0;
    // DSD bytes per channel each block reaches back (and the tail that flushes the filters).
    int historyBytes = 0;
};

// The pairs that take the two stages: 44.1 and 48 kHz and their doublings up
// to 16 times, from DSD rates of 64 times 44.1 or 48 kHz and their doublings.
bool UsesCascade(int dsdRate, int pcmRate);
std::shared_ptr<const CascadePlan> MakeCascade(int dsdRate, int pcmRate);

// table[k x 256 + byte]: the first stage's sum over the k-th byte of its window.
std::vector<float> BuildCascadeByteTable(const CascadePlan& plan, bool lsbFirst);

// The first stage of one bit order in the form this processor sums fastest:
// with AVX2 and FMA the taps over the unpacked samples, else the byte table.
// With them the second stage also sums the frames of a ratio of 1 or 2 to
// the middle rate side by side in vectors.
struct FirstStage {
    bool lsbFirst = false;
    bool multiply = false;
    std::vector<float> byteTable; // the table form
    AlignedFloats taps;           // the multiplying form, in time order
};
bool MultipliesFirstStage();
FirstStage MakeFirstStage(const CascadePlan& plan, bool lsbFirst, bool multiply = MultipliesFirstStage());

// Intermediate samples one block of `samples` DSD samples (a multiple of 8)
// can need, and the most frames it yields.
int CascadeScratch(const CascadePlan& plan, int samples);
int CascadeMaxFrames(const CascadePlan& plan, int samples);

// bytes: plan.historyBytes of the channel before blockStart (a multiple of 8),
// then the block's samples / 8. scratch holds CascadeScratch floats, entries
// CascadeMaxFrames. Returns the frames written to out, in order.
int FilterCascadeBlock(const CascadePlan& plan, const KernelTable& kernels, const FirstStage& firstStage,
                       const unsigned char* bytes, std::int64_t blockStart, int samples, float* scratch,
                       PhaseEntry* entries, float* out);

} // namespace vxdsd
