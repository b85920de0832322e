// Compressor gain computers against their static curve and time constants.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/dsp/LockedCompressor.h"
#include "framework/dsp/UnlockedCompressor.h"

namespace {

double Db(double x) { return 20.0 * std::log10(x); }

// Steady gain of a constant level through the locked program-keyed unit.
double SteadyGainDb(double threshold, double ratio, double level) {
  framework::locked::CQVTComp comp;
  comp.SetThreshold(threshold);
  comp.SetRatio(ratio);
  comp.SetRelease(0.0);  // attack is 0 by default
  std::vector<float> l(16, static_cast<float>(level)), r(16, 0.0f), ol(16), orr(16);
  comp.Process(l.data(), r.data(), ol.data(), orr.data(), 16);
  return Db(ol[15] / level);
}

TEST(Compressor, StaticCurveHasAHardKneeAtTheThreshold) {
  // gain in dB = (1/ratio - 1) x (level dB - threshold) above the threshold, 0 below
  const struct {
    double threshold, ratio, levelDb;
  } cases[] = {{-20, 4, -30}, {-20, 4, -20.5}, {-20, 4, -10}, {-20, 4, 0}, {-6, 2, -3}, {-30, 10, -6}, {0, 1, 6}};
  for (const auto& c : cases) {
    const double level = std::pow(10.0, c.levelDb / 20.0);
    const double over = std::max(0.0, c.levelDb - c.threshold);
    EXPECT_NEAR(SteadyGainDb(c.threshold, c.ratio, level), (1.0 / c.ratio - 1.0) * over, 1e-4)
        << c.threshold << " " << c.ratio << " " << c.levelDb;
  }
}

TEST(Compressor, RatioOneAndSilenceLeaveSamplesExactlyAlone) {
  framework::locked::CQVTComp comp;
  comp.SetThreshold(-40);
  std::vector<float> l = {0.9f, -0.7f, 0.3f}, r = {-1.0f, 0.2f, 0.0f}, ol(3), orr(3);
  comp.Process(l.data(), r.data(), ol.data(), orr.data(), 3);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(orr, r);
  comp.SetRatio(4);
  std::vector<float> silence(8, 0.0f), out(8, 1.0f), out2(8, 1.0f);
  comp.Process(silence.data(), silence.data(), out.data(), out2.data(), 8);
  EXPECT_EQ(out, silence);
}

TEST(Compressor, ReleaseHalvesTheReductionInItsTime) {
  framework::unlocked::CQVTComp comp;
  comp.SetThreshold(-20);
  comp.SetRatio(4);
  comp.SetRelease(10.0);
  const int n = 441 + 1;
  std::vector<double> l(n, 0.0), zero(n, 0.0), ol(n), orr(n);
  l[0] = 1.0;  // 20 dB over: 15 dB of reduction at once (attack 0)
  for (int i = 1; i < n; ++i) l[static_cast<size_t>(i)] = 1e-6;
  double* in[4] = {l.data(), zero.data(), zero.data(), zero.data()};
  double* out[2] = {ol.data(), orr.data()};
  comp.ProcessDouble(in, out, n);
  EXPECT_NEAR(Db(ol[0]), -15.0, 1e-9);
  double reduction = 0;
  comp.GetReduction(&reduction);
  // after 10 ms the smoothed excess is e^(-1/1.44) of 20 dB
  EXPECT_NEAR(-Db(1.0 - reduction), 15.0 * std::exp(-1.0 / 1.44), 1e-3);
}

TEST(Compressor, RmsDetectorTakesTheFirstSampleDirectly) {
  framework::unlocked::CQVTCompRms comp;
  comp.SetThreshold(-20);
  comp.SetRatio(2);
  std::vector<double> l = {0.6}, r = {0.8}, ol(1), orr(1);
  double* in[4] = {l.data(), r.data(), l.data(), r.data()};
  double* out[2] = {ol.data(), orr.data()};
  comp.ProcessDouble(in, out, 1);
  // level sqrt(0.36 + 0.64) = 1: 20 dB over, half of it removed
  EXPECT_NEAR(Db(ol[0] / 0.6), -10.0, 1e-9);
  EXPECT_EQ(comp.GetRmsTime(), 5.0);
}

TEST(Compressor, SideChainBelowAQuarterOfTheProgramDoesNothing) {
  framework::locked::CQVTComp comp;
  comp.SetThreshold(-40);
  comp.SetRatio(4);
  std::vector<float> prog(4, 0.8f), sc(4, 0.15f), ol(4), orr(4);  // 0.15 < 0.8 / 4
  comp.ProcessSideChain(prog.data(), prog.data(), ol.data(), orr.data(), sc.data(), sc.data(), 4, 1);
  EXPECT_EQ(ol[3], 0.8f);
  comp.ProcessSideChain(prog.data(), prog.data(), ol.data(), orr.data(), sc.data(), sc.data(), 4, 0);
  EXPECT_LT(ol[3], 0.8f);
}

TEST(Compressor, AutoThresholdDrivesTheStateTowardTwentyDb) {
  framework::locked::CQVTComp comp;
  comp.SetThreshold(-20);
  comp.SetRatio(2);
  comp.SetAutoThreshold(1.0f);
  std::vector<float> prog(4, 0.11f), ol(4), orr(4);  // barely over -20 dB
  comp.ProcessSideChain(prog.data(), prog.data(), ol.data(), orr.data(), prog.data(), prog.data(), 4, 0);
  EXPECT_NEAR(Db(ol[0] / 0.11), -10.0, 1e-4);  // (1 - 1/2) x 20 dB
  EXPECT_NEAR(comp.GetGainMeter(), ol[3] / 0.11f, 1e-6);  // the last sample's gain
  comp.SetEnabled(0.0f);
  comp.ProcessSideChain(prog.data(), prog.data(), ol.data(), orr.data(), prog.data(), prog.data(), 4, 0);
  EXPECT_EQ(comp.GetGainMeter(), -40.0);
}

TEST(Compressor, MetersCountNegativeSamplesAndReadZeroWhenDisabled) {
  framework::unlocked::CQVTComp comp;
  std::vector<float> l = {-0.5f, -0.25f}, r = {-0.125f, -0.75f}, ol(2), orr(2);
  float* in[4] = {l.data(), r.data(), l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  comp.Process(in, out, 2);
  EXPECT_DOUBLE_EQ(comp.GetInputPeak(), 0.75);
  EXPECT_DOUBLE_EQ(comp.GetOutputPeak(), 0.75);
  comp.SetEnabled(0.0f);
  comp.Process(in, out, 2);
  EXPECT_EQ(comp.GetInputPeak(), 0.0);
  EXPECT_EQ(comp.GetOutputPeak(), 0.0);
  double reduction = -1;
  comp.GetReduction(&reduction);
  EXPECT_EQ(reduction, 0.0);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(orr, r);
}

}  // namespace
