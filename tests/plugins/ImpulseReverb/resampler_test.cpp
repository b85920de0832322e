// The impulse resamplers: rate conversion keeps the response's energy per
// second, the time scaler's lengths and kernel follow its design.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "impulsereverb/KaiserResampler.h"
#include "impulsereverb/SincResampler.h"

namespace {

using namespace impulsereverb;

// Decaying noise through two 3 kHz one-pole low-passes, as a room's
// response darkens: it lies inside every rate's band.
std::vector<double> Response(uint32_t frames, uint32_t seed, uint32_t rate = 44100) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> n(0.0, 0.3);
  std::vector<double> v(2 * static_cast<size_t>(frames));
  const double a = std::exp(-2.0 * 3.14159265358979 * 3000.0 / rate);
  double s1[2] = {}, s2[2] = {};
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      s1[c] = (1 - a) * n(rng) + a * s1[c];
      s2[c] = (1 - a) * s1[c] + a * s2[c];
      v[2 * i + static_cast<uint32_t>(c)] = s2[c] * std::exp(-5.0 * i / frames);
    }
  return v;
}

double EnergyPerSecond(const std::vector<double>& v, uint32_t rate) {
  double e = 0.0;
  for (double x : v) e += x * x;
  return e / rate;
}

TEST(SincResampler, ZeroCrossingsFollowTheOutputRate) {
  const std::pair<int32_t, int32_t> table[] = {{4000, 160}, {8000, 160}, {11025, 160}, {22050, 80}, {32000, 54},
                                               {44100, 40}, {96000, 40}, {192000, 40}, {48000, 42}, {88200, 42}};
  for (const auto& [rate, zc] : table) EXPECT_EQ(GetSincZeroCrossings(rate), zc) << rate;
}

TEST(SincResampler, ConversionKeepsEnergyAndGivesTheFlooredLength) {
  struct Case {
    uint32_t from, to;
  };
  for (const Case& c : {Case{44100, 48000}, Case{48000, 44100}, Case{44100, 96000}, Case{48000, 96000},
                        Case{96000, 48000}, Case{96000, 44100}}) {
    const uint32_t frames = c.from / 2;
    const std::vector<double> in = Response(frames, c.from + c.to, c.from);
    std::vector<double> out;
    const uint32_t n = ResampleBuffer(in.data(), &out, frames, c.from, c.to, 2);
    EXPECT_EQ(n, static_cast<uint32_t>(uint64_t{c.to} * frames / c.from)) << c.from << "->" << c.to;
    ASSERT_EQ(out.size(), 2 * static_cast<size_t>(n));
    const double db = 10.0 * std::log10(EnergyPerSecond(out, c.to) / EnergyPerSecond(in, c.from));
    EXPECT_LT(std::fabs(db), 0.1) << c.from << "->" << c.to;
  }
}

TEST(SincResampler, RefusesRatesItCannotServe) {
  std::vector<double> in(20, 0.5), out;
  EXPECT_EQ(ResampleBuffer(in.data(), &out, 10, 0, 44100, 2), 0u);
  EXPECT_EQ(ResampleBuffer(in.data(), &out, 10, 44100, 0, 2), 0u);
  EXPECT_EQ(ResampleBuffer(in.data(), &out, 10, 1000, 44100, 2), 0u);  // more than 20 times up
}

TEST(KaiserResampler, DesignOfTheTimeScaler) {
  CKaiserResampler k;
  EXPECT_EQ(k.Init(0.5, 80, 0.1), 52);
  EXPECT_EQ(k.Taps(), 53);
  EXPECT_NEAR(k.Beta(), 7.85726, 1e-9);
}

TEST(KaiserResampler, UnitStepCopiesTheInputTimesTheGain) {
  CKaiserResampler k;
  k.Init(1.0, 80, 0.1);
  ResampleSettings s;
  s.gain = 0.5f;
  const std::vector<double> in = {1, 2, 3, 4, 5, 6};
  std::vector<double> l(3), r(3);
  EXPECT_EQ(k.Process(l.data(), r.data(), in.data(), 3, &s, 1), 3);
  EXPECT_EQ(l, (std::vector<double>{0.5, 1.5, 2.5}));
  EXPECT_EQ(r, (std::vector<double>{1, 2, 3}));
}

TEST(KaiserResampler, TimeScaleSetsTheLengthAndKeepsTheLevel) {
  const uint32_t frames = 10000;
  const std::vector<double> in = Response(frames, 9);
  std::vector<double> left(frames), right(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    left[i] = in[2 * i];
    right[i] = in[2 * i + 1];
  }
  for (float scale : {2.0f, 0.5f, 0.25f, 1.5f}) {
    std::vector<double> l, r;
    TimeScaleImpulse(left, right, scale, &l, &r);
    EXPECT_NEAR(static_cast<double>(l.size()), frames * static_cast<double>(scale), 2.0) << scale;
    EXPECT_EQ(l.size(), r.size());
    if (scale >= 1.0f) {
      // stretching keeps the band: energy per input frame is kept
      double ein = 0, eout = 0;
      for (double v : left) ein += v * v;
      for (double v : l) eout += v * v;
      EXPECT_NEAR(10.0 * std::log10(eout / scale / ein), 0.0, 0.2) << scale;
    }
  }
  // a single frame stretched: the kernel's centre, the low-pass edge 1 - 0.1
  std::vector<double> l, r;
  TimeScaleImpulse({1.0}, {-1.0}, 2.0f, &l, &r);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_NEAR(l[0], 0.9, 1e-6);
  EXPECT_NEAR(r[0], -l[0], 1e-12);
}

}  // namespace
