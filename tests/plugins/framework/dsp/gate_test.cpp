// The gate's hysteresis, hold, depth and time constants.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/dsp/Gate.h"

namespace {

double Db(double x) { return 20.0 * std::log10(x); }

// Runs constant-level blocks through the gate; returns the last output gain in dB.
struct GateRig {
  framework::unlocked::CQVTGate gate;
  GateRig() {
    gate.SetOpenThreshold(-40.0);
    gate.SetCloseThreshold(-50.0);
    gate.SetRange(1000.0);  // 100 dB when closed
  }
  double Feed(double level, int count) {
    std::vector<double> l(static_cast<size_t>(count), level), r(l), ol(l.size()), orr(l.size());
    double* in[4] = {l.data(), r.data(), l.data(), r.data()};
    double* out[2] = {ol.data(), orr.data()};
    gate.ProcessDouble(in, out, count);
    return Db(ol.back() / level);
  }
};

const double kAbove = std::pow(10.0, -30.0 / 20.0);
const double kBetween = std::pow(10.0, -45.0 / 20.0);
const double kBelow = std::pow(10.0, -60.0 / 20.0);

TEST(Gate, HysteresisKeepsAnOpenGateOpenAndAClosedGateClosed) {
  GateRig rig;
  EXPECT_NEAR(rig.Feed(kBelow, 4), -100.0, 1e-6);  // attack 0: closes within the sample
  EXPECT_NEAR(rig.Feed(kBetween, 4), -100.0, 1e-6);
  rig.Feed(kAbove, 20000);  // long enough for the 10 ms release to settle
  EXPECT_TRUE(rig.gate.IsOpen());
  EXPECT_NEAR(rig.Feed(kBetween, 4), 0.0, 1e-6);
  EXPECT_NEAR(rig.Feed(kBelow, 1), -100.0, 1e-6);  // hold 0: closes on the first sample below
}

TEST(Gate, HoldKeepsItOpenForItsLength) {
  GateRig rig;
  rig.gate.SetHold(10.0);  // 441 samples
  EXPECT_EQ(rig.gate.GetHoldLength(), 441);
  rig.Feed(kAbove, 2000);
  EXPECT_NEAR(rig.Feed(kBelow, 441), 0.0, 1e-6);
  EXPECT_NEAR(rig.Feed(kBelow, 1), -100.0, 1e-6);
  rig.gate.SetSampleRate(48000.0);
  EXPECT_EQ(rig.gate.GetHoldLength(), 480);
}

TEST(Gate, RangeSetsTheDepth) {
  GateRig rig;
  rig.gate.SetRange(1.0);
  EXPECT_NEAR(rig.Feed(kBelow, 2), -0.1, 1e-9);
}

TEST(Gate, ReleaseHalvesTheAttenuationAfterReopening) {
  GateRig rig;
  rig.Feed(kBelow, 4);
  // 10 ms release: after 441 samples e^(-1/1.44) of the 100 dB remain
  EXPECT_NEAR(rig.Feed(kAbove, 441), -100.0 * std::exp(-1.0 / 1.44), 1e-3);
}

TEST(Gate, SwitchingOffAndOnKeepsTheHoldTime) {
  GateRig rig;
  rig.gate.SetHold(5.0);
  rig.gate.SetEnabled(0);
  rig.gate.SetEnabled(1);
  EXPECT_EQ(rig.gate.GetHold(), 5.0);
  EXPECT_EQ(rig.gate.GetHoldLength(), 220);
  rig.Feed(kAbove, 10);
  EXPECT_NEAR(rig.Feed(kBelow, 220), 0.0, 1e-6);
}

TEST(Gate, DisabledPassesAndMetersReadZero) {
  GateRig rig;
  rig.gate.SetEnabled(0);
  std::vector<float> l = {1e-5f, -0.5f}, r = {0.25f, 1e-6f}, ol(2), orr(2);
  float* in[4] = {l.data(), r.data(), l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  rig.gate.Process(in, out, 2);
  EXPECT_EQ(ol, l);
  EXPECT_EQ(orr, r);
  EXPECT_EQ(rig.gate.GetInputPeak(), 0.0);
  EXPECT_EQ(rig.gate.GetOutputPeak(), 0.0);
  double reduction = -1;
  rig.gate.GetReduction(&reduction);
  EXPECT_EQ(reduction, 0.0);
}

TEST(Gate, MetersTakeTheLargestMagnitudesInBothPrecisions) {
  framework::unlocked::CQVTGateRms gate;
  gate.SetOpenThreshold(-90);
  gate.SetCloseThreshold(-90);
  std::vector<float> l = {-0.5f, 0.1f}, r = {0.2f, -0.75f}, ol(2), orr(2);
  float* in[4] = {l.data(), r.data(), l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  gate.Process(in, out, 2);
  EXPECT_DOUBLE_EQ(gate.GetInputPeak(), 0.75);
  EXPECT_NEAR(gate.GetOutputPeak(), 0.75, 1e-12);  // negative samples count
  std::vector<double> dl = {-0.5, 0.1}, dr = {0.2, -0.75}, dol(2), dor(2);
  double* din[4] = {dl.data(), dr.data(), dl.data(), dr.data()};
  double* dout[2] = {dol.data(), dor.data()};
  gate.ProcessDouble(din, dout, 2);
  EXPECT_DOUBLE_EQ(gate.GetInputPeak(), 0.75);
}

}  // namespace
