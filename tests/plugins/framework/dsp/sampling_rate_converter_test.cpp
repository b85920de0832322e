// The oversampling converter: pass-through at factor 1, the up stage's
// impulse response, unit DC gain, refused factors, the two channels in one
// loop matching each channel's filter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/dsp/SamplingRateConverter.h"

namespace {

using framework::ConverterBiquad;
using framework::SamplingRateConverter;

TEST(SamplingRateConverter, FactorOneCopiesBothDirections) {
  SamplingRateConverter c;
  std::vector<double> l = {1, -2, 3}, r = {4, 5, -6}, ol(3), or_(3);
  EXPECT_EQ(c.Upsample(l.data(), r.data(), ol.data(), or_.data(), 3), 3);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(or_, r);
  EXPECT_EQ(c.Downsample(l.data(), r.data(), ol.data(), or_.data(), 3), 3);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(l[1], -2.0);  // the input is not filtered in place
}

TEST(SamplingRateConverter, RefusesFactorsOutsideItsRange) {
  SamplingRateConverter c;
  c.SetFactor(4);
  for (int32_t bad : {0, -1, 257, 300}) {
    c.SetFactor(bad);
    EXPECT_EQ(c.Factor(), 4) << bad;
  }
  c.SetFactor(256);
  EXPECT_EQ(c.Factor(), 256);
}

TEST(SamplingRateConverter, UpsampledImpulseIsTheFilterResponseTimesTheFactor) {
  SamplingRateConverter c;
  c.SetFactor(4);
  ConverterBiquad ref;
  framework::DesignConverterLowpass(&ref, 8);
  std::vector<double> l(16, 0.0), r(16, 0.0), ol(64), or_(64);
  l[0] = 1.0;
  c.Upsample(l.data(), r.data(), ol.data(), or_.data(), 16);
  for (int i = 0; i < 64; ++i) {
    EXPECT_NEAR(ol[i], ref.Step(i == 0 ? 4.0 : 0.0), 1e-15) << i;
    EXPECT_EQ(or_[i], 0.0);
  }
  EXPECT_GT(ol[0], 0.0);  // starts at the first output sample
}

TEST(SamplingRateConverter, UpsamplingKeepsUnitDcGainAndDownsamplingToo) {
  SamplingRateConverter c;
  c.SetFactor(4);
  const int n = 2000;
  std::vector<double> l(n, 1.0), r(n, -0.5), ul(4 * n), ur(4 * n), dl(n), dr(n);
  c.Upsample(l.data(), r.data(), ul.data(), ur.data(), n);
  double avg = 0.0;
  for (int i = 4 * n - 4; i < 4 * n; ++i) avg += ul[i] / 4.0;
  EXPECT_NEAR(avg, 1.0, 1e-9);
  c.Downsample(ul.data(), ur.data(), dl.data(), dr.data(), n);
  // one phase of the residual image ripple survives the decimation
  EXPECT_NEAR(dl[n - 1], 1.0, 5e-3);
  EXPECT_NEAR(dr[n - 1], -0.5, 2.5e-3);
}

// Both channels run in one loop: it must give, bit for bit,
// what each channel's own filter gives sample by sample.
TEST(SamplingRateConverter, BlockRunIsEachChannelsFilterBitForBit) {
  for (int32_t factor : {2, 4, 8}) {
    for (int n : {1, 7, 512}) {
      SCOPED_TRACE(factor * 10000 + n);
      SamplingRateConverter c;
      c.SetFactor(factor);
      ConverterBiquad up[2], down[2];
      for (int ch = 0; ch < 2; ++ch) {
        framework::DesignConverterLowpass(&up[ch], 2 * factor);
        framework::DesignConverterLowpass(&down[ch], 2 * factor);
      }
      std::vector<double> in[2] = {std::vector<double>(n), std::vector<double>(n)};
      for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < n; ++i) {
          in[0][i] = std::sin((i + round * n) * 0.3);
          in[1][i] = std::cos((i + round * n) * 0.71) * 0.5;
        }
        // non-finite input on one channel at a time: each is zeroed on its own
        if (round == 1 && n > 5) {
          in[1][2] = INFINITY;
          in[0][5] = std::nan("");
        }
        const size_t wide = static_cast<size_t>(n) * factor;
        std::vector<double> w[2] = {std::vector<double>(wide), std::vector<double>(wide)};
        std::vector<double> out[2] = {std::vector<double>(n), std::vector<double>(n)};
        c.Upsample(in[0].data(), in[1].data(), w[0].data(), w[1].data(), n);
        std::vector<double> ref[2] = {std::vector<double>(wide), std::vector<double>(wide)};
        for (int ch = 0; ch < 2; ++ch) {
          for (size_t i = 0; i < wide; ++i)
            ref[ch][i] = up[ch].Step(i % static_cast<size_t>(factor) == 0 ? factor * in[ch][i / factor] : 0.0);
          ASSERT_EQ(w[ch], ref[ch]) << "up, channel " << ch;
        }
        c.Downsample(w[0].data(), w[1].data(), out[0].data(), out[1].data(), n);
        for (int ch = 0; ch < 2; ++ch)
          for (int k = 0; k < n; ++k) {
            double y = 0.0;
            for (int j = 0; j < factor; ++j) {
              const double v = down[ch].Step(ref[ch][static_cast<size_t>(k) * factor + j]);
              if (j == 0) y = v;
            }
            ASSERT_EQ(out[ch][k], y) << "down, channel " << ch << " frame " << k;
          }
      }
    }
  }
}

// One buffer for both channels keeps the result of running them one after
// the other: up, the right channel's pass is left; down, the right filter
// runs over the samples the left one already filtered.
TEST(SamplingRateConverter, OneBufferForBothChannelsKeepsTheSerialResult) {
  SamplingRateConverter c;
  c.SetFactor(4);
  ConverterBiquad up, downL, downR;
  framework::DesignConverterLowpass(&up, 8);
  framework::DesignConverterLowpass(&downL, 8);
  framework::DesignConverterLowpass(&downR, 8);
  std::vector<double> l(64), r(64);
  for (int i = 0; i < 64; ++i) {
    l[i] = std::sin(i * 0.2);
    r[i] = std::cos(i * 0.9);
  }
  std::vector<double> one(256), ref(256);
  c.Upsample(l.data(), r.data(), one.data(), one.data(), 64);
  for (size_t i = 0; i < 256; ++i) ref[i] = up.Step(i % 4 == 0 ? 4.0 * r[i / 4] : 0.0);
  ASSERT_EQ(one, ref);
  std::vector<double> outL(64), outR(64);
  c.Downsample(one.data(), one.data(), outL.data(), outR.data(), 64);
  for (size_t i = 0; i < 256; ++i) ref[i] = downL.Step(ref[i]);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(outL[k], ref[static_cast<size_t>(k) * 4]);
  for (size_t i = 0; i < 256; ++i) ref[i] = downR.Step(ref[i]);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(outR[k], ref[static_cast<size_t>(k) * 4]);
}

TEST(SamplingRateConverter, NonFiniteFilterOutputBecomesZeroAndFilteringGoesOn) {
  ConverterBiquad f;
  framework::DesignConverterLowpass(&f, 8);
  EXPECT_EQ(f.Step(INFINITY), 0.0);
  EXPECT_EQ(f.y1, 0.0);
  EXPECT_TRUE(std::isinf(f.x1));  // the input history keeps it, so outputs stay 0 until it passes
  f.Step(0.0);
  f.Step(0.0);
  EXPECT_TRUE(std::isfinite(f.Step(1.0)));
}

}  // namespace
