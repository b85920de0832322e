// Magnitude responses against the parametric equaliser of another maker, in
// its IIR mode at matched settings: its Butterworth passes against our high-
// and low-pass, its cookbook sections against our six bands, all eight at once.
#include <gtest/gtest.h>

#include "BandEqProbe.h"
#include "PeerPlugins.h"

namespace {

using EightBandPeer = ModuleFixture;

float NormFreq(double hz) { return static_cast<float>((hz - 20.0) / 19980.0); }

// The peer's filter k as a Butterworth pass (bilinear transform) of
// 12 dB per octave per slope step.
void PeerPass(TestHost& host, int k, bool lowPass, double hz, int steps) {
  const int base = 13 + 9 * k;
  host.SetParameter(base, lowPass ? 0.5f : 0.25f);
  host.SetParameter(base + 1, 2.0f / 6.0f);
  host.SetParameter(base + 2, static_cast<float>(steps - 1) / 3.0f);
  SetByDisplay(host, base + 5, hz);
}

TEST_F(EightBandPeer, AllEightBandsAgreeWithThePeerAcrossTheBand) {
  if (!PeerInstalled(kPeerParametricEq)) GTEST_SKIP() << "peer not installed";
  const PeerAllocationsIgnored ignored;
  PinModule(kPeerParametricEq);
  PinModule(QA_EIGHT_BAND_MODULE);
  struct Setting {
    int highSteps, lowSteps;  // 12 dB per octave each: our slope index 2 x steps - 1
  } settings[] = {{1, 1}, {2, 2}};
  for (const Setting& s : settings) {
    TestHost ours, peer;
    ours.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(ours.Load(QA_EIGHT_BAND_MODULE));
    ASSERT_TRUE(peer.Load(kPeerParametricEq)) << peer.loadError();
    for (TestHost* h : {&ours, &peer}) {
      h->Dispatch(effOpen);
      h->Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
      h->Dispatch(effSetBlockSize, 0, 512);
      h->Resume();
    }
    ours.SetParameter(3, 1.0f);
    ours.SetParameter(17, NormFreq(60));
    ours.SetParameter(25, static_cast<float>(2 * s.highSteps - 1) / 3.0f);
    ours.SetParameter(10, 1.0f);
    ours.SetParameter(24, NormFreq(12000));
    ours.SetParameter(32, static_cast<float>(2 * s.lowSteps - 1) / 3.0f);
    PeerPass(peer, 0, false, 60, s.highSteps);
    PeerPass(peer, 7, true, 12000, s.lowSteps);
    // Shelves at Q 1, where the shelf slope taken from Q meets the cookbook's.
    const int type[6] = {0, 1, 1, 1, 1, 2};
    const float peerType[6] = {0.625f, 0.125f, 0.125f, 0.125f, 0.125f, 0.375f};
    const double hz[6] = {150, 400, 1000, 2500, 5000, 8000}, db[6] = {4, -6, 5, -3, 7, -5}, q[6] = {1, 2, 1.2, 3, 1.5, 1};
    for (int b = 0; b < 6; ++b) {
      ours.SetParameter(4 + b, 1.0f);
      ours.SetParameter(11 + b, type[b] * 0.5f);
      ours.SetParameter(18 + b, NormFreq(hz[b]));
      ours.SetParameter(26 + b, static_cast<float>((db[b] * 10 + 300) / 600));
      ours.SetParameter(33 + b, static_cast<float>((q[b] * 100 - 100) / 900));
      PeerBand(peer, 1 + b, peerType[b], hz[b], db[b], q[b]);
    }
    for (double f : {40.0, 60.0, 120.0, 300.0, 700.0, 1000.0, 1800.0, 3500.0, 5000.0, 9000.0, 12000.0, 16000.0})
      EXPECT_NEAR(MeasureDb(ours, 48000, f), MeasureDb(peer, 48000, f), 0.5)
          << f << " Hz, steps " << s.highSteps << "/" << s.lowSteps;
  }
}

}  // namespace
