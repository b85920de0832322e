// The gate's and the compressor's static curves and time constants, measured
// on level steps through the host.
#include <complex>

#include "CompressorBRig.h"

namespace {

using P = CompressorB::Param;

class CompressorBCurves : public CompressorBRig {
 protected:
  // Runs a sine at each step's level (dB) for stepMs and returns the output
  // level of each step's last quarter relative to its input.
  std::vector<double> StepGainsDb(const std::vector<double>& levelsDb, double stepMs, double hz = 3000) {
    const auto n = static_cast<size_t>(rate_ * stepMs / 1000.0);
    std::vector<double> gains;
    for (double db : levelsDb) {
      const std::vector<float> in = Sine(hz, std::pow(10.0, db / 20.0), n, rate_);
      auto l = in, r = in;
      Run(l, r);
      gains.push_back(RmsDb(l, n * 3 / 4) - RmsDb(in, n * 3 / 4));
    }
    return gains;
  }
};

TEST_F(CompressorBCurves, NewInstanceAppliesTheNudgedUnitLevelsTwice) {
  std::vector<float> l = Sine(1000, 0.5, 4096, rate_), r = Sine(700, 0.25, 4096, rate_);
  const std::vector<float> inL = l, inR = r;
  Run(l, r);
  const double g = 1.00005f * static_cast<double>(1.00005f);
  for (size_t i = 0; i < l.size(); ++i) {
    ASSERT_NEAR(l[i], inL[i] * g, 1e-6) << i;
    ASSERT_NEAR(r[i], inR[i] * g, 1e-6) << i;
  }
}

TEST_F(CompressorBCurves, CompressorFollowsThresholdAndRatio) {
  struct Case {
    int32_t thresholdTenths, ratioTenths;
  } cases[] = {{-200, 40}, {-300, 20}, {-100, 640}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Create());
    SetTicks(P::kCompThreshold, c.thresholdTenths);
    SetTicks(P::kCompRatio, c.ratioTenths);
    SetTicks(P::kCompAttack, 0);
    SetTicks(P::kCompRelease, 50000);
    const std::vector<double> levels = {-50, -40, -30, -20, -12, -6, -1};
    const std::vector<double> gains = StepGainsDb(levels, 200);
    const double t = c.thresholdTenths / 10.0 - 0.00005, ratio = c.ratioTenths / 10.0 + 0.00005;
    for (size_t i = 0; i < levels.size(); ++i) {
      // a stereo sine of peak a has an RMS detector level of a
      const double excess = std::max(0.0, levels[i] - t);
      const double expected = (1.0 / ratio - 1.0) * excess + 20 * std::log10(1.00005 * 1.00005);
      EXPECT_NEAR(gains[i], expected, 0.1) << "threshold " << t << " ratio " << ratio << " at " << levels[i];
    }
  }
}

TEST_F(CompressorBCurves, GateOpensAndClosesWithHysteresisAndDepth) {
  SetTicks(P::kCompOn, 0);
  SetTicks(P::kGateOn, 1);
  SetTicks(P::kGateOpen, -400);
  SetTicks(P::kHysteresis, -100);  // closes below -50 dB
  SetTicks(P::kGateRatio, 2000);   // 20 dB deep
  SetTicks(P::kGateAttack, 0);
  SetTicks(P::kGateRelease, 10);
  SetTicks(P::kGateHold, 0);
  // down through the band between the thresholds, then up through it
  const std::vector<double> levels = {-30, -45, -55, -45, -35, -45};
  const std::vector<double> expectedDb = {0, 0, -20, -20, 0, 0};
  const std::vector<double> gains = StepGainsDb(levels, 150);
  for (size_t i = 0; i < levels.size(); ++i)
    EXPECT_NEAR(gains[i], expectedDb[i] + 20 * std::log10(1.00005 * 1.00005), 0.1) << "step " << i;
}

TEST_F(CompressorBCurves, GateHoldKeepsItOpenForTheHoldTime) {
  SetTicks(P::kCompOn, 0);
  SetTicks(P::kGateOn, 1);
  SetTicks(P::kGateOpen, -400);
  SetTicks(P::kGateRatio, 4000);  // 40 dB deep
  SetTicks(P::kGateAttack, 0);
  SetTicks(P::kGateRelease, 10);
  SetTicks(P::kGateHold, 1000);  // 100 ms
  StepGainsDb({-20}, 100);
  // 60 ms below the threshold: still open; 250 ms: closed by 40 dB
  EXPECT_NEAR(StepGainsDb({-60}, 60)[0], 0.0, 0.1);
  EXPECT_NEAR(StepGainsDb({-60}, 190)[0], -40.0, 0.1);
}

TEST_F(CompressorBCurves, AttackAndReleaseHalveTheDistanceInTheirTime) {
  // DC on both channels: the detector level is sqrt(2) x the value
  SetTicks(P::kCompThreshold, -400);
  SetTicks(P::kCompRatio, 640);
  SetTicks(P::kCompAttack, 1000);   // 100 ms
  SetTicks(P::kCompRelease, 2000);  // 200 ms
  const double low = 0.001, high = 0.1;  // -60 dB and -20 dB
  const size_t ms = static_cast<size_t>(rate_ / 1000);
  std::vector<float> l = Dc(low, 100 * ms);
  auto r = l;
  Run(l, r);
  std::vector<float> up = Dc(high, 1500 * ms), upR = up;
  Run(up, upR);
  const double finalDb = 20 * std::log10(up.back() / high / (1.00005 * 1.00005));
  const double at100 = 20 * std::log10(up[100 * ms] / high / (1.00005 * 1.00005));
  const double expectedFinal = (1.0 / 64.00005 - 1.0) * (20 * std::log10(std::sqrt(2.0) * high) + 40.00005);
  EXPECT_NEAR(finalDb, expectedFinal, 0.1);
  // the RMS detector's own 5 ms lag delays the envelope slightly
  EXPECT_NEAR(at100 / finalDb, 0.5, 0.05);
  std::vector<float> down = Dc(low, 400 * ms), downR = down;
  Run(down, downR);
  const double rel200 = 20 * std::log10(down[200 * ms] / low / (1.00005 * 1.00005));
  EXPECT_NEAR(rel200 / finalDb, 0.5, 0.05);
}

TEST_F(CompressorBCurves, SideChainFiltersShapeOnlyTheKeyAndTheMonitor) {
  SetTicks(P::kCompThreshold, -300);
  SetTicks(P::kCompRatio, 100);
  SetTicks(P::kHiCutOn, 1);
  SetTicks(P::kHiCutFreq, 1000);
  // without a keyed unit the filters change nothing audible
  const double unkeyed = StepGainsDb({-10}, 200, 8000)[0];
  SetTicks(P::kCompSideChain, 1);
  const double keyed = StepGainsDb({-10}, 200, 8000)[0];
  EXPECT_LT(unkeyed, -15.0);
  EXPECT_GT(keyed, unkeyed + 10.0);  // an 8 kHz tone hardly reaches the key through the 1 kHz high cut
  // the monitor lets the key through: low-passed input, no output level
  host.SetParameter(CompressorB::kMonitor, 1.0f);
  const double monitored = StepGainsDb({-10}, 200, 8000)[0];
  const double w = 1000 * 6.283185307 / rate_;  // the unwarped design's response at 8 kHz
  const std::complex<double> z1 = std::polar(1.0, -2 * M_PI * 8000 / rate_), z2 = z1 * z1;
  const double c = w * 2.82842712, d = w * w, e = 4 + c + d;
  const std::complex<double> h = (d / e) * (1.0 + 2.0 * z1 + z2) / (1.0 - (8 - 2 * d) / e * z1 + (4 - c + d) / e * z2);
  EXPECT_NEAR(monitored, 20 * std::log10(std::abs(h) * 1.00005), 0.1);
}

TEST_F(CompressorBCurves, OffCopiesExactlyAndKeepsThePeaksAtZero) {
  SetTicks(P::kOnOff, 0);
  const uint16_t before = fx->ProcessCounter(), reductions = fx->ReductionCounter();
  std::vector<float> l = Sine(1000, 0.9, 512, rate_), r = Sine(300, 0.9, 512, rate_);
  const std::vector<float> inL = l, inR = r;
  host.Process(l, r);
  EXPECT_EQ(l, inL);
  EXPECT_EQ(r, inR);
  EXPECT_EQ(fx->GetBlockPeaks(), (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(static_cast<uint16_t>(fx->ProcessCounter() - before), 1);
  EXPECT_EQ(fx->ReductionCounter(), reductions);
  EXPECT_EQ(fx->GetCompGain(), 1.0);
}

TEST_F(CompressorBCurves, DoublePathMatchesTheFloatPath) {
  SetTicks(P::kCompThreshold, -200);
  SetTicks(P::kCompRatio, 40);
  SetTicks(P::kGateOn, 1);
  SetTicks(P::kGateOpen, -300);
  SetTicks(P::kLoCutOn, 1);
  SetTicks(P::kLoCutFreq, 200);
  SetTicks(P::kCompSideChain, 1);
  std::vector<float> l = Sine(500, 0.7, 512, rate_), r = Sine(90, 0.3, 512, rate_);
  std::vector<double> dl(l.begin(), l.end()), dr(r.begin(), r.end());
  host.Process(l, r);
  host.Dispatch(effStartProcess);
  host.ProcessDouble(dl, dr);
  for (size_t i = 0; i < l.size(); ++i) ASSERT_NEAR(l[i], dl[i], 1e-5) << i;
}

TEST_F(CompressorBCurves, ABlockOfOverThreeHundredMillisecondsStillFeedsTheMeans) {
  ASSERT_TRUE(Create(44100.0f, 32768));
  std::vector<float> l = Dc(0.5, 32768), r = l;
  host.Process(l, r);
  EXPECT_TRUE(std::isfinite(fx->GetCompInLevel()));
  EXPECT_NEAR(fx->GetCompInLevel(), 0.5 * 1.00005, 1e-5);  // a window of one block holds that block
  EXPECT_TRUE(std::isfinite(fx->GetGateGain()));
}

}  // namespace
