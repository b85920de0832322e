// Filtering one block of one channel down to PCM rate.
#pragma once

#include "DecimationPlan.h"

#include <cstdint>
#include <vector>

namespace vxdsd {

// x holds plan.History() samples of the previous block, then the block's
// plan.blockSamples. Returns the outputs written.
int FilterPolyphaseBlock(const DecimationPlan& plan, const KernelTable& kernels, const float* x, float* out);

// The frames k whose position floor(k x dsdRate / pcmRate) lies in
// [blockStart, blockStart + samples), in order; x as above.
int FilterDirectBlock(const DecimationPlan& plan, const KernelTable& kernels, const float* x,
                      std::int64_t blockStart, int samples, float* out);

// The polyphase form at L = 1 with a step of whole bytes can sum the taps of
// eight samples at once: table[k x 256 + byte] is the sum for the k-th byte of
// the window.
bool UsesByteTable(const DecimationPlan& plan);
std::vector<float> BuildByteTable(const DecimationPlan& plan, bool lsbFirst);
// bytes: plan.History() / 8 bytes of the previous block, then the block's.
// Without history (the first block) the window starts at the block.
int FilterBytes(const DecimationPlan& plan, const std::vector<float>& table, const unsigned char* bytes,
                bool withHistory, float* out);

// Most outputs one block can yield.
int MaxBlockOutputs(const DecimationPlan& plan);

} // namespace vxdsd
