// One signal's (centre's or side's) three bands in series over a block.
#pragma once

#include <cstdint>

#include "LinearPhaseBand.h"

namespace midside {

// The bands and the signal's two block buffers: the block comes in `a`; Lo
// writes `b`, Mid `a`, Hi `b`, where the result is left.
struct SignalPath {
  LinearPhaseBand* lo = nullptr;
  LinearPhaseBand* mid = nullptr;
  LinearPhaseBand* hi = nullptr;
  float* a = nullptr;
  float* b = nullptr;
};

inline void RunSignalPath(const SignalPath& path, int32_t n) {
  path.lo->Process(path.a, path.b, n);
  path.mid->Process(path.b, path.a, n);
  path.hi->Process(path.a, path.b, n);
}

}  // namespace midside
