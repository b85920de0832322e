// The effect's meters in-process: each reports the largest magnitude its
// signal reached in the block, a NaN sample passed over, whether the peak fell
// in the block's four-lane part or in its remainder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "AMidSideGainEQ.h"
#include "TestHost.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AMidSideGainEQ>(host); }

float MaxMagnitude(const std::vector<float>& x) {
  float peak = 0.0f;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(MidSideMeters, PeaksAreTheLargestMagnitudesWithNaNPassedOver) {
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  host.Dispatch(effSetBlockSize, 0, 512);
  host.Resume();
  host.SetParameter(1, 1.0f);  // output +6 dB
  auto& fx = *static_cast<AMidSideGainEQ*>(static_cast<AudioEffect*>(host.effect()->object));
  // Every block of 37 frames is this pattern; flat bands pass it through
  // delayed by 577 = 15 x 37 + 22 frames. The last frame of a block, past the
  // four-lane part, holds the right input's peak, and after the delay the
  // pattern's frame 14, the left input's peak.
  ASSERT_EQ(host.effect()->initialDelay, 577);
  std::vector<float> left(37), right(37, 0.25f);
  for (size_t i = 0; i < left.size(); ++i) left[i] = 0.02f * static_cast<float>(i % 7) - 0.05f;
  left[14] = -0.9f;
  right[36] = -0.3f;
  left[5] = right[30] = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> mid, side, outL, outR;
  const float gOut = 2.0f;
  for (size_t i = 0; i < left.size(); ++i) {
    const float c = left[i] + right[i], s = left[i] - right[i];
    mid.push_back(c);
    side.push_back(s);
    outL.push_back((c + s) / 2.0f * gOut);
    outR.push_back((c - s) / 2.0f * gOut);
  }
  for (int block = 0; block < 20; ++block) {
    std::vector<float> l = left, r = right;
    host.Process(l, r);
  }
  // The meters hold the last block's peaks.
  double in[2], out[2], ms[2];
  fx.GetPeakLevels(&in[0], &in[1], &out[0], &out[1]);
  fx.GetMidSidePeaks(&ms[0], &ms[1]);
  EXPECT_EQ(in[0], 0.9f);
  EXPECT_EQ(in[1], 0.3f);
  EXPECT_EQ(ms[0], MaxMagnitude(mid));
  EXPECT_EQ(ms[1], MaxMagnitude(side));
  EXPECT_EQ(out[0], MaxMagnitude(outL));
  EXPECT_EQ(out[1], MaxMagnitude(outR));
}

}  // namespace
