// The chorus core alone: its derived sizes, refused settings, and the sweep
// of the read position measured on a ramp.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chorus/ChorusCore.h"

namespace {

using chorus::ChorusCore;

WAVEFORMATEX FloatFormat(DWORD rate, WORD channels = 2) {
  WAVEFORMATEX f{};
  f.wFormatTag = 3;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.nAvgBytesPerSec = rate * 4 * channels;
  f.nBlockAlign = static_cast<WORD>(4 * channels);
  f.wBitsPerSample = 32;
  return f;
}

int32_t Fixed(double v) { return static_cast<int32_t>(v * 65536.0); }

TEST(ChorusCore, DerivedSizesFollowRateAndDepth) {
  ChorusCore core;
  ASSERT_EQ(core.SetFormat(FloatFormat(44100)), 1);
  EXPECT_EQ(core.TableSize(), 4410);
  EXPECT_DOUBLE_EQ(core.Increment(), Fixed(0.1) / 65536.0 * 0.1);
  ASSERT_EQ(core.SetRate(Fixed(1.0)), 1);
  ASSERT_EQ(core.SetDepth(Fixed(10.0)), 1);
  EXPECT_DOUBLE_EQ(core.Depth(), 92.375);
  EXPECT_EQ(core.Centre(), 93);
  ASSERT_EQ(core.SetPreDelay(Fixed(2000.0)), 1);
  EXPECT_EQ(core.PreDelaySamples(), 88200);
  // The largest settings fit the ring.
  ASSERT_EQ(core.SetFormat(FloatFormat(192000)), 1);
  ASSERT_EQ(core.SetRate(6553), 1);
  ASSERT_EQ(core.SetDepth(Fixed(200.0)), 1);
  EXPECT_LT(core.PreDelaySamples() + core.Centre() + core.Depth() + 8, ChorusCore::kRingSize);
}

TEST(ChorusCore, RefusesSettingsAndFormatsOutsideTheirRanges) {
  ChorusCore core;
  EXPECT_EQ(core.SetInputGain(1), 0);
  EXPECT_EQ(core.SetOutputGain(393217), 0);
  EXPECT_EQ(core.SetOutputGain(-6553601), 0);
  EXPECT_EQ(core.SetPreDelay(131072001), 0);
  EXPECT_EQ(core.SetDepth(-1), 0);
  EXPECT_EQ(core.SetRate(6552), 0);
  EXPECT_EQ(core.SetRate(655361), 0);
  EXPECT_EQ(core.SetFeedback(65537), 0);
  EXPECT_EQ(core.SetPhaseSync(2), 0);
  EXPECT_EQ(core.SetDry(-1), 0);
  EXPECT_EQ(core.SetWet(65537), 0);
  WAVEFORMATEX pcm = FloatFormat(48000);
  pcm.wFormatTag = 1;
  EXPECT_EQ(core.SetFormat(pcm), 0);
  EXPECT_EQ(core.SetFormat(FloatFormat(192001)), 0);
  // Without a format nothing is processed.
  std::vector<float> l(8, 0.5f), r(8, 0.5f), ol(8, 9.0f), orr(8, 9.0f);
  const float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  core.Process(in, 8, out);
  EXPECT_EQ(ol, std::vector<float>(8, 9.0f));
}

// The read delay in frames, recovered from a ramp: a linear read of a ramp
// returns the ramp at the delayed time.
struct Sweep {
  std::vector<double> left, right;
};

Sweep MeasureSweep(int32_t phaseSync, double cents, double hz, double preDelayMs, int32_t frames) {
  ChorusCore core;
  core.SetFormat(FloatFormat(48000));
  core.SetWet(65536);
  core.SetDry(0);
  core.SetPhaseSync(phaseSync);
  core.SetPreDelay(Fixed(preDelayMs));
  core.SetRate(Fixed(hz));
  core.SetDepth(Fixed(cents));
  const double step = 1.0 / 131072.0;
  std::vector<float> in(static_cast<size_t>(frames)), ol(in.size()), orr(in.size());
  for (int32_t n = 0; n < frames; ++n) in[static_cast<size_t>(n)] = static_cast<float>(n * step);
  const float* i2[2] = {in.data(), in.data()};
  float* o2[2] = {ol.data(), orr.data()};
  core.Process(i2, frames, o2);
  Sweep s;
  for (int32_t n = 0; n < frames; ++n) {
    s.left.push_back(n - ol[static_cast<size_t>(n)] / step);
    s.right.push_back(n - orr[static_cast<size_t>(n)] / step);
  }
  return s;
}

TEST(ChorusCore, TheReadDelaySweepsBetweenItsBoundsAtTheRate) {
  // 10 cents at 1 Hz and 48 kHz: depth 100.5 frames, centre 101. Positive
  // sweeps read centre + 1 + u frames back, negative ones centre + 2 + u.
  const Sweep s = MeasureSweep(0, 10.0, 1.0, 0.0, 64000);
  double hi = -1e9, lo = 1e9;
  int32_t hiAt = 0, loAt = 0;
  for (int32_t n = 1000; n < 49000; ++n) {
    const double d = s.left[static_cast<size_t>(n)];
    if (d > hi) hi = d, hiAt = n;
    if (d < lo) lo = d, loAt = n;
  }
  EXPECT_NEAR(hi, 101 + 1 + 100.5, 0.02);
  EXPECT_NEAR(lo, 101 + 2 - 100.5, 0.02);
  EXPECT_NEAR(hiAt, 12000, 100);  // a quarter of the 1 s period
  EXPECT_NEAR(loAt, 36000, 100);
  // The sweep changes sign where the read steps by one frame: down to up
  // half a period in, back at the end of the period.
  std::vector<int32_t> steps;
  for (int32_t n = 1000; n < 64000; ++n)
    if (std::fabs(s.left[static_cast<size_t>(n)] - s.left[static_cast<size_t>(n - 1)]) > 0.5) steps.push_back(n);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_NEAR(steps[0], 24000, 1);
  EXPECT_NEAR(steps[1], 48000, 1);
  EXPECT_EQ(s.left, s.right);
}

TEST(ChorusCore, PhaseSyncMirrorsTheRightChannelsSweep) {
  const Sweep s = MeasureSweep(1, 10.0, 2.0, 5.0, 30000);  // 2 Hz: depth 50.5, centre 51; pre-delay 240
  for (int32_t n : {6000, 12000, 18000, 4321, 20000}) {
    const double l = s.left[static_cast<size_t>(n)] - 240 - 51;
    const double r = s.right[static_cast<size_t>(n)] - 240 - 51;
    // u on the left is -u on the right: left 1 + u (or 2 + u), right 2 - u (or 1 - u).
    EXPECT_NEAR(l + r, 3.0, 0.02) << n;
  }
  EXPECT_NEAR(s.left[6000] - 240, 51 + 1 + 50.5, 0.02);
  EXPECT_NEAR(s.right[6000] - 240, 51 + 2 - 50.5, 0.02);
}

TEST(ChorusCore, InactiveCorePassesTheInputAndEmptiesTheLine) {
  ChorusCore core;
  core.SetFormat(FloatFormat(48000));
  std::vector<float> l(4800, 0.25f), r(4800, -0.25f), ol(4800), orr(4800);
  const float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  core.Process(in, 4800, out);
  core.SetActive(0);
  core.Process(in, 4800, out);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(orr, r);
  core.SetActive(1);
  std::vector<float> z(48, 0.0f);
  const float* zin[2] = {z.data(), z.data()};
  core.Process(zin, 48, out);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(ol[static_cast<size_t>(i)], 0.0f) << i;
}

}  // namespace
