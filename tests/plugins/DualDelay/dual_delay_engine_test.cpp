// The dual delay engine alone: ring lengths, history kept across a resize,
// feedback and cross-feedback of an impulse.
#include <gtest/gtest.h>

#include <vector>

#include "dualdelay/DualDelayEngine.h"

namespace {

using dualdelay::DualDelayEngine;
using dualdelay::kLeft;
using dualdelay::kRight;

struct Block {
  explicit Block(size_t n) : inL(n), inR(n), outL(n), outR(n) {}
  std::vector<float> inL, inR, outL, outR;
};

void RunBlock(DualDelayEngine& e, Block& b) {
  e.Process(b.inL.data(), b.inR.data(), b.outL.data(), b.outR.data(), static_cast<int32_t>(b.inL.size()));
}

DualDelayEngine WetEngine(int32_t rate, float msL, float msR) {
  DualDelayEngine e;
  e.SetSampleRate(rate);
  e.SetWet(kLeft, 1.0f);
  e.SetWet(kRight, 1.0f);
  e.SetDelayMs(kLeft, msL);
  e.SetDelayMs(kRight, msR);
  e.ResizeLine(kLeft);
  e.ResizeLine(kRight);
  return e;
}

TEST(DualDelayEngine, RingLengthIsTheDelayInWholeSamples) {
  struct Case {
    int32_t rate;
    float ms;
    int32_t samples;
  } cases[] = {{44100, 1.0f, 44}, {48000, 10.0f, 480}, {44100, 0.01f, 1}, {48000, 8000.0f, 384000}, {96000, 0.5f, 48}};
  for (const Case& c : cases) {
    DualDelayEngine e = WetEngine(c.rate, c.ms, c.ms);
    EXPECT_EQ(e.Length(kLeft), c.samples) << c.ms << " ms at " << c.rate;
  }
}

TEST(DualDelayEngine, AnImpulseReturnsAfterTheDelayAndDecaysByTheFeedback) {
  DualDelayEngine e = WetEngine(44100, 1.0f, 1.0f);  // 44 samples
  e.SetFeedback(kLeft, 0.5f);
  Block b(200);
  b.inL[0] = 1.0f;
  RunBlock(e, b);
  for (size_t i = 0; i < 200; ++i) {
    const float expected = i == 44 ? 1.0f : i == 88 ? 0.5f : i == 132 ? 0.25f : i == 176 ? 0.125f : 0.0f;
    EXPECT_FLOAT_EQ(b.outL[i], expected) << i;
    EXPECT_FLOAT_EQ(b.outR[i], 0.0f) << i;
  }
}

TEST(DualDelayEngine, FullFeedbackRepeatsWithoutDecay) {
  DualDelayEngine e = WetEngine(48000, 1.0f, 1.0f);  // 48 samples
  e.SetFeedback(kLeft, 1.0f);
  Block b(48 * 20 + 1);
  b.inL[0] = 0.75f;
  RunBlock(e, b);
  for (int k = 1; k <= 20; ++k) EXPECT_FLOAT_EQ(b.outL[static_cast<size_t>(48 * k)], 0.75f) << k;
}

TEST(DualDelayEngine, CrossFeedCarriesTheLeftEchoIntoTheRightLine) {
  DualDelayEngine e = WetEngine(44100, 1.0f, 2.0f);  // 44 and 88 samples
  e.SetCrossFeed(kLeft, 0.5f);                        // left line into the right ring
  Block b(300);
  b.inL[0] = 1.0f;
  RunBlock(e, b);
  EXPECT_FLOAT_EQ(b.outL[44], 1.0f);
  EXPECT_FLOAT_EQ(b.outR[44 + 88], 0.5f);
  for (size_t i = 0; i < 300; ++i)
    if (i != 44 + 88) EXPECT_FLOAT_EQ(b.outR[i], 0.0f) << i;
}

TEST(DualDelayEngine, ZeroDelayPassesTheInputAndFeedsNoCrossFeed) {
  DualDelayEngine e = WetEngine(44100, 0.0f, 1.0f);
  e.SetCrossFeed(kRight, 1.0f);
  e.SetCrossFeed(kLeft, 1.0f);
  Block b(100);
  b.inL[3] = 0.5f;
  RunBlock(e, b);
  EXPECT_FLOAT_EQ(b.outL[3], 0.5f);
  for (float v : b.outR) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(DualDelayEngine, ResizeKeepsTheNewestHistoryInOrder) {
  // At 4400 Hz 10 ms is 44 samples: a ramp fills the ring, then it shrinks or grows.
  DualDelayEngine e = WetEngine(4400, 10.0f, 10.0f);
  Block b(44);
  for (size_t i = 0; i < 44; ++i) b.inL[i] = static_cast<float>(i + 1);
  RunBlock(e, b);  // ring holds 1..44 in time order
  e.SetDelayMs(kLeft, 5.0f);  // 22 samples: keeps 23..44
  e.ResizeLine(kLeft);
  Block shrunk(22);
  RunBlock(e, shrunk);
  for (size_t i = 0; i < 22; ++i) EXPECT_FLOAT_EQ(shrunk.outL[i], static_cast<float>(23 + i)) << i;

  DualDelayEngine g = WetEngine(4400, 10.0f, 10.0f);
  RunBlock(g, b);
  g.SetDelayMs(kLeft, 20.0f);  // 88 samples: 44 silent, then 1..44
  g.ResizeLine(kLeft);
  Block grown(88);
  RunBlock(g, grown);
  for (size_t i = 0; i < 44; ++i) EXPECT_FLOAT_EQ(grown.outL[i], 0.0f) << i;
  for (size_t i = 0; i < 44; ++i) EXPECT_FLOAT_EQ(grown.outL[44 + i], static_cast<float>(i + 1)) << i;
}

TEST(DualDelayEngine, SwitchingALineOffClearsItsRing) {
  DualDelayEngine e = WetEngine(44100, 1.0f, 1.0f);
  Block b(10);
  b.inL[0] = 1.0f;
  RunBlock(e, b);
  e.SetLineActive(kLeft, false);
  e.SetLineActive(kLeft, true);
  Block after(100);
  RunBlock(e, after);
  for (float v : after.outL) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(DualDelayEngine, FiltersColourTheEchoesButNotTheRing) {
  DualDelayEngine e = WetEngine(44100, 1.0f, 1.0f);
  e.SetFeedback(kLeft, 1.0f);
  e.SetHighPassHz(2000.0f);
  e.DesignHighPass();
  e.SetHighPassOn(true);
  Block b(44 * 4 + 1);
  b.inL[0] = 1.0f;
  RunBlock(e, b);
  // Reference: the unfiltered repeats (full-level impulses every 44 samples) through one high-pass.
  framework::CBiquadFilter reference;
  reference.Design(44100.0, 2000.0, 0.0, 1.0, framework::kBiquadHighPass);
  std::vector<float> repeats(b.outL.size(), 0.0f), expected(b.outL.size(), 0.0f);
  for (size_t k = 44; k < repeats.size(); k += 44) repeats[k] = 1.0f;
  reference.Process(repeats.data(), expected.data(), static_cast<int32_t>(repeats.size()));
  for (size_t i = 0; i < b.outL.size(); ++i) EXPECT_NEAR(b.outL[i], expected[i], 1e-6) << i;
}

}  // namespace
