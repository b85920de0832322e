// Magnitude responses against the parametric equaliser of another maker at
// matched settings, where both are cookbook sections: peaks at any Q, and
// shelves at Q 1, where the shelf slope taken from Q meets the cookbook's.
#include <gtest/gtest.h>

#include "BandEqProbe.h"
#include "PeerPlugins.h"

namespace {

using PeerCrossCheck = ModuleFixture;

struct Setting {
  int ourType;      // 0 low shelf, 1 peak, 2 high shelf
  float peerType;
  double hz, db, q;
};

const Setting kSettings[] = {
    {1, 0.125f, 1000, 9, 2}, {1, 0.125f, 250, -6, 0.7}, {1, 0.125f, 6000, 4.5, 5},
    {0, 0.625f, 300, 6, 1},  {2, 0.375f, 4000, -8, 1},
};

TEST_F(PeerCrossCheck, TwoBandAgreesWithThePeersCookbookBands) {
  if (!PeerInstalled(kPeerParametricEq)) GTEST_SKIP() << "peer not installed";
  const PeerAllocationsIgnored ignored;
  PinModule(kPeerParametricEq);
  PinModule(QA_TWO_VIVA_DA_MODULE);
  for (const Setting& s : kSettings) {
    TestHost ours, peer;
    ours.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(ours.Load(QA_TWO_VIVA_DA_MODULE));
    ASSERT_TRUE(peer.Load(kPeerParametricEq)) << peer.loadError();
    for (TestHost* h : {&ours, &peer}) {
      h->Dispatch(effOpen);
      h->Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
      h->Dispatch(effSetBlockSize, 0, 512);
      h->Resume();
    }
    ours.SetParameter(3, s.ourType * 0.5f);
    ours.SetParameter(4, Norm(s.db, -12, 12));
    ours.SetParameter(5, Norm(s.hz, 20, 20000));
    ours.SetParameter(6, Norm(s.q, 0.3, 10));
    PeerBand(peer, 0, s.peerType, s.hz, s.db, s.q);
    for (double f : {s.hz / 4, s.hz / 2, s.hz, s.hz * 2, std::min(s.hz * 4, 20000.0)}) {
      const double a = MeasureDb(ours, 48000, f), b = MeasureDb(peer, 48000, f);
      EXPECT_NEAR(a, b, 0.5) << "type " << s.ourType << " " << s.hz << " Hz " << s.db << " dB Q " << s.q << " at "
                             << f;
    }
  }
}

TEST_F(PeerCrossCheck, SixBandPeaksAgreeWithThePeer) {
  if (!PeerInstalled(kPeerParametricEq)) GTEST_SKIP() << "peer not installed";
  const PeerAllocationsIgnored ignored;
  PinModule(kPeerParametricEq);
  PinModule(QA_SIX_BAND_MODULE);
  TestHost ours, peer;
  ours.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(ours.Load(QA_SIX_BAND_MODULE));
  ASSERT_TRUE(peer.Load(kPeerParametricEq));
  for (TestHost* h : {&ours, &peer}) {
    h->Dispatch(effOpen);
    h->Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    h->Dispatch(effSetBlockSize, 0, 512);
    h->Resume();
  }
  const double hz[6] = {80, 240, 700, 2000, 5500, 12000}, db[6] = {5, -7, 3, 8, -4, 6}, q[6] = {1, 2, 0.8, 3, 1.5, 2};
  for (int b = 0; b < 6; ++b) {
    ours.SetParameter(3 + b, 1.0f);
    ours.SetParameter(9 + b, 0.25f);
    ours.SetParameter(15 + b, Norm(hz[b], 20, 20000));
    ours.SetParameter(21 + b, Norm(db[b], -20, 20));
    ours.SetParameter(27 + b, Norm(q[b], 0.3, 10));
    PeerBand(peer, b, 0.125f, hz[b], db[b], q[b]);
  }
  for (double f : {50.0, 160.0, 500.0, 1200.0, 3500.0, 8000.0, 15000.0})
    EXPECT_NEAR(MeasureDb(ours, 44100, f), MeasureDb(peer, 44100, f), 0.5) << f;
}

}  // namespace
