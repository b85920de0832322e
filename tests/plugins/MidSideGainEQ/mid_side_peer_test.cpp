// Magnitude responses against the parametric equaliser of another maker in
// its FIR mode, at matched settings: a shelf of the same frequency and gain,
// where both have reached the level they settle at (our shelves pass their
// transition over twice their frequency, the peer's over about an octave).
#include <gtest/gtest.h>

#include <cstdio>

#include "MidSideFixture.h"
#include "PeerPlugins.h"

namespace {

using MidSidePeer = MidSideFixture;

struct Setting {
  int band;         // 0 Lo, 2 Hi
  float freqNorm;   // position in our frequency list
  float peerType;   // 0.625 low shelf, 0.375 high shelf
  double hz, db;
  std::vector<double> probes;  // the first one inside the shelf
};

TEST_F(MidSidePeer, ShelvesAgreeWithThePeersFirMode) {
  if (!PeerInstalled(kPeerParametricEq)) GTEST_SKIP() << "peer not installed";
  const PeerAllocationsIgnored ignored;
  PinModule(kPeerParametricEq);
  PinModule(QA_MID_SIDE_MODULE);
  const Setting settings[] = {
      {0, 1.0f, 0.625f, 800, 9, {20, 40, 60, 5000, 10000, 16000}},
      {0, 2.0f / 3, 0.625f, 600, -6, {20, 40, 5000, 10000}},
      {2, 0.0f, 0.375f, 4000, 6, {18000, 50, 100, 200, 500}},
      {2, 0.0f, 0.375f, 4000, -9, {18000, 50, 200, 500}},
  };
  for (const Setting& s : settings) {
    TestHost peer;
    ASSERT_TRUE(peer.Load(kPeerParametricEq)) << peer.loadError();
    Start(48000.0f, 512);
    for (TestHost* h : {&peer}) {
      h->Dispatch(effOpen);
      h->Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
      h->Dispatch(effSetBlockSize, 0, 512);
      h->Resume();
    }
    peer.SetParameter(3, 1.0f / 3);  // FIR
    ASSERT_EQ(peer.DispatchText(effGetParamDisplay, 3), "FIR");
    PeerBand(peer, 0, s.peerType, s.hz, s.db, 0.707);
    host.SetParameter(3, 1.0f);
    host.SetParameter(5 + 2 * s.band, s.freqNorm);
    host.SetParameter(4 + 2 * s.band, static_cast<float>((s.db * 10 + 120) / 240));
    for (double f : s.probes) {
      const double ours = MeasureDb(host, 48000, f), theirs = MeasureDb(peer, 48000, f);
      EXPECT_NEAR(ours, theirs, 0.5) << "band " << s.band << " " << s.hz << " Hz " << s.db << " dB at " << f;
      if (f == s.probes.front()) EXPECT_NEAR(ours, s.db, 1.0) << "the shelf's own level at " << f;
    }
    host.Unload();
  }
}

}  // namespace
