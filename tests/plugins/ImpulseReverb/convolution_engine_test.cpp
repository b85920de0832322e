// The convolution engine against a direct convolution: exact for any host
// block size and for sizes that change between calls, with the head, the
// tail (one or several partitions due per call) and the workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "impulsereverb/ConvolutionEngine.h"
#include "impulsereverb/SpectrumProducts.h"

namespace {

using impulsereverb::CConvolutionEngine;

struct Impulse {
  std::vector<double> left, right;
};

// Dense for the first samples, then sparse: the partitions see every sample
// while the direct reference stays cheap.
Impulse MakeImpulse(int32_t length, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Impulse h{std::vector<double>(static_cast<size_t>(length)), std::vector<double>(static_cast<size_t>(length))};
  for (int32_t i = 0; i < std::min(length, 64); ++i) {
    h.left[static_cast<size_t>(i)] = u(rng);
    h.right[static_cast<size_t>(i)] = u(rng);
  }
  std::uniform_int_distribution<int32_t> at(0, length - 1);
  for (int k = 0; k < 300; ++k) {
    h.left[static_cast<size_t>(at(rng))] = u(rng) * 0.5;
    h.right[static_cast<size_t>(at(rng))] = u(rng) * 0.5;
  }
  h.left.back() = 0.25;  // the last partition is not empty
  h.right.back() = -0.25;
  return h;
}

std::vector<double> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = u(rng);
  return v;
}

std::vector<double> Direct(const std::vector<double>& h, const std::vector<double>& x, double scale) {
  std::vector<double> y(x.size(), 0.0);
  for (size_t j = 0; j < h.size(); ++j) {
    const double v = h[j] * scale;
    if (v == 0.0) continue;
    double* out = y.data() + j;
    const double* in = x.data();
    for (size_t t = 0, n = x.size() > j ? x.size() - j : 0; t < n; ++t) out[t] += v * in[t];
  }
  return y;
}

void Prepare(CConvolutionEngine& e, const Impulse& h, int32_t mode) {
  std::vector<double> frames(2 * h.left.size());
  for (size_t i = 0; i < h.left.size(); ++i) {
    frames[2 * i] = h.left[i];
    frames[2 * i + 1] = h.right[i];
  }
  ASSERT_TRUE(e.LoadImpulseFrames(frames.data(), static_cast<uint32_t>(h.left.size()), 48000, 48000));
  e.SetImpulseTiming(1.0f, 0, true);
  e.SetBlockMode(mode, 0, true);
}

// Runs x through the engine in blocks whose sizes cycle through sizes.
void RunBlocks(CConvolutionEngine& e, const std::vector<double>& xl, const std::vector<double>& xr,
         const std::vector<int32_t>& sizes, std::vector<double>* yl, std::vector<double>* yr) {
  yl->assign(xl.size(), 0.0);
  yr->assign(xr.size(), 0.0);
  size_t at = 0;
  for (size_t k = 0; at < xl.size(); ++k) {
    const auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(sizes[k % sizes.size()]), xl.size() - at));
    e.Process(xl.data() + at, xr.data() + at, yl->data() + at, yr->data() + at, n);
    at += static_cast<size_t>(n);
  }
}

double MaxError(const std::vector<double>& a, const std::vector<double>& b) {
  double m = 0.0;
  for (size_t i = 0; i < a.size(); ++i) m = std::max(m, std::fabs(a[i] - b[i]));
  return m;
}

double Peak(const std::vector<double>& a) {
  double m = 0.0;
  for (double v : a) m = std::max(m, std::fabs(v));
  return m;
}

TEST(ConvolutionEngine, EqualsDirectConvolutionForEveryBlockSizeAndZeroLatency) {
  // 16 head partitions and one tail partition in the small mode
  const Impulse h = MakeImpulse(8192 + 3001, 1);
  const std::vector<double> xl = Noise(26000, 2), xr = Noise(26000, 3);
  CConvolutionEngine e;
  Prepare(e, h, 0);
  ASSERT_EQ(e.HeadCount(), 16);
  ASSERT_EQ(e.TailCount(), 1);
  const std::vector<double> rl = Direct(h.left, xl, e.Gain() / 2), rr = Direct(h.right, xr, e.Gain() / 2);
  ASSERT_GT(Peak(rl), 0.01);
  const std::vector<std::vector<int32_t>> plans = {{37}, {512}, {1024}, {4096}, {1, 4095, 7, 600, 2048, 513, 3},
                                                   {4096, 1, 1, 4096, 100}};
  for (const auto& sizes : plans) {
    e.Reset();
    std::vector<double> yl, yr;
    RunBlocks(e, xl, xr, sizes, &yl, &yr);
    EXPECT_LT(MaxError(yl, rl), 1e-5) << sizes[0];
    EXPECT_LT(MaxError(yr, rr), 1e-5) << sizes[0];
  }
  // one sample per call over the first short blocks
  e.Reset();
  std::vector<double> yl, yr;
  const std::vector<double> sl(xl.begin(), xl.begin() + 1700), sr(xr.begin(), xr.begin() + 1700);
  RunBlocks(e, sl, sr, {1}, &yl, &yr);
  EXPECT_LT(MaxError(yl, std::vector<double>(rl.begin(), rl.begin() + 1700)), 1e-5);
  EXPECT_LT(MaxError(yr, std::vector<double>(rr.begin(), rr.begin() + 1700)), 1e-5);
}

TEST(ConvolutionEngine, LongTailWithSeveralPartitionsDuePerCallAndWorkersMatchOneThread) {
  // 21 tail partitions of 8192: 20 spread over 16 short blocks, so some
  // calls have two due
  const int32_t length = 21 * 8192 + 77;
  const Impulse h = MakeImpulse(length, 4);
  const std::vector<double> xl = Noise(static_cast<size_t>(length) + 9000, 5), xr = Noise(xl.size(), 6);
  CConvolutionEngine threaded(true), inlineRun(false);
  Prepare(threaded, h, 0);
  Prepare(inlineRun, h, 0);
  ASSERT_EQ(threaded.TailCount(), 21);
  std::vector<double> tl, tr, il, ir;
  RunBlocks(threaded, xl, xr, {4096, 300, 1500}, &tl, &tr);
  RunBlocks(inlineRun, xl, xr, {4096, 300, 1500}, &il, &ir);
  EXPECT_EQ(tl, il);
  EXPECT_EQ(tr, ir);
  const std::vector<double> rl = Direct(h.left, xl, threaded.Gain() / 2), rr = Direct(h.right, xr, threaded.Gain() / 2);
  EXPECT_LT(MaxError(tl, rl), 1e-5);
  EXPECT_LT(MaxError(tr, rr), 1e-5);
  // the two-wide loops, as on a processor without AVX2, within rounding of the four-wide ones
  impulsereverb::UseWideKernels(false);
  CConvolutionEngine narrow(false);
  Prepare(narrow, h, 0);
  std::vector<double> nl, nr;
  RunBlocks(narrow, xl, xr, {4096, 300, 1500}, &nl, &nr);
  impulsereverb::UseWideKernels(true);
  EXPECT_LT(MaxError(nl, tl), 1e-12 * Peak(tl));
  EXPECT_LT(MaxError(nr, tr), 1e-12 * Peak(tr));
}

TEST(ConvolutionEngine, PartitionCountsAtTheLongBlockBoundary) {
  struct Case {
    int32_t mode, length, head, tail;
  };
  for (const Case& c : {Case{1, 16384, 16, 0}, Case{1, 16385, 16, 1}, Case{0, 8192, 16, 0}, Case{0, 8193, 16, 1},
                        Case{0, 1000, 2, 0}, Case{0, 1024, 2, 0}, Case{0, 3 * 8192, 16, 2}, Case{0, 3 * 8192 + 1, 16, 3}}) {
    CConvolutionEngine e(false);
    Prepare(e, MakeImpulse(c.length, 7), c.mode);
    EXPECT_EQ(e.HeadCount(), c.head) << c.length;
    EXPECT_EQ(e.TailCount(), c.tail) << c.length;
    EXPECT_EQ(e.GetImpulseLength(), c.length);
  }
}

TEST(ConvolutionEngine, SingleSampleImpulseGivesTheInputItselfInBothModes) {
  for (int32_t mode : {0, 1}) {
    for (double v : {0.3, -0.7}) {
      CConvolutionEngine e;
      Prepare(e, Impulse{{v}, {v}}, mode);
      EXPECT_NEAR(e.Gain(), 2.0 / std::fabs(v), 1e-12);
      const std::vector<double> xl = Noise(3000, 8), xr = Noise(3000, 9);
      std::vector<double> yl, yr;
      RunBlocks(e, xl, xr, {333}, &yl, &yr);
      for (size_t i = 0; i < xl.size(); ++i) {
        ASSERT_NEAR(yl[i], v > 0 ? xl[i] : -xl[i], 1e-9) << i;
        ASSERT_NEAR(yr[i], v > 0 ? xr[i] : -xr[i], 1e-9) << i;
      }
    }
  }
}

TEST(ConvolutionEngine, PassesThroughUntilPreparedAndResetSilencesTheTail) {
  CConvolutionEngine e;
  std::vector<double> xl = Noise(100, 10), xr = Noise(100, 11), yl(100), yr(100);
  e.Process(xl.data(), xr.data(), yl.data(), yr.data(), 100);
  EXPECT_EQ(yl, xl);
  EXPECT_EQ(yr, xr);
  // loaded but not yet timed: still dry
  const Impulse h = MakeImpulse(20000, 12);
  std::vector<double> frames(40000);
  for (size_t i = 0; i < 20000; ++i) frames[2 * i] = frames[2 * i + 1] = h.left[i];
  ASSERT_TRUE(e.LoadImpulseFrames(frames.data(), 20000, 44100, 44100));
  e.Process(xl.data(), xr.data(), yl.data(), yr.data(), 100);
  EXPECT_EQ(yl, xl);
  e.SetImpulseTiming(1.0f, 0, true);
  const std::vector<double> loud = Noise(5000, 13);
  std::vector<double> ol(5000), orr(5000);
  e.Process(loud.data(), loud.data(), ol.data(), orr.data(), 5000);
  e.Reset();
  const std::vector<double> silence(30000, 0.0);
  std::vector<double> sl(30000, 1.0), sr(30000, 1.0);
  e.Process(silence.data(), silence.data(), sl.data(), sr.data(), 30000);
  EXPECT_EQ(Peak(sl), 0.0);
  EXPECT_EQ(Peak(sr), 0.0);
}

TEST(ConvolutionEngine, TimingRebuildsOnlyOnAChangedScaleUnlessForced) {
  CConvolutionEngine e(false);
  Prepare(e, MakeImpulse(5000, 14), 0);
  EXPECT_EQ(e.GetImpulseLength(), 5000);
  e.SetImpulseTiming(1.0f, 1000, true);  // same scale: the offset is not looked at
  EXPECT_EQ(e.GetImpulseLength(), 5000);
  e.SetImpulseTiming(1.0f, 1000, false);
  EXPECT_EQ(e.GetImpulseLength(), 4000);
  uint32_t envelope = 0;
  ASSERT_NE(e.GetEnvelope(&envelope), nullptr);
  EXPECT_EQ(envelope, 4000u);
  e.SetImpulseTiming(2.0f, 0, true);
  EXPECT_NEAR(e.GetImpulseLength(), 10000, 30);
  e.SetImpulseTiming(0.5f, 0, true);
  EXPECT_NEAR(e.GetImpulseLength(), 2500, 30);
  // a block-mode change keeps the gain of the last timing
  const double gain = e.Gain();
  e.SetBlockMode(1, 0, true);
  EXPECT_EQ(e.ShortBlock(), 1024);
  EXPECT_EQ(e.Gain(), gain);
}

TEST(ConvolutionEngine, DestroysWhileWorkersAreIdleOrJustUsed) {
  for (int round = 0; round < 3; ++round) {
    CConvolutionEngine e;
    Prepare(e, MakeImpulse(9000, 15), 0);
    std::vector<double> x = Noise(8192, 16), y(8192), z(8192);
    e.Process(x.data(), x.data(), y.data(), z.data(), 8192);  // ends on a long block: its worker is running
  }
}

}  // namespace
