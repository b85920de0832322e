// Steady-state gain reduction against another maker's compressor at matched
// static settings: RMS detection of the left channel, hard knee, fast times.
#include <sys/stat.h>

#include <cstdlib>

#include "CompressorBRig.h"
#include "PeerPlugins.h"

namespace {

using P = CompressorB::Param;
constexpr const char* kPeer = "/usr/lib/vst/lsp-plugins/compressor-stereo.so";

class CompressorBCrossCheck : public CompressorBRig {
 protected:
// Reduction in dB of a left-only sine at level (dB peak) through the host.
  double ReductionDb(TestHost& h, double levelDb, float rate) {
  const auto n = static_cast<size_t>(rate);
  std::vector<float> l = Sine(1000, std::pow(10.0, levelDb / 20.0), n, rate), r(n, 0.0f);
  const std::vector<float> in = l;
  for (size_t at = 0; at < n; at += 512) {
    std::vector<float> a(l.begin() + at, l.begin() + std::min(n, at + 512)), b(a.size(), 0.0f);
    h.Process(a, b);
    std::copy(a.begin(), a.end(), l.begin() + at);
  }
  return RmsDb(l, n / 2) - RmsDb(in, n / 2);
}
};

TEST_F(CompressorBCrossCheck, SteadyReductionAgreesWithAnotherCompressorWithinOneDecibel) {
  struct stat st {};
  if (::stat(kPeer, &st) != 0) GTEST_SKIP() << "peer not installed";
  TestHost peer;
  {
    PeerAllocationsIgnored ignored;
    ASSERT_TRUE(peer.Load(kPeer));
    peer.Dispatch(effOpen);
    peer.Dispatch(effSetSampleRate, 0, 0, nullptr, rate_);
    peer.Dispatch(effSetBlockSize, 0, 512);
  }
  peer.SetParameter(6, 0.34f);  // RMS detection
  peer.SetParameter(9, 0.5f);   // of the left channel
  ASSERT_EQ(peer.DispatchText(effGetParamDisplay, 9), "Left");
  peer.SetParameter(22, 1.0f);  // knee 0 dB: hard
  peer.SetParameter(18, 0.0f);  // attack and release at their shortest
  peer.SetParameter(20, 0.0f);
  struct Case {
    double thresholdDb, ratio;
  } cases[] = {{-20, 4}, {-30, 2}, {-12, 10}};
  for (const Case& c : cases) {
    SetByDisplay(peer, 17, c.thresholdDb);
    SetByDisplay(peer, 21, c.ratio);
    peer.Resume();
    ASSERT_TRUE(Create(rate_));
    SetTicks(P::kCompThreshold, static_cast<int32_t>(c.thresholdDb * 10));
    SetTicks(P::kCompRatio, static_cast<int32_t>(c.ratio * 10));
    SetTicks(P::kCompAttack, 0);
    SetTicks(P::kCompRelease, 10);
    const double unity = 20 * std::log10(1.00005 * 1.00005);  // the levels' display nudge
    for (double level : {-40.0, -20.0, -10.0, -3.0}) {
      const double ours = ReductionDb(host, level, rate_) - unity, theirs = ReductionDb(peer, level, rate_);
      EXPECT_NEAR(ours, theirs, 1.0) << "threshold " << c.thresholdDb << " ratio " << c.ratio << " at " << level;
      // the left channel's RMS is 3 dB under its peak level
      const double expected = std::min(0.0, (1.0 / c.ratio - 1.0) * (level - 3.0103 - c.thresholdDb));
      EXPECT_NEAR(ours, expected, 0.2) << level;
    }
    peer.Suspend();
  }
}

}  // namespace
