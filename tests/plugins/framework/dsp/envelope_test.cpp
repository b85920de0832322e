#include <gtest/gtest.h>

#include <cmath>

#include "framework/dsp/Envelope.h"

namespace {

using framework::AttRelEnvelope;
using framework::EnvelopeDetector;

TEST(EnvelopeDetector, CoefficientFollowsItsLaw) {
  const EnvelopeDetector fresh;
  EXPECT_EQ(fresh.GetTc(), 1.0);
  EXPECT_EQ(fresh.GetSampleRate(), 44100.0);
  EXPECT_DOUBLE_EQ(fresh.Coefficient(), std::exp(-0.015747039556563366));
  const struct {
    double ms, rate;
  } cases[] = {{5.0, 44100.0}, {10.0, 48000.0}, {300.0, 96000.0}, {0.5, 8000.0}};
  for (const auto& c : cases) {
    const EnvelopeDetector d(c.ms, c.rate);
    EXPECT_DOUBLE_EQ(d.Coefficient(), std::exp(-1000.0 / (c.ms * 1.44 * c.rate))) << c.ms;
  }
  EnvelopeDetector zero;
  zero.SetTc(0.0);
  EXPECT_EQ(zero.Coefficient(), 0.0);
  double state = 0.0;
  zero.Run(0.75, &state);
  EXPECT_EQ(state, 0.75);
}

TEST(EnvelopeDetector, StepResponseHalvesInItsTime) {
  // After `time` ms of steps the distance to the target is e^(-1/1.44) of the start.
  const struct {
    double ms, rate;
  } cases[] = {{10.0, 44100.0}, {100.0, 48000.0}, {2.0, 96000.0}};
  for (const auto& c : cases) {
    const EnvelopeDetector d(c.ms, c.rate);
    double state = 0.0;
    const int steps = static_cast<int>(std::lround(c.ms * c.rate / 1000.0));
    for (int i = 0; i < steps; ++i) d.Run(1.0, &state);
    EXPECT_NEAR(1.0 - state, std::exp(-1.0 / 1.44), 1e-9) << c.ms;
    EXPECT_NEAR(1.0 - state, 0.4994, 1e-4);
  }
}

TEST(AttRelEnvelope, RisesWithAttackAndFallsWithRelease) {
  AttRelEnvelope env(1.0, 100.0, 44100.0);
  EXPECT_EQ(env.GetAttack(), 1.0);
  EXPECT_EQ(env.GetRelease(), 100.0);
  env.SetSampleRate(48000.0);
  EXPECT_EQ(env.GetSampleRate(), 48000.0);
  double state = 0.0;
  env.Run(1.0, &state);
  EXPECT_DOUBLE_EQ(state, 1.0 - std::exp(-1000.0 / (1.0 * 1.44 * 48000.0)));
  double falling = 1.0;
  env.Run(0.0, &falling);
  EXPECT_DOUBLE_EQ(falling, std::exp(-1000.0 / (100.0 * 1.44 * 48000.0)));
  double equal = 0.5;
  env.Run(0.5, &equal);
  EXPECT_EQ(equal, 0.5);
  framework::LockedAttRelEnvelope locked(0.0, 10.0, 44100.0);
  locked.SetRelease(20.0);
  EXPECT_EQ(locked.GetRelease(), 20.0);
}

}  // namespace
