// The input guard: which samples count as bad, and that a block with one
// bad sample anywhere (any channel, any position a vector pass may take) is
// copied with only that sample replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/dsp/SafeInput.h"

namespace {

template <class T>
void CheckEveryPlace() {
  using Limits = std::numeric_limits<T>;
  const T bound = static_cast<T>(framework::kInputBound);
  struct Case {
    T value;
    bool bad;
    T cleaned;
  };
  const Case cases[] = {
      {Limits::quiet_NaN(), true, T(0)},
      {-Limits::quiet_NaN(), true, T(0)},
      {Limits::infinity(), true, T(0)},
      {-Limits::infinity(), true, T(0)},
      {std::nextafter(bound, Limits::infinity()), true, bound},
      {-Limits::max(), true, -bound},
      {bound, false, bound},
      {-bound, false, -bound},
      {Limits::denorm_min(), false, Limits::denorm_min()},
      {T(-0.5), false, T(-0.5)},
  };
  framework::SafeInput<T> guard;
  guard.Reserve(2, 37);
  for (const Case& c : cases)
    for (int32_t ch = 0; ch < 2; ++ch)
      for (int32_t at : {0, 5, 16, 36}) {
        std::vector<T> left(37, T(0.25)), right(37, T(-0.25));
        (ch == 0 ? left : right)[static_cast<size_t>(at)] = c.value;
        T* inputs[2] = {left.data(), right.data()};
        T** out = guard.Guard(inputs, 2, 37);
        SCOPED_TRACE(testing::Message() << c.value << " channel " << ch << " at " << at);
        if (!c.bad) {
          EXPECT_EQ(out, inputs);
          continue;
        }
        ASSERT_NE(out, inputs);
        for (int32_t k = 0; k < 2; ++k)
          for (int32_t i = 0; i < 37; ++i) {
            const T expected = k == ch && i == at ? c.cleaned : inputs[k][i];
            EXPECT_EQ(out[k][i], expected);
          }
      }
}

TEST(SafeInput, OnlyNonFiniteAndOutOfBoundSamplesAreReplaced) {
  CheckEveryPlace<float>();
  CheckEveryPlace<double>();
}

}  // namespace
