// Biquad sections against the closed forms of the analogue prototypes they
// are the bilinear images of.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "SineFit.h"
#include "framework/dsp/Biquad.h"

namespace {

using framework::CBiquadFilter;

// |H|^2 of the peaking prototype (s^2 + sA/Q + 1)/(s^2 + s/(AQ) + 1) at the
// warped frequency tan(w/2)/tan(w0/2).
double PeakDb(double w, double w0, double gainDb, double q) {
  const double a = std::pow(10.0, gainDb / 40.0);
  const double o = std::tan(w / 2) / std::tan(w0 / 2);
  const double re = 1 - o * o;
  return 10.0 * std::log10((re * re + std::pow(a * o / q, 2)) / (re * re + std::pow(o / (a * q), 2)));
}

double MeasuredDb(CBiquadFilter& f, double cyclesPerSample) {
  const int n = 16384;
  const std::vector<double> x = MakeSine(n, cyclesPerSample, 0.25);
  std::vector<double> y(n);
  for (int at = 0; at < n; at += 100) f.ProcessDouble(x.data() + at, y.data() + at, std::min(100, n - at));
  return 20.0 * std::log10(FitSines(y, {cyclesPerSample}, n / 2, n).amplitudes[0] / 0.25);
}

TEST(Biquad, PeakHasItsGainAtTheCentreAndFollowsThePrototype) {
  const struct {
    double rate, f0, gain, q;
  } cases[] = {{44100, 1000, 12, 1}, {48000, 250, -9, 2.5}, {96000, 8000, 6, 0.7}};
  for (const auto& c : cases) {
    CBiquadFilter f;
    f.Design(c.rate, c.f0, c.gain, c.q, framework::kBiquadPeak);
    const double w0 = 2 * M_PI * c.f0 / c.rate;
    EXPECT_NEAR(MeasuredDb(f, c.f0 / c.rate), c.gain, 1e-3);
    for (double ratio : {0.3, 1.7}) {
      f.ClearHistory();
      EXPECT_NEAR(MeasuredDb(f, ratio * c.f0 / c.rate), PeakDb(ratio * w0, w0, c.gain, c.q), 1e-3);
    }
  }
}

TEST(Biquad, ShelvesReachTheirGainAtTheirEnds) {
  for (double gain : {9.0, -6.0}) {
    CBiquadFilter low, high;
    low.Design(44100, 500, gain, 1, framework::kBiquadLowShelf);
    high.Design(44100, 5000, gain, 1, framework::kBiquadHighShelf);
    const auto dc = [](const framework::BiquadCoefficients& c) {
      return 20 * std::log10(std::abs((c.b0 + c.b1 + c.b2) / (1 + c.a1 + c.a2)));
    };
    const auto nyquist = [](const framework::BiquadCoefficients& c) {
      return 20 * std::log10(std::abs((c.b0 - c.b1 + c.b2) / (1 - c.a1 + c.a2)));
    };
    EXPECT_NEAR(dc(low.Coefficients()), gain, 1e-9);
    EXPECT_NEAR(nyquist(low.Coefficients()), 0.0, 1e-9);
    EXPECT_NEAR(dc(high.Coefficients()), 0.0, 1e-9);
    EXPECT_NEAR(nyquist(high.Coefficients()), gain, 1e-9);
    // halfway in dB at the corner frequency
    EXPECT_NEAR(MeasuredDb(low, 500.0 / 44100), gain / 2, 1e-3);
  }
}

TEST(Biquad, ZeroGainIsUnity) {
  for (int type : {0, 1, 2}) {
    CBiquadFilter f;
    f.Design(44100, 3000, 0.0, 1.3, type);
    const framework::BiquadCoefficients& c = f.Coefficients();
    EXPECT_NEAR(c.b0, 1.0, 1e-12) << type;
    EXPECT_NEAR(c.b1, c.a1, 1e-12) << type;
    EXPECT_NEAR(c.b2, c.a2, 1e-12) << type;
  }
}

TEST(Biquad, LowAndHighPassSitAtMinusThreeDecibelsAtTheBilinearImage) {
  // Without pre-warping the -3 dB point lands at 2 atan(pi f / fs).
  for (int type : {framework::kBiquadLowPass, framework::kBiquadHighPass}) {
    CBiquadFilter f;
    f.Design(44100, 8000, 0, 1, type);
    const double image = 2 * std::atan(6.283185307 * 8000 / 44100 / 2) / (2 * M_PI);
    EXPECT_NEAR(MeasuredDb(f, image), -3.0103, 2e-3) << type;
    EXPECT_LT(image * 44100, 8000.0);
  }
}

TEST(Biquad, FrequencyIsLimitedBelowNyquist) {
  CBiquadFilter f;
  f.Design(48000, 23000, 3, 1, framework::kBiquadPeak);
  EXPECT_DOUBLE_EQ(f.Frequency(), 48000 * 0.5 * 0.95);
  f.Design(48000, 22800, 3, 1, framework::kBiquadPeak);
  EXPECT_DOUBLE_EQ(f.Frequency(), 22800);
}

TEST(Biquad, ResponseTablesDescribeTheShapeAtTheDisplayFrequency) {
  for (double rate : {44100.0, 192000.0}) {
    CBiquadFilter f;
    f.Design(rate, 7000, 10, 2, framework::kBiquadPeak);
    const double display = rate >= 192000 ? 4000 : 1000;
    const double w0 = 2 * M_PI * display / rate;
    for (int i : {0, 17, 100, 512, 1023}) {
      const double w = i * 3.1415926535 / 1024 + 0.001;
      EXPECT_NEAR(f.MagnitudeDb()[i], PeakDb(w, w0, 10, 2), 1e-6) << rate << " " << i;
    }
    EXPECT_EQ(f.GetResponse(512), f.MagnitudeDb()[512]);
    EXPECT_EQ(f.GetResponse(2048), 0.0);
    // peaking sections are minimum phase: the phase changes sign at the centre
    const int centre = static_cast<int>((w0 - 0.001) * 1024 / 3.1415926535);
    EXPECT_GT(f.Phase()[centre - 3], 0.0);
    EXPECT_LT(f.Phase()[centre + 4], 0.0);
  }
}

TEST(Biquad, TinyOutputsBecomeExactZeros) {
  CBiquadFilter f;
  f.Design(44100, 200, 0, 1, framework::kBiquadLowPass);
  std::vector<double> impulse(20000, 0.0), y(20000);
  impulse[0] = 1.0;
  f.ProcessDouble(impulse.data(), y.data(), 20000);
  bool reachedZero = false;
  for (double v : y) {
    EXPECT_TRUE(v == 0.0 || std::abs(v) >= std::ldexp(1.0, -40)) << v;
    reachedZero = reachedZero || v == 0.0;
  }
  EXPECT_TRUE(reachedZero);
  EXPECT_EQ(y.back(), 0.0);
  EXPECT_EQ(framework::FlushTiny(std::nan("")), 0.0);
  EXPECT_EQ(framework::FlushTiny(INFINITY), 0.0);
  EXPECT_EQ(framework::FlushTiny(std::ldexp(1.0, -41)), 0.0);
  EXPECT_EQ(framework::FlushTiny(std::ldexp(1.0, -40)), std::ldexp(1.0, -40));
}

TEST(Biquad, BlocksOfOneAndTwoSamplesMatchOneLongBlock) {
  const std::vector<double> x = MakeSine(257, 0.02, 0.9);
  std::vector<float> in(x.begin(), x.end());
  std::vector<float> reference(257);
  CBiquadFilter whole;
  whole.Design(44100, 2000, 6, 1, framework::kBiquadPeak);
  whole.Process(in.data(), reference.data(), 257);
  for (int block : {1, 2, 3}) {
    CBiquadFilter f;
    f.Design(44100, 2000, 6, 1, framework::kBiquadPeak);
    std::vector<float> y(257);
    for (int at = 0; at < 257; at += block) f.Process(in.data() + at, y.data() + at, std::min(block, 257 - at));
    f.Process(in.data(), y.data(), 0);
    EXPECT_EQ(y, reference) << block;
  }
}

TEST(Biquad, TheFloatFormFeedsItsRoundedOutputsBack) {
  CBiquadFilter f;
  f.Design(44100, 300, 9, 0.8, framework::kBiquadPeak);
  const framework::BiquadCoefficients c = f.Coefficients();
  const std::vector<double> x = MakeSine(64, 0.013, 0.8);
  std::vector<float> xf(x.begin(), x.end()), yf(64);
  f.Process(xf.data(), yf.data(), 64);
  // direct form I whose history is the float each output was stored as
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < 64; ++i) {
    const float y = static_cast<float>(c.b0 * xf[i] + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2);
    EXPECT_EQ(yf[i], y) << i;
    x2 = x1;
    x1 = xf[i];
    y2 = y1;
    y1 = y;
  }
}

TEST(Biquad, CompactFormMatchesTheFullDesignInSinglePrecision) {
  framework::CBiquadFilterCompact compact;
  compact.Design(44100.0f, 4000.0f, -12.0f, 1.0f, framework::kBiquadHighShelf);
  CBiquadFilter full;
  full.Design(44100, 4000, -12, 1, framework::kBiquadHighShelf);
  EXPECT_NEAR(compact.b0(), full.Coefficients().b0, 1e-5);
  EXPECT_NEAR(compact.a1(), full.Coefficients().a1, 1e-5);
  EXPECT_NEAR(compact.a2(), full.Coefficients().a2, 1e-5);
  std::vector<float> x(1, 1.0f), y(1);
  compact.Process(x.data(), y.data(), 1);
  EXPECT_FLOAT_EQ(y[0], compact.b0());
}

}  // namespace
