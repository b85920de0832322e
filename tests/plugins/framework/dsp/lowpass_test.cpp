// The high/low-pass unit against the analogue Butterworth response it maps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SineFit.h"
#include "framework/dsp/Lowpass.h"

namespace {

WAVEFORMATEX Format(int channels, int rate) {
  WAVEFORMATEX f{};
  f.wFormatTag = 3;
  f.nChannels = static_cast<WORD>(channels);
  f.nSamplesPerSec = static_cast<DWORD>(rate);
  f.wBitsPerSample = 32;
  f.nBlockAlign = static_cast<WORD>(channels * 4);
  f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
  return f;
}

// Measured gain of a sine at f through the unit, in dB.
double GainDb(framework::CQVTLPF& unit, double f, double rate, int block = 512) {
  const int n = 16384;
  const std::vector<double> x = MakeSine(n, f / rate, 0.5);
  std::vector<float> in(x.begin(), x.end()), l(n), r(n);
  int32_t done = 0;
  for (int at = 0; at < n; at += block) {
    const int count = std::min(block, n - at);
    unit.Process(in.data() + at, in.data() + at, l.data() + at, r.data() + at, count, &done);
    EXPECT_EQ(done, count);
  }
  const std::vector<double> y(l.begin(), l.end());
  return 20.0 * std::log10(FitSines(y, {f / rate}, n / 2, n).amplitudes[0] / 0.5);
}

// Butterworth magnitude in dB at f for cut-off fc, as the pre-warped bilinear transform maps it.
double ButterworthDb(double f, double fc, double rate, bool lowPass) {
  const double ratio = std::tan(M_PI * f / rate) / std::tan(M_PI * fc / rate);
  const double r4 = std::pow(ratio, 4);
  return -10.0 * std::log10(lowPass ? 1.0 + r4 : 1.0 + 1.0 / r4);
}

TEST(Lowpass, CutOffSitsAtMinusThreeDecibelsAndTheCurveIsButterworth) {
  const struct {
    int type;
    double fc, rate;
  } cases[] = {{1, 20000, 44100}, {1, 1000, 48000}, {0, 20, 44100}, {0, 200, 96000}};
  for (const auto& c : cases) {
    framework::CQVTLPF unit(c.type);
    const WAVEFORMATEX f = Format(2, static_cast<int>(c.rate));
    unit.SetFormat(&f);
    unit.SetFrequency(static_cast<int32_t>(c.fc * 65536));
    // single-precision coefficients: deep in the stop band a few hundredths of a dB
    for (double probe : {c.fc / 4, c.fc, std::min(c.fc * 2, c.rate * 0.45)}) {
      const double expected = ButterworthDb(probe, c.fc, c.rate, c.type != 0);
      EXPECT_NEAR(GainDb(unit, probe, c.rate), expected, 0.02 + 0.003 * std::abs(expected))
          << c.type << " " << c.fc << " at " << probe;
    }
    EXPECT_NEAR(GainDb(unit, c.fc, c.rate), -3.0103, 0.02);
  }
}

TEST(Lowpass, NewUnitsPassTheAudioBand) {
  framework::CQVTLPF low(1), high(0);
  const WAVEFORMATEX f = Format(2, 44100);
  low.SetFormat(&f);
  high.SetFormat(&f);
  EXPECT_NEAR(GainDb(low, 1000, 44100), 0.0, 0.01);
  EXPECT_NEAR(GainDb(low, 10000, 44100), 0.0, 0.05);
  EXPECT_NEAR(GainDb(high, 1000, 44100), 0.0, 0.01);
  EXPECT_LT(GainDb(high, 5, 44100), -20.0);
}

TEST(Lowpass, GainsAreInDecibels) {
  framework::CQVTLPF unit(1);
  const WAVEFORMATEX f = Format(2, 44100);
  unit.SetFormat(&f);
  unit.SetInputGain(-6 * 65536);
  unit.SetOutputGain(12 * 65536);
  EXPECT_NEAR(GainDb(unit, 500, 44100), 6.0, 0.01);
}

TEST(Lowpass, BlocksOfAnyLengthGiveTheSameOutput) {
  const WAVEFORMATEX f = Format(2, 44100);
  const std::vector<double> x = MakeSine(300, 0.01, 0.7);
  const std::vector<float> in(x.begin(), x.end());
  std::vector<float> reference;
  for (int block : {300, 1, 2, 7}) {
    framework::CQVTLPF unit(1);
    unit.SetFormat(&f);
    unit.SetFrequency(2000 * 65536);
    std::vector<float> l(300), r(300);
    int32_t done = 0;
    for (int at = 0; at < 300; at += block) {
      const int count = std::min(block, 300 - at);
      unit.Process(in.data() + at, in.data() + at, l.data() + at, r.data() + at, count, &done);
    }
    if (reference.empty())
      reference = l;
    else
      EXPECT_EQ(l, reference) << "block " << block;
  }
}

TEST(Lowpass, MetersMirrorInMonoAndZeroCountTouchesNothing) {
  framework::CQVTLPF unit(1);
  const WAVEFORMATEX f = Format(1, 44100);
  unit.SetFormat(&f);
  std::vector<float> l = {0.5f, -0.75f, 0.25f}, r = {0.9f, 0.9f, 0.9f}, ol(3), orr(3, 7.0f);
  int32_t done = -1;
  unit.Process(l.data(), r.data(), ol.data(), orr.data(), 3, &done);
  const framework::LpfPeaks p = unit.GetPeaks();
  EXPECT_FLOAT_EQ(p.inLeft, 0.75f);
  EXPECT_EQ(p.inRight, p.inLeft);
  EXPECT_EQ(p.outRight, p.outLeft);
  EXPECT_EQ(orr[0], 7.0f);  // mono writes the left channel only
  std::vector<float> keep(3, 3.0f);
  unit.Process(l.data(), r.data(), keep.data(), keep.data(), 0, &done);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(keep, std::vector<float>(3, 3.0f));
  EXPECT_EQ(unit.GetPeaks().inLeft, p.inLeft);
}

TEST(Lowpass, DisabledOrUnformattedUnitsPassTheAudio) {
  std::vector<float> l = {0.5f, -0.75f}, r = {0.25f, 0.125f}, ol(2), orr(2);
  int32_t done = 0;
  framework::CQVTLPF fresh(1);  // no format yet
  fresh.Process(l.data(), r.data(), ol.data(), orr.data(), 2, &done);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(orr, r);
  framework::CQVTLPF unit(0);
  const WAVEFORMATEX f = Format(2, 44100);
  unit.SetFormat(&f);
  unit.SetEnabled(0);
  unit.Process(l.data(), r.data(), ol.data(), orr.data(), 2, &done);
  EXPECT_EQ(ol, l);
  const framework::LpfPeaks p = unit.GetPeaks();
  EXPECT_FLOAT_EQ(p.inLeft, 0.75f);
  EXPECT_FLOAT_EQ(p.outRight, 0.25f);
  const WAVEFORMATEX six = Format(6, 44100);
  framework::CQVTLPF surround(1);
  surround.SetFormat(&six);
  surround.Process(l.data(), r.data(), ol.data(), orr.data(), 2, &done);
  EXPECT_EQ(orr, r);
}

TEST(Lowpass, OnlyTheFilterBuildRestartsHistoryOnACutOffChange) {
  const WAVEFORMATEX f = Format(2, 44100);
  std::vector<float> ones(64, 1.0f), l(64), r(64);
  int32_t done = 0;
  for (bool keep : {false, true}) {
    framework::CQVTLPF unit(1, keep);
    unit.SetFormat(&f);
    unit.SetFrequency(1000 * 65536);
    unit.Process(ones.data(), ones.data(), l.data(), r.data(), 64, &done);
    unit.SetFrequency(1000 * 65536);
    std::vector<float> zero(1, 0.0f), out(1), out2(1);
    unit.Process(zero.data(), zero.data(), out.data(), out2.data(), 1, &done);
    if (keep)
      EXPECT_NE(out[0], 0.0f);
    else
      EXPECT_EQ(out[0], 0.0f);
  }
}

}  // namespace
