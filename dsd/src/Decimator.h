// Filtering one block of one channel down to PCM rate.
#pragma once

#include "DecimationPlan.h"

#include <cstdint>

namespace vxdsd {

// x holds plan.History() samples of the previous block, then the block's
// plan.blockSamples. Returns the outputs written.
int FilterPolyphaseBlock(const DecimationPlan& plan, const KernelTable& kernels, const float* x, float* out);

// The frames k whose position floor(k x dsdRate / pcmRate) lies in
// [blockStart, blockStart + samples), in order; x as above.
int FilterDirectBlock(const DecimationPlan& plan, const KernelTable& kernels, const float* x,
                      std::int64_t blockStart, int samples, float* out);

// Most outputs one block can yield.
int MaxBlockOutputs(const DecimationPlan& plan);

} // namespace vxdsd
