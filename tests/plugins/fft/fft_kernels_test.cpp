// Every kernel set, map, size, direction and placement against a direct DFT,
// and forward-then-backward round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FftReference.h"
#include "fft/Fft.h"
#include "fft/FftInspect.h"

namespace {

struct FreeDeleter {
  void operator()(double* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<double[], FreeDeleter>;
Buffer Aligned(int32_t n) {
  return Buffer(static_cast<double*>(std::aligned_alloc(64, std::max<size_t>(64, 16 * static_cast<size_t>(n)))));
}

// Bins checked: all of them up to 256 points, else a spread of 40.
std::vector<int32_t> BinsToCheck(int32_t n) {
  std::vector<int32_t> bins;
  if (n <= 256) {
    for (int32_t k = 0; k < n; ++k) bins.push_back(k);
  } else {
    for (int32_t k : {0, 1, 2, 3, n / 8, n / 4, n / 2, n - 1, n / 2 + 1, 3 * n / 4}) bins.push_back(k);
    for (int32_t i = 0; i < 30; ++i) bins.push_back(static_cast<int32_t>((977LL * i * i + 131) % n));
  }
  return bins;
}

// The largest error per value the engine's self-test allows on average.
constexpr double kBound = 1e-8 / 2;

// The "FMA" set's kernels at a width (4, 2 or 1 complex values) for a scope,
// the widest the processor has again after it.
class FmaKernelWidth {
 public:
  explicit FmaKernelWidth(int32_t width) {
    fft::FftUseAvx512Kernels(width == 4);
    fft::FftUseWideKernels(width > 1);
  }
  ~FmaKernelWidth() {
    fft::FftUseAvx512Kernels(true);
    fft::FftUseWideKernels(true);
  }
  FmaKernelWidth(const FmaKernelWidth&) = delete;
  FmaKernelWidth& operator=(const FmaKernelWidth&) = delete;
};

class FftAllKernels : public ::testing::TestWithParam<int32_t> {};

TEST_P(FftAllKernels, MatchTheDirectDftAndRoundTrip) {
  const int32_t L = GetParam();
  const int32_t n = 1 << L;
  const DirectDft dft(n);
  const std::vector<int32_t> bins = BinsToCheck(n);
  Buffer input = Aligned(n), a = Aligned(n), b = Aligned(n), back = Aligned(n);
  FillRandom(input.get(), n, 1234u + static_cast<unsigned>(L));
  // The direct DFT's bins, once per direction: every plan is held against the same values.
  auto directBins = [&](int32_t direction) {
    std::vector<std::pair<double, double>> values;
    for (int32_t k : bins) {
      double re = 0, im = 0;
      dft.Bin(input.get(), k, direction, &re, &im);
      values.push_back({re, im});
    }
    return values;
  };
  const auto forwardBins = directBins(fft::kFftForward), backwardBins = directBins(fft::kFftBackward);
  int32_t checked = 0;
  // The "FMA" set with each width of its kernels the processor has: four wide, two wide, scalar.
  enum class Width { kWidest, kTwo, kScalar };
  std::vector<std::pair<int32_t, Width>> variants;
  for (int32_t set = 0; set < fft::FftKernelSetCount(); ++set) {
    variants.push_back({set, Width::kWidest});
    if (std::string(fft::FftKernelSetName(set)) != "FMA") continue;
    if (fft::FftFmaKernelWidth() == 4) variants.push_back({set, Width::kTwo});
    variants.push_back({set, Width::kScalar});
  }
  for (const auto& [set, width] : variants) {
    if (!fft::FftKernelSetUsable(set, true, 0)) continue;
    const FmaKernelWidth atWidth(width == Width::kScalar ? 1 : width == Width::kTwo ? 2 : 4);
    for (int32_t map = 0; map < fft::kFftMapCount; ++map) {
      // past 8192 points the passes repeat the shapes of smaller sizes: two maps suffice
      if (n > 8192 && map % 2 != 0) continue;
      for (int32_t direction : {fft::kFftForward, fft::kFftBackward}) {
        for (bool inPlace : {false, true}) {
          double* out = inPlace ? a.get() : b.get();
          fft::FftPlan* plan = fft::CreateFftPlanWith(n, a.get(), out, direction, 0, set, map);
          if (plan == nullptr) continue;  // map not admissible for this size
          const std::string what = std::string(fft::FftKernelSetName(set)) +
                                   (width == Width::kScalar ? " scalar" : width == Width::kTwo ? " two wide" : "") + " map " +
                                   std::to_string(map) +
                                   (direction == -1 ? " fwd" : " bwd") + (inPlace ? " in place" : "") +
                                   " n=" + std::to_string(n);
          std::memcpy(a.get(), input.get(), 16 * static_cast<size_t>(n));
          fft::ExecuteFftPlan(plan);
          const auto& expected = direction == fft::kFftForward ? forwardBins : backwardBins;
          double worst = 0;
          for (size_t i = 0; i < bins.size(); ++i) {
            const int32_t k = bins[i];
            worst = std::max({worst, std::abs(out[2 * k] - expected[i].first), std::abs(out[2 * k + 1] - expected[i].second)});
          }
          EXPECT_LT(worst, kBound) << what;
          // the other direction brings back n times the input
          std::memcpy(back.get(), out, 16 * static_cast<size_t>(n));
          fft::FftPlan* inverse = fft::CreateFftPlanWith(n, back.get(), back.get(), -direction, 0, set, map);
          ASSERT_NE(inverse, nullptr) << what;
          fft::ExecuteFftPlan(inverse);
          double roundTrip = 0;
          for (int32_t i = 0; i < 2 * n; ++i) roundTrip = std::max(roundTrip, std::abs(back[i] - n * input[i]));
          EXPECT_LT(roundTrip, kBound * n) << what;
          fft::DestroyFftPlan(inverse);
          fft::DestroyFftPlan(plan);
          ++checked;
        }
      }
    }
  }
  EXPECT_GE(checked, 4);
  EXPECT_EQ(fft::FftSharedTableCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FftAllKernels, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "N" + std::to_string(1 << i.param); });

// Values near the ends of the double range: results as exact, relative to
// the input's size, as for values near 1, in every set, width, map and
// direction; group 0's twiddle of 1 must not scale values on the way.
TEST(FftKernels, ValuesNearTheEndsOfTheRangeStayFiniteAndExact) {
  int32_t checked = 0;
  for (const int32_t n : {16, 64, 128, 512, 2048}) {
    const DirectDft dft(n);
    Buffer unit = Aligned(n), input = Aligned(n), a = Aligned(n), b = Aligned(n);
    FillRandom(unit.get(), n, 77u + static_cast<unsigned>(n));
    for (const double scale : {1e290, 1e-300}) {
      for (int32_t i = 0; i < 2 * n; ++i) input[i] = unit[i] * scale;
      std::vector<double> forward(2 * static_cast<size_t>(n)), backward(2 * static_cast<size_t>(n));
      for (int32_t k = 0; k < n; ++k) {
        dft.Bin(input.get(), k, fft::kFftForward, &forward[2 * static_cast<size_t>(k)], &forward[2 * static_cast<size_t>(k) + 1]);
        dft.Bin(input.get(), k, fft::kFftBackward, &backward[2 * static_cast<size_t>(k)],
                &backward[2 * static_cast<size_t>(k) + 1]);
      }
      for (int32_t set = 0; set < fft::FftKernelSetCount(); ++set) {
        if (!fft::FftKernelSetUsable(set, true, 0)) continue;
        const bool fma = std::string(fft::FftKernelSetName(set)) == "FMA";
        for (const int32_t width : {4, 2, 1}) {
          if (!fma && width != 4) continue;
          const FmaKernelWidth atWidth(width);
          for (int32_t map = 0; map < fft::kFftMapCount; ++map) {
            for (int32_t direction : {fft::kFftForward, fft::kFftBackward}) {
              fft::FftPlan* plan = fft::CreateFftPlanWith(n, a.get(), b.get(), direction, 0, set, map);
              if (plan == nullptr) continue;
              std::memcpy(a.get(), input.get(), 16 * static_cast<size_t>(n));
              fft::ExecuteFftPlan(plan);
              fft::DestroyFftPlan(plan);
              const std::string what = std::string(fft::FftKernelSetName(set)) + " width " + std::to_string(width) +
                                       " map " + std::to_string(map) + (direction == -1 ? " fwd" : " bwd") +
                                       " n=" + std::to_string(n) + " scale " + std::to_string(std::log10(scale));
              const std::vector<double>& expected = direction == fft::kFftForward ? forward : backward;
              int32_t wrong = 0;  // NaN counts: it compares false
              for (int32_t i = 0; i < 2 * n; ++i)
                if (!(std::abs(b[i] - expected[static_cast<size_t>(i)]) / scale < kBound)) ++wrong;
              EXPECT_EQ(wrong, 0) << what;
              ++checked;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(FftKernels, ScalarSetsWorkOnUnalignedBuffers) {
  const int32_t n = 512;
  std::vector<double> storage(2 * n + 2);
  double* x = storage.data() + 1;  // 8 bytes off
  FillRandom(x, n, 7);
  const std::vector<double> input(x, x + 2 * n);
  const DirectDft dft(n);
  for (int32_t set = 0; set < fft::FftKernelSetCount(); ++set) {
    const bool usable = fft::FftKernelSetUsable(set, false, 0);
    EXPECT_EQ(usable, std::string(fft::FftKernelSetName(set)) == "normal" ||
                          std::string(fft::FftKernelSetName(set)) == "FMA");
    if (!usable) {
      EXPECT_EQ(fft::CreateFftPlanWith(n, x, x, -1, 0, set, 0), nullptr);
      continue;
    }
    std::copy(input.begin(), input.end(), x);
    fft::FftPlan* plan = fft::CreateFftPlanWith(n, x, x, -1, 0, set, 1);
    ASSERT_NE(plan, nullptr);
    fft::ExecuteFftPlan(plan);
    double re = 0, im = 0;
    dft.Bin(input.data(), 37, -1, &re, &im);
    EXPECT_NEAR(x[74], re, kBound);
    EXPECT_NEAR(x[75], im, kBound);
    fft::DestroyFftPlan(plan);
  }
}

// The 128-point transform in one call does the separate passes' arithmetic:
// the same bits, group 0 of the second pass untwiddled included, in every placement.
TEST(FftKernels, The128PointTransformInOneCallGivesTheSeparatePassesBits) {
  if (fft::FftFmaKernelWidth() != 4) GTEST_SKIP() << "no four-wide kernels on this processor";
  int32_t fma = -1;
  for (int32_t set = 0; set < fft::FftKernelSetCount(); ++set)
    if (std::string(fft::FftKernelSetName(set)) == "FMA") fma = set;
  ASSERT_GE(fma, 0);
  constexpr int32_t n = 128;
  Buffer input = Aligned(n), a = Aligned(n), b = Aligned(n), expected = Aligned(n);
  const auto run = [&](bool whole, int32_t map, int32_t direction, int32_t flags, bool inPlace) {
    const bool previous = fft::FftUseWholeTransformKernels(whole);
    double* out = inPlace ? a.get() : b.get();
    fft::FftPlan* plan = fft::CreateFftPlanWith(n, a.get(), out, direction, flags, fma, map);
    fft::FftUseWholeTransformKernels(previous);
    if (plan == nullptr) return static_cast<const double*>(nullptr);
    std::memcpy(a.get(), input.get(), 16 * static_cast<size_t>(n));
    fft::ExecuteFftPlan(plan);
    fft::DestroyFftPlan(plan);
    return static_cast<const double*>(out);
  };
  // Random values, and impulses (0, v) at element 9, which reach leg 1 of the
  // second pass's group 0: a twiddled group 0 would turn the zero part into
  // 2^-256, and v = 2^800 past the largest double.
  for (const double impulse : {0.0, 1.0, std::ldexp(1.0, 800)}) {
    if (impulse != 0.0) {
      std::fill(input.get(), input.get() + 2 * n, 0.0);
      input[19] = impulse;
    } else {
      FillRandom(input.get(), n, 99u);
    }
    for (int32_t map : {0, 2}) {
      for (int32_t direction : {fft::kFftForward, fft::kFftBackward}) {
        for (const auto& [flags, inPlace] :
             {std::pair<int32_t, bool>{0, false}, std::pair<int32_t, bool>{fft::FFT_PRESERVE_INPUT, false},
              std::pair<int32_t, bool>{fft::FFT_IN_PLACE, true}}) {
          const double* separate = run(false, map, direction, flags, inPlace);
          ASSERT_NE(separate, nullptr);
          std::memcpy(expected.get(), separate, 16 * static_cast<size_t>(n));
          const double* whole = run(true, map, direction, flags, inPlace);
          ASSERT_NE(whole, nullptr);
          EXPECT_EQ(std::memcmp(whole, expected.get(), 16 * static_cast<size_t>(n)), 0)
              << "map " << map << " direction " << direction << " flags " << flags << " impulse " << impulse;
        }
      }
    }
  }
}

TEST(FftKernels, SelfTestFindsNoDisagreement) {
  for (int32_t n : {4, 8, 16, 64, 2048, 8192}) {
    Buffer a = Aligned(n), b = Aligned(n);
    EXPECT_EQ(fft::SelfTestFftKernels(n, a.get(), b.get(), -1, 0), 0) << n;
    EXPECT_EQ(fft::SelfTestFftKernels(n, a.get(), a.get(), 1, fft::FFT_IN_PLACE), 0) << n;
    EXPECT_EQ(fft::SelfTestFftKernels(n, a.get(), b.get(), -1, fft::FFT_PRESERVE_INPUT), 0) << n;
  }
  Buffer a = Aligned(4);
  EXPECT_EQ(fft::SelfTestFftKernels(3, a.get(), a.get(), -1, 0), -1);
  EXPECT_EQ(fft::SelfTestFftKernels(2, a.get(), a.get(), -1, 0), 0);
}

}  // namespace
