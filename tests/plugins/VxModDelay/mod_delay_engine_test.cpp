// The modulation delay engine alone: glide spans and their bound on the
// position's slope, the LFO sweep's bounds and rate, the delay of an impulse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "moddelay/ModDelayEngine.h"

namespace {

using moddelay::ModDelayEngine;

constexpr int32_t kRate = 48000;
constexpr double kHalfMs = (16000.0 + 8.0) / 2.0;

double PositionMs(const ModDelayEngine& e) { return (e.Position() + 1.0) * kHalfMs; }

struct Engine {
  Engine() {
    e.SetStereo(true);
    e.SetRange(16000.0f);
    e.SetSampleRate(kRate);
  }
  // One base-rate frame of silence: four oversampled steps.
  void Step() {
    double in = 0.0, outL = 0.0, outR = 0.0;
    e.Process(&in, &in, &outL, &outR, 1);
  }
  ModDelayEngine e;
};

TEST(ModDelayEngine, AChangeGlidesOverItsSpanWithABoundedSlope) {
  struct Case {
    float from, to;
    int32_t glideFrames;  // base-rate frames: the change in ms, doubled when the delay grows
  } cases[] = {{100.0f, 300.0f, 400 * 48}, {300.0f, 100.0f, 200 * 48}, {1000.0f, 1010.0f, 20 * 48}};
  for (const Case& c : cases) {
    Engine g;
    g.e.SetDelayTime(c.from);  // before the first block: a jump
    g.Step();
    EXPECT_NEAR(PositionMs(g.e), c.from, 1e-3);
    g.e.SetDelayTime(c.to);
    EXPECT_TRUE(g.e.Gliding());
    EXPECT_EQ(g.e.GlideLeft(), c.glideFrames * 4);
    const double span = std::fabs(c.to - c.from);
    // Quarter-sine glide: the steepest step is at the start, span x 2 pi / period per sample.
    const double period = 4.0 * c.glideFrames * 4;  // oversampled samples of a whole period
    const double bound = span * 2.0 * M_PI / period * 4.0 * 1.0001;
    double last = PositionMs(g.e);
    double steepest = 0.0;
    for (int32_t n = 0; n < c.glideFrames + 2; ++n) {
      g.Step();
      const double now = PositionMs(g.e);
      steepest = std::max(steepest, std::fabs(now - last));
      ASSERT_LE(std::min(c.from, c.to) - 1e-3, now);
      ASSERT_LE(now, std::max(c.from, c.to) + 1e-3);
      last = now;
    }
    EXPECT_LE(steepest, bound) << c.from << " -> " << c.to;
    EXPECT_GT(steepest, bound * 0.9);
    EXPECT_FALSE(g.e.Gliding());
    EXPECT_NEAR(PositionMs(g.e), c.to, 1e-3);
  }
}

TEST(ModDelayEngine, TheLfoSweepsPlusAndMinusDepthTimesTheDelayAtTheRate) {
  Engine g;
  g.e.SetDelayTime(1000.0f);
  g.e.depth = 1.0f;
  g.e.rateHz = 2.0f;
  g.e.UpdateModulation();
  double lo = 1e9, hi = -1e9;
  int32_t hiAt = 0, loAt = 0;
  for (int32_t n = 0; n < kRate / 2; ++n) {
    g.Step();
    const double ms = PositionMs(g.e);
    if (ms > hi) hi = ms, hiAt = n;
    if (ms < lo) lo = ms, loAt = n;
  }
  EXPECT_NEAR(hi, 2000.0, 0.05);
  EXPECT_NEAR(lo, 0.0, 0.05);
  EXPECT_NEAR(hiAt, kRate / 8, 60);      // a quarter of the 0.5 s period
  EXPECT_NEAR(loAt, 3 * kRate / 8, 60);
}

TEST(ModDelayEngine, DepthZeroHoldsThePositionOnTheDelay) {
  Engine g;
  g.e.SetDelayTime(250.0f);
  g.e.rateHz = 5.0f;
  g.e.UpdateModulation();
  for (int32_t n = 0; n < 2000; ++n) {
    g.Step();
    ASSERT_NEAR(PositionMs(g.e), 250.0, 1e-3);
  }
}

TEST(ModDelayEngine, SampleRateSizesTheLineForTheWholeRange) {
  ModDelayEngine e;
  e.SetStereo(true);
  e.SetRange(16000.0f);
  e.SetSampleRate(44100);
  EXPECT_EQ(e.Line().Size(), 2823808);
  e.SetSampleRate(48000);
  EXPECT_EQ(e.Line().Size(), 2 * 2 * 768384);
}

}  // namespace

namespace {

// The engine's output bits for a fixed run: a glide, the LFO sweep with
// feedback, and blocks of odd sizes. Any restructuring of the oversampling,
// the line or the modulation must leave every bit as it was.
TEST(ModDelayEngine, OutputBitsStayAsTheyWere) {
  ModDelayEngine e;
  e.SetStereo(true);
  e.SetRange(8000.0f);
  e.SetSampleRate(kRate);
  e.SetDelayTime(120.0f);
  e.depth = 0.3f;
  e.rateHz = 2.0f;
  e.UpdateModulation();
  e.SetFeedback(0.6);
  uint32_t seed = 12345;
  uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int b = 0; b < 8; ++b) hash = (hash ^ ((bits >> (8 * b)) & 0xFF)) * 1099511628211ull;
  };
  int64_t frame = 0;
  const int32_t blocks[] = {512, 17, 300, 512, 1, 512, 511, 512};
  for (size_t k = 0; k < std::size(blocks); ++k) {
    if (k == 4) e.SetDelayTime(40.0f);  // a glide down, over the later blocks
    const int32_t n = blocks[k];
    std::vector<double> l(static_cast<size_t>(n)), r(l.size()), outL(l.size()), outR(l.size());
    for (int32_t i = 0; i < n; ++i, ++frame) {
      seed = seed * 1664525u + 1013904223u;
      const double noise = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
      l[static_cast<size_t>(i)] = 0.5 * std::sin(0.01 * static_cast<double>(frame)) + 0.1 * noise;
      r[static_cast<size_t>(i)] = 0.3 * noise;
    }
    e.Process(l.data(), r.data(), outL.data(), outR.data(), n);
    for (int32_t i = 0; i < n; ++i) {
      mix(outL[static_cast<size_t>(i)]);
      mix(outR[static_cast<size_t>(i)]);
    }
  }
  EXPECT_TRUE(e.Gliding());
  EXPECT_EQ(hash, 0xd1a5c3fe15ba1943ull) << std::hex << hash;
}

}  // namespace
