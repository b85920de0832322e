// The short bands' FIR: every path and every split of a block gives each
// output to the bit, and the outputs are the filter's sums.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "DirectFir.h"

namespace {

using midside::detail::RunDirectFirAvx;
using midside::detail::RunDirectFirAvx512;
using midside::detail::RunDirectFirScalar;
using midside::detail::RunDirectFirSse2;

std::vector<float> Noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = u(rng);
  return v;
}

TEST(DirectFir, PathsAndSplitsAgreeToTheBit) {
  const bool avx = __builtin_cpu_supports("avx"), avx512 = __builtin_cpu_supports("avx512f");
  for (int32_t taps : {1, 7, 33, 123, 1097}) {
    const std::vector<float> c = Noise(size_t(taps), 1), x = Noise(size_t(taps) + 600, 2);
    for (int32_t n : {1, 3, 4, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 255, 256, 512, 600}) {
      const auto count = static_cast<size_t>(n);
      std::vector<float> scalar(count), sse(count), wide(count), wider(count), split(count);
      RunDirectFirScalar(x.data(), c.data(), taps, scalar.data(), n);
      RunDirectFirSse2(x.data(), c.data(), taps, sse.data(), n);
      EXPECT_EQ(std::memcmp(scalar.data(), sse.data(), sizeof(float) * size_t(n)), 0) << taps << " " << n;
      if (avx) {
        RunDirectFirAvx(x.data(), c.data(), taps, wide.data(), n);
        EXPECT_EQ(std::memcmp(scalar.data(), wide.data(), sizeof(float) * size_t(n)), 0) << taps << " " << n;
      }
      if (avx512) {
        RunDirectFirAvx512(x.data(), c.data(), taps, wider.data(), n);
        EXPECT_EQ(std::memcmp(scalar.data(), wider.data(), sizeof(float) * size_t(n)), 0) << taps << " " << n;
      }
      // The halves of a block, as the workers take them.
      const int32_t h = n / 2;
      midside::RunDirectFir(x.data(), c.data(), taps, split.data(), h);
      midside::RunDirectFir(x.data() + h, c.data(), taps, split.data() + h, n - h);
      EXPECT_EQ(std::memcmp(scalar.data(), split.data(), sizeof(float) * size_t(n)), 0) << taps << " " << n;
      for (int32_t i = 0; i < n; ++i) {
        double want = 0.0, size = 0.0;
        for (int32_t j = 0; j < taps; ++j) {
          want += double(c[size_t(j)]) * x[size_t(i + j)];
          size += std::fabs(double(c[size_t(j)]) * x[size_t(i + j)]);
        }
        ASSERT_NEAR(scalar[size_t(i)], want, 1e-6 * size + 1e-30) << taps << " " << n << " " << i;
      }
    }
  }
}

}  // namespace
