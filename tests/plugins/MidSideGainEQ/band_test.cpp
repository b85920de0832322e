// The linear-phase bands: filter lengths and delays per rate, the filtered
// path against the designed taps, and changes that must not interrupt the
// signal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LinearPhaseBand.h"

namespace {

using midside::LinearPhaseBand;

std::vector<float> Impulse(size_t n, size_t at = 0) {
  std::vector<float> v(n, 0.0f);
  v[at] = 1.0f;
  return v;
}

std::vector<float> Sine(size_t n, double f, double fs, double amplitude = 0.5) {
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * f * double(i) / fs));
  return v;
}

std::vector<float> Through(LinearPhaseBand& band, const std::vector<float>& x, int32_t call) {
  std::vector<float> y(x.size());
  for (size_t at = 0; at < x.size(); at += size_t(call)) {
    const auto n = static_cast<int32_t>(std::min(x.size() - at, size_t(call)));
    band.Process(x.data() + at, y.data() + at, n);
  }
  return y;
}

TEST(LinearPhaseBand, LengthsAndDelaysFollowTheRate) {
  struct Case {
    double fs;
    int taps[3];
    int delays[3];
  } cases[] = {{44100, {1009, 113, 31}, {504, 57, 16}}, {48000, {1097, 123, 33}, {548, 62, 17}},
               {96000, {2193, 245, 63}, {1096, 123, 32}}};
  const double widths[3] = {110, 990, 3950};
  for (const Case& c : cases)
    for (int b = 0; b < 3; ++b) {
      LinearPhaseBand band(widths[b], b == 0);
      band.Configure(c.fs, 256);
      EXPECT_EQ(band.maxTapCount(), c.taps[b]) << c.fs << " band " << b;
      EXPECT_EQ(band.delay(), c.delays[b]) << c.fs << " band " << b;
    }
}

TEST(LinearPhaseBand, FilterLengthsOfTheFrequencyChoices) {
  struct Case {
    int band;
    double hz;
    int taps;
  } cases[] = {{0, 125, 445}, {0, 250, 223}, {0, 600, 95},   {0, 800, 71},  {1, 1000, 113}, {1, 2000, 57},
               {1, 4000, 29}, {2, 4000, 15}, {2, 8000, 9},   {2, 10000, 7}, {2, 12000, 7}};
  const double widths[3] = {110, 990, 3950};
  for (const Case& c : cases) {
    LinearPhaseBand band(widths[c.band], c.band == 0);
    band.Configure(44100, 256);
    if (c.band == 0) band.DesignLowShelf(c.hz, 6);
    if (c.band == 1) band.DesignPeak(c.hz, 6);
    if (c.band == 2) band.DesignHighShelf(c.hz, 6);
    std::vector<float> x(64, 0.0f), y(64);
    band.Process(x.data(), y.data(), 64);  // installs
    EXPECT_EQ(band.tapCount(), c.taps) << c.band << " " << c.hz;
  }
}

// The impulse response, delayed by the band's delay, is the designed filter
// centred on that delay, whichever form runs it and whatever the call size.
TEST(LinearPhaseBand, ImpulseResponseIsTheDesignedFilter) {
  for (int b = 0; b < 3; ++b)
    for (int call : {1, 100, 256, 1000}) {
      const double widths[3] = {110, 990, 3950};
      LinearPhaseBand band(widths[b], b == 0);
      band.Configure(48000, 256);
      if (b == 0) band.DesignLowShelf(250, -9);
      if (b == 1) band.DesignPeak(2000, 7.5);
      if (b == 2) band.DesignHighShelf(8000, 12);
      // Let the band settle onto the filtered path on silence first.
      std::vector<float> silence(4096, 0.0f);
      Through(band, silence, call);
      const std::vector<float> y = Through(band, Impulse(4096, 10), call);
      const std::vector<float>& c = band.coefficients();
      const int taps = band.tapCount(), d = band.delay();
      for (int i = 0; i < 4096; ++i) {
        const int k = i - 10 - d + taps / 2;
        const float want = (k >= 0 && k < taps) ? c[size_t(k)] : 0.0f;
        ASSERT_NEAR(y[size_t(i)], want, 2e-6) << "band " << b << " call " << call << " at " << i;
      }
    }
}

TEST(LinearPhaseBand, FlatOrSwitchedOffBandsPassDelayed) {
  for (int b = 0; b < 3; ++b) {
    const double widths[3] = {110, 990, 3950};
    LinearPhaseBand band(widths[b], b == 0);
    band.Configure(44100, 512);
    band.DesignPeak(1000, 0);
    band.SetActive(false);
    const std::vector<float> x = Sine(3000, 440, 44100);
    std::vector<float> y = Through(band, x, 300);
    for (size_t i = size_t(band.delay()); i < x.size(); ++i) ASSERT_EQ(y[i], x[i - size_t(band.delay())]);
    band.SetActive(true);
    band.SetEnabled(false);
    y = Through(band, x, 700);
    for (size_t i = size_t(band.delay()); i < x.size(); ++i) ASSERT_EQ(y[i], x[i - size_t(band.delay())]);
  }
}

// A Lo-band change used to restart its convolver from silence; now the new
// filter takes over by a cross-fade. At 1 kHz a 125 Hz shelf is nearly flat,
// so the output must follow the delayed input throughout.
TEST(LinearPhaseBand, LoBandChangesCrossFadeInsteadOfDroppingOut) {
  LinearPhaseBand band(110, true);
  band.Configure(44100, 256);
  band.DesignLowShelf(125, 6);
  const std::vector<float> x = Sine(44100, 1000, 44100);
  std::vector<float> y(x.size());
  const int d = band.delay();
  double worst = 0;
  for (size_t at = 0; at < x.size(); at += 256) {
    if (at % 2560 == 1280) band.DesignLowShelf(125, at % 5120 == 1280 ? -12 : 12);
    if (at == 20480) band.SetEnabled(false);
    if (at == 30720) band.SetEnabled(true);
    band.Process(x.data() + at, y.data() + at, static_cast<int32_t>(std::min<size_t>(256, x.size() - at)));
  }
  for (size_t i = size_t(d); i < x.size(); ++i) worst = std::max(worst, std::fabs(double(y[i] - x[i - size_t(d)])));
  EXPECT_LT(worst, 0.05);  // a drop-out would reach the amplitude, 0.5
}

TEST(LinearPhaseBand, RepeatingAShelfSettingDesignsNothing) {
  LinearPhaseBand lo(110, true), hi(3950, false), mid(990, false);
  EXPECT_TRUE(lo.DesignLowShelf(250, 3));
  EXPECT_FALSE(lo.DesignLowShelf(250, 3));
  EXPECT_TRUE(lo.DesignLowShelf(250, 3.5));
  EXPECT_TRUE(hi.DesignHighShelf(8000, 3));
  EXPECT_FALSE(hi.DesignHighShelf(8000, 3));
  EXPECT_TRUE(mid.DesignPeak(2000, 3));
  EXPECT_TRUE(mid.DesignPeak(2000, 3));
  lo.Configure(48000, 256);  // a new rate always designs again
  EXPECT_TRUE(lo.DesignLowShelf(250, 3.5));
}

TEST(LinearPhaseBand, BlocksLongerThanTheBlockSizeRunInPieces) {
  for (int b = 0; b < 2; ++b) {
    LinearPhaseBand big(b == 0 ? 110 : 990, b == 0), small(b == 0 ? 110 : 990, b == 0);
    for (LinearPhaseBand* band : {&big, &small}) {
      band->Configure(44100, 64);
      band->DesignPeak(1000, 5);
    }
    const std::vector<float> x = Sine(5000, 1234, 44100);
    EXPECT_EQ(Through(big, x, 5000), Through(small, x, 64)) << b;
  }
}

}  // namespace
