// The partitioned convolver against a direct convolution of the same
// response, for every call length and for call lengths that change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "PartitionedConvolver.h"
#include "SpectrumKernels.h"

namespace {

using midside::PartitionedConvolver;

std::vector<double> Noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = u(rng);
  return v;
}

std::vector<double> Direct(const std::vector<double>& x, const std::vector<double>& h) {
  std::vector<double> y(x.size(), 0.0);
  for (size_t n = 0; n < x.size(); ++n)
    for (size_t k = 0; k < h.size() && k <= n; ++k) y[n] += h[k] * x[n - k];
  return y;
}

// Runs x through c in calls whose lengths come from next().
template <class Next>
std::vector<double> RunCalls(PartitionedConvolver& c, const std::vector<double>& x, Next next) {
  std::vector<double> y(x.size());
  for (size_t at = 0; at < x.size();) {
    const size_t n = std::min(x.size() - at, static_cast<size_t>(next()));
    c.Process(x.data() + at, y.data() + at, static_cast<int32_t>(n));
    at += n;
  }
  return y;
}

double MaxError(const std::vector<double>& a, const std::vector<double>& b) {
  double e = 0;
  for (size_t i = 0; i < a.size(); ++i) e = std::max(e, std::fabs(a[i] - b[i]));
  return e;
}

std::unique_ptr<PartitionedConvolver> Made(const std::vector<double>& h, int32_t small = 256, int32_t large = 8192) {
  auto c = std::make_unique<PartitionedConvolver>();
  EXPECT_TRUE(c->SetPartitionSizes(small, large));
  EXPECT_TRUE(c->LoadImpulseResponse(h.data(), static_cast<int32_t>(h.size())));
  c->InstallImpulseResponse();
  return c;
}

TEST(PartitionedConvolver, EqualsDirectConvolutionForEveryCallLength) {
  const std::vector<double> h = Noise(1009, 1), x = Noise(9000, 2);
  const std::vector<double> want = Direct(x, h);
  const auto made = Made(h);
  PartitionedConvolver& c = *made;
  EXPECT_EQ(c.smallPartitions(), 4);
  EXPECT_EQ(c.largePartitions(), 0);
  for (int32_t block = 1; block <= 4096; ++block) {
    c.ResetState();
    // Short calls cover a prefix only; long ones the whole input.
    const size_t span = std::min(x.size(), static_cast<size_t>(std::max(1100, block + 300)));
    const std::vector<double> xs(x.begin(), x.begin() + static_cast<long>(span));
    const std::vector<double> y = RunCalls(c, xs, [&] { return block; });
    const std::vector<double> ws(want.begin(), want.begin() + static_cast<long>(span));
    ASSERT_LT(MaxError(y, ws), 1e-9) << "block " << block;
  }
}

// Both sets of spectrum loops, whichever the processor picks, on both levels.
TEST(PartitionedConvolver, BaselineAndWideSpectrumLoopsBothConvolve) {
  const std::vector<double> h = Noise(5000, 5), x = Noise(9000, 6);
  const std::vector<double> want = Direct(x, h);
  for (bool wide : {false, true}) {
    midside::AllowWideSpectrumKernels(wide);
    const auto made = Made(h, 256, 2048);
    for (int32_t call : {1, 100, 256, 700}) {
      made->ResetState();
      ASSERT_LT(MaxError(RunCalls(*made, x, [&] { return call; }), want), 1e-9) << "wide " << wide << " call " << call;
    }
  }
  midside::AllowWideSpectrumKernels(true);
}

// A shorter linear-phase filter centred on the longest one's delay starts
// after the first partition or several, which then have nothing to add.
TEST(PartitionedConvolver, ResponsesStartingAfterTheFirstPartition) {
  for (size_t zeros : {size_t(255), size_t(256), size_t(600), size_t(1100)}) {
    std::vector<double> h(zeros, 0.0);
    const std::vector<double> tail = Noise(500, 7);
    h.insert(h.end(), tail.begin(), tail.end());
    const std::vector<double> x = Noise(4000, 8);
    const std::vector<double> want = Direct(x, h);
    const auto made = Made(h);
    for (int32_t call : {1, 100, 256, 513}) {
      made->ResetState();
      ASSERT_LT(MaxError(RunCalls(*made, x, [&] { return call; }), want), 1e-9) << zeros << " zeros, call " << call;
    }
  }
}

TEST(PartitionedConvolver, SplitsLongResponsesIntoTwoLevels) {
  const std::vector<double> h = Noise(20000, 3);
  const auto made = Made(h);
  EXPECT_EQ(made->smallPartitions(), 32);
  EXPECT_EQ(made->largePartitions(), 2);
}

TEST(PartitionedConvolver, CallLengthsChangingBetweenCalls) {
  // Small sizes so that several large partitions and ring turns are covered.
  const std::vector<double> h = Noise(2000, 3), x = Noise(9000, 4);
  const auto made = Made(h, 64, 512);
  PartitionedConvolver& c = *made;
  EXPECT_EQ(c.smallPartitions(), 8);
  EXPECT_EQ(c.largePartitions(), 3);
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> len(1, 4096);
  const std::vector<double> y = RunCalls(c, x, [&] { return len(rng); });
  EXPECT_LT(MaxError(y, Direct(x, h)), 1e-9);
}

TEST(PartitionedConvolver, UnitImpulseGivesTheInputBackAtOnce) {
  const std::vector<double> x = Noise(3000, 6);
  const auto made = Made({1.0});
  PartitionedConvolver& c = *made;
  const int lengths[] = {1, 255, 256, 1, 512, 3, 253, 1024};
  int k = 0;
  const std::vector<double> y = RunCalls(c, x, [&] { return lengths[k++ % 8]; });
  EXPECT_LT(MaxError(y, x), 1e-12);
}

TEST(PartitionedConvolver, PassesUntilInstalledAndRestartsOnInstall) {
  PartitionedConvolver c;
  ASSERT_TRUE(c.SetPartitionSizes(256, 8192));
  const std::vector<double> x = Noise(700, 7), h = Noise(300, 8);
  std::vector<double> y(x.size());
  c.Process(x.data(), y.data(), 700);
  EXPECT_EQ(y, x);
  ASSERT_TRUE(c.LoadImpulseResponse(h.data(), 300));
  c.InstallImpulseResponse();
  c.Process(x.data(), y.data(), 100);
  c.InstallImpulseResponse();  // nothing pending: the state goes on
  c.Process(x.data() + 100, y.data() + 100, 600);
  EXPECT_LT(MaxError(y, Direct(x, h)), 1e-9);
  // A new response applies to input from its installation on only.
  ASSERT_TRUE(c.LoadImpulseResponse(h.data(), 300));
  c.InstallImpulseResponse();
  c.Process(x.data(), y.data(), 700);
  EXPECT_LT(MaxError(y, Direct(x, h)), 1e-9);
}

// The float form is the double form rounded: the same samples in the same
// calls, with one level and with two, before installation too.
TEST(PartitionedConvolver, FloatSamplesGiveTheDoubleOutputRounded) {
  std::vector<float> xf(6000);
  const std::vector<double> noise = Noise(xf.size(), 10);
  for (size_t i = 0; i < xf.size(); ++i) xf[i] = static_cast<float>(noise[i]);
  const std::vector<double> xd(xf.begin(), xf.end());
  for (auto [length, installed] : {std::pair{300, true}, std::pair{2000, true}, std::pair{2000, false}}) {
    const std::vector<double> h = Noise(size_t(length), 9);
    PartitionedConvolver cd, cf;
    for (PartitionedConvolver* c : {&cd, &cf}) {
      ASSERT_TRUE(c->SetPartitionSizes(64, 512));
      ASSERT_TRUE(c->LoadImpulseResponse(h.data(), static_cast<int32_t>(h.size())));
      if (installed) c->InstallImpulseResponse();
    }
    std::vector<double> yd(xd.size());
    std::vector<float> yf(xf.size());
    const int32_t lengths[] = {1, 63, 64, 700, 5, 512, 129};
    for (size_t at = 0, k = 0; at < xf.size(); ++k) {
      const auto n = static_cast<int32_t>(std::min<size_t>(xf.size() - at, size_t(lengths[k % 7])));
      cd.Process(xd.data() + at, yd.data() + at, n);
      cf.Process(xf.data() + at, yf.data() + at, n);
      at += static_cast<size_t>(n);
    }
    for (size_t i = 0; i < yf.size(); ++i)
      ASSERT_EQ(yf[i], static_cast<float>(yd[i])) << length << " taps, installed " << installed << ", sample " << i;
  }
}

TEST(PartitionedConvolver, RefusesSizesThatAreNoPowersOfTwo) {
  PartitionedConvolver c;
  EXPECT_FALSE(c.SetPartitionSizes(300, 8192));
  EXPECT_FALSE(c.SetPartitionSizes(8192, 256));
  EXPECT_TRUE(c.SetPartitionSizes(64, 128));
}

}  // namespace
