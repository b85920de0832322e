// The pre-delay line: exact whole-sample delays, the one-sample floor, rate
// changes discarding the contents, shrinking keeping the newest samples.
#include <gtest/gtest.h>

#include <vector>

#include "framework/dsp/PreDelay.h"

namespace {

using framework::CPreDelay;

std::vector<double> Delayed(CPreDelay& d, const std::vector<double>& in) {
  std::vector<double> l = in, r(in.size()), ol(in.size()), or_(in.size());
  for (size_t i = 0; i < in.size(); ++i) r[i] = -in[i];
  const double* src[2] = {l.data(), r.data()};
  double* dst[2] = {ol.data(), or_.data()};
  d.Process(src, dst, static_cast<int32_t>(in.size()));
  for (size_t i = 0; i < in.size(); ++i) EXPECT_EQ(or_[i], -ol[i]);
  return ol;
}

std::vector<double> Ramp(int n, double from = 1.0) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = from + i;
  return v;
}

TEST(PreDelay, ZeroDelayPassesThroughWithoutRings) {
  CPreDelay d;
  EXPECT_EQ(Delayed(d, Ramp(8)), Ramp(8));
  EXPECT_FALSE(d.HasRings());
  d.Clear();
  EXPECT_FALSE(d.HasRings());
}

TEST(PreDelay, DelaysByTheTruncatedSampleCount) {
  struct Case {
    int32_t rate;
    float ms;
    int32_t samples;
  };
  for (const Case& c : {Case{48000, 1.0f, 48}, Case{44100, 10.0f, 441}, Case{8000, 0.1f, 1},
                        Case{44100, 0.05f, 2}, Case{96000, 500.0f, 48000}}) {
    CPreDelay d;
    d.SetSampleRate(c.rate);
    d.SetDelayMs(c.ms);
    ASSERT_EQ(d.Length(), c.samples) << c.rate << " " << c.ms;
    const std::vector<double> in = Ramp(c.samples + 50);
    const std::vector<double> out = Delayed(d, in);
    for (int i = 0; i < c.samples; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0.0);
    for (int i = c.samples; i < c.samples + 50; ++i)
      ASSERT_EQ(out[static_cast<size_t>(i)], in[static_cast<size_t>(i - c.samples)]);
  }
}

TEST(PreDelay, BlocksOfAnySizeGiveTheSameStream) {
  CPreDelay a, b;
  a.SetDelayMs(1.0f);
  b.SetDelayMs(1.0f);
  const std::vector<double> in = Ramp(500);
  const std::vector<double> whole = Delayed(a, in);
  std::vector<double> pieces;
  for (size_t at = 0; at < in.size(); at += 7) {
    std::vector<double> piece(in.begin() + at, in.begin() + std::min(in.size(), at + 7));
    for (double v : Delayed(b, piece)) pieces.push_back(v);
  }
  EXPECT_EQ(whole, pieces);
}

TEST(PreDelay, RateChangeDiscardsTheDelayedSamples) {
  CPreDelay d;
  d.SetDelayMs(1.0f);  // 44 samples
  Delayed(d, Ramp(100));
  d.SetSampleRate(48000);
  const std::vector<double> out = Delayed(d, Ramp(48, 1000.0));
  for (double v : out) EXPECT_EQ(v, 0.0);
}

TEST(PreDelay, ShrinkingKeepsTheNewestSamples) {
  CPreDelay d;
  d.SetSampleRate(1000);
  d.SetDelayMs(10.0f);  // 10 samples
  Delayed(d, Ramp(25));     // 1..25 went in
  d.SetDelayMs(4.0f);   // 4 samples
  const std::vector<double> out = Delayed(d, Ramp(6, 26.0));
  EXPECT_EQ(out, (std::vector<double>{22, 23, 24, 25, 26, 27}));
}

TEST(PreDelay, ClearSilencesTheLine) {
  CPreDelay d;
  d.SetDelayMs(1.0f);
  Delayed(d, Ramp(100));
  d.Clear();
  for (double v : Delayed(d, std::vector<double>(44, 0.0))) EXPECT_EQ(v, 0.0);
}

}  // namespace
