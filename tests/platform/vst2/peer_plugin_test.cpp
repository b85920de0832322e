// A plug-in of another maker, from a Debian package, loaded through our
// records and host: the check that our layout is the one others build to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TestHost.h"

namespace {

// A three-band equaliser; with its bands flat its output is the input times
// the master gain, which it turns to a factor as 2^(dB/6) (x4 at +12 dB).
constexpr const char* kPeer = "/usr/lib/vst/3BandEQ-vst.so";

class Vst2Peer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kPeer)) GTEST_SKIP() << kPeer << " is installed by scripts/install-deps";
    host.SetDirectory("/usr/lib/vst/");
    ASSERT_TRUE(host.Load(kPeer)) << host.loadError();
  }
  TestHost host;
};

TEST_F(Vst2Peer, DescribesItselfThroughOurRecords) {
  AEffect* e = host.effect();
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->numParams, 6);
  EXPECT_GE(e->numPrograms, 1);
  EXPECT_NE(e->flags & effFlagsCanReplacing, 0);
  EXPECT_NE(e->processReplacing, nullptr);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "3 Band EQ");
  host.Dispatch(effOpen);
  const char* const names[] = {"Low", "Mid", "High", "Master", "Low-Mid Freq", "Mid-High Freq"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(host.DispatchText(effGetParamName, i), names[i]) << i;
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 3), "dB");
  char program[256] = {};
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 0, 0, program), 1);
  EXPECT_STRNE(program, "");
  host.SetParameter(3, 0.25f);
  EXPECT_FLOAT_EQ(host.GetParameter(3), 0.25f);
}

class Vst2PeerGain : public Vst2Peer, public ::testing::WithParamInterface<float> {};

TEST_P(Vst2PeerGain, ProcessesAudioWithItsMasterGain) {
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  host.Dispatch(effSetBlockSize, 0, 512);
  host.SetParameter(3, GetParam());
  // the setting, read back from the plug-in's own display
  const double db = std::strtod(host.DispatchText(effGetParamDisplay, 3).c_str(), nullptr);
  EXPECT_NEAR(db, (GetParam() - 0.5) * 48.0, 1e-3);
  const double gain = std::exp2(db / 6.0);
  host.Resume();
  double worst = 0.0;
  for (int block = 0; block < 8; ++block) {
    std::vector<float> l(512), r(512);
    for (int i = 0; i < 512; ++i) {
      const double t = (block * 512 + i) / 44100.0;
      l[static_cast<size_t>(i)] = static_cast<float>(0.25 * std::sin(2 * M_PI * 1000.0 * t));
      r[static_cast<size_t>(i)] = static_cast<float>(0.125 * std::sin(2 * M_PI * 300.0 * t));
    }
    const std::vector<float> inL = l, inR = r;
    host.Process(l, r);
    for (size_t i = 0; block >= 6 && i < 512; ++i) {
      worst = std::max(worst, std::abs(l[i] - inL[i] * gain));
      worst = std::max(worst, std::abs(r[i] - inR[i] * gain));
    }
  }
  EXPECT_LT(worst, 1e-3) << "display " << db;
  host.Suspend();
}

INSTANTIATE_TEST_SUITE_P(MasterSettings, Vst2PeerGain, ::testing::Values(0.25f, 0.5f, 0.75f));

}  // namespace
