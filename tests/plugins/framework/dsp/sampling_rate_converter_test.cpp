// The oversampling converter: pass-through at factor 1, the up stage's
// impulse response, unit DC gain, refused factors, threaded and plain runs.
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
  for (bool threaded : {false, true}) {
    SamplingRateConverter c(threaded);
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
}

TEST(SamplingRateConverter, ThreadedRunMatchesThePlainOne) {
  SamplingRateConverter plain(false), threaded(true);
  plain.SetFactor(4);
  threaded.SetFactor(4);
  std::vector<double> l(257), r(257);
  for (int i = 0; i < 257; ++i) {
    l[i] = std::sin(i * 0.1);
    r[i] = std::cos(i * 0.37);
  }
  for (int round = 0; round < 3; ++round) {
    std::vector<double> a(4 * 257), b(4 * 257), c2(4 * 257), d(4 * 257), o1(257), o2(257), o3(257), o4(257);
    plain.Upsample(l.data(), r.data(), a.data(), b.data(), 257);
    threaded.Upsample(l.data(), r.data(), c2.data(), d.data(), 257);
    ASSERT_EQ(a, c2);
    ASSERT_EQ(b, d);
    plain.Downsample(a.data(), b.data(), o1.data(), o2.data(), 257);
    threaded.Downsample(c2.data(), d.data(), o3.data(), o4.data(), 257);
    ASSERT_EQ(o1, o3);
    ASSERT_EQ(o2, o4);
  }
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
