// A reproducible noise source for the engine tests: the same values on
// every machine and standard library, which the pinned output hashes need.
#pragma once

#include <cstdint>

namespace reverbb_test {

struct XorshiftNoise {
  uint64_t s;
  // uniform in [-0.5, 0.5)
  double Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<double>(s >> 11) / 9007199254740992.0 - 0.5;
  }
};

}  // namespace reverbb_test
