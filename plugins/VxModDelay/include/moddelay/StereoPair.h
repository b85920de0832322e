// Left and right side by side in one vector register. Each lane does the
// scalar operations in their order, so the results are bit for bit theirs.
#pragma once

#include <cstdint>

namespace moddelay {

typedef double StereoPair __attribute__((vector_size(16)));
typedef int64_t StereoMask __attribute__((vector_size(16)));

// A lane that is not finite becomes 0 (x - x is 0 exactly for finite x).
inline StereoPair FiniteOrZero(StereoPair v) {
  return reinterpret_cast<StereoPair>(reinterpret_cast<StereoMask>(v) & (v - v == StereoPair{0.0, 0.0}));
}

}  // namespace moddelay
