// The real transforms against a direct DFT, for every size the convolver can
// ask for, with both sets of per-bin loops.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "RealFftPair.h"
#include "SpectrumKernels.h"

namespace {

TEST(RealFftPair, ForwardIsTheDftAndBackwardUndoesItTimesN) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (bool wide : {false, true}) {
    midside::AllowWideSpectrumKernels(wide);
    for (int32_t n = 4; n <= 1024; n *= 2) {
      midside::RealFftPair pair;
      ASSERT_TRUE(pair.Create(n));
      // Samples at an offset, zeros around them, as the convolver places a piece.
      const int32_t offset = n / 4, count = n / 2 + 1;
      std::vector<double> x(static_cast<size_t>(count));
      for (double& v : x) v = u(rng);
      std::vector<double> spectrum(2 * static_cast<size_t>(pair.bins()));
      pair.Forward(x.data(), offset, count, spectrum.data());
      const int32_t bins = pair.bins();
      for (int32_t k = 0; k < bins; ++k) {
        std::complex<double> want = 0.0;
        for (int32_t i = 0; i < count; ++i) want += x[size_t(i)] * std::polar(1.0, -2.0 * M_PI * k * (offset + i) / n);
        ASSERT_NEAR(spectrum[size_t(k)], want.real(), 1e-11) << "n " << n << " bin " << k << " wide " << wide;
        ASSERT_NEAR(spectrum[size_t(bins + k)], want.imag(), 1e-11) << "n " << n << " bin " << k << " wide " << wide;
      }
      const double* back = pair.Backward(spectrum.data());
      for (int32_t i = 0; i < n; ++i) {
        const double want = i >= offset && i < offset + count ? n * x[size_t(i - offset)] : 0.0;
        ASSERT_NEAR(back[i], want, 1e-10 * n) << "n " << n << " sample " << i << " wide " << wide;
      }
    }
  }
  midside::AllowWideSpectrumKernels(true);
}

}  // namespace
