// The shell's test plug-in as a real module: loaded with dlopen and driven
// only through the effect record and the dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <dlfcn.h>

#include "ShellFixture.h"

namespace {

using ShellModule = ShellFixture;

TEST_F(ShellModule, LoadsThroughTheExportedEntryAndDescribesItself) {
  ASSERT_TRUE(host.Load(QA_SHELL_TEST_MODULE)) << host.loadError();
  AEffect* e = host.effect();
  EXPECT_EQ(e->magic, kEffectMagic);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_EQ(e->numPrograms, 4);
  EXPECT_EQ(e->numParams, 2);
  EXPECT_EQ(e->uniqueID, vst2::FourCC('Q', 'A', 't', 'g'));
  EXPECT_EQ(e->version, 1);
  // replacing, chunks, mono; no editor in this plug-in
  EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanMono);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "ShellTestGain");
  EXPECT_EQ(host.DispatchText(effGetVendorString), "Brannox");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  EXPECT_EQ(host.DispatchText(effGetParamName, 1), "Gain");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 1), "dB");
  EXPECT_EQ(host.Dispatch(effGetVstVersion), kVstVersion);
  ASSERT_GE(host.CallsOf(audioMasterVersion).size(), 1u);
}

TEST_F(ShellModule, BothExportedNamesAreTheSameEntry) {
  void* module = dlopen(QA_SHELL_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(dlsym(module, "VSTPluginMain"), nullptr);
  EXPECT_NE(dlsym(module, "main"), nullptr);
  dlclose(module);
}

TEST_F(ShellModule, RefusesAHostThatReportsNoVersion) {
  host.versionAnswer = 0;
  EXPECT_FALSE(host.Load(QA_SHELL_TEST_MODULE));
  EXPECT_EQ(host.effect(), nullptr);
}

TEST_F(ShellModule, ProcessesFloatAndDoubleBlocksWithTheGain) {
  ASSERT_TRUE(host.Load(QA_SHELL_TEST_MODULE));
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, 64);
  host.Resume();
  host.SetParameter(1, 0.75f);  // +12 dB
  std::vector<float> l(64, 0.25f), r(64, -0.5f);
  host.Process(l, r);
  const double g = std::pow(10.0, 12.0 / 20.0);
  EXPECT_NEAR(l[10], 0.25 * g, 1e-5);
  EXPECT_NEAR(r[63], -0.5 * g, 1e-5);
  std::vector<double> dl(17, 0.125), dr(17, 0.0);
  host.ProcessDouble(dl, dr);
  EXPECT_NEAR(dl[16], 0.125 * g, 1e-5);
  EXPECT_EQ(dr[0], 0.0);
  host.Suspend();  // power switch off: audio passes unchanged
  std::vector<float> sl(8, 0.5f), sr(8, 0.5f);
  host.Process(sl, sr);
  EXPECT_EQ(sl[3], 0.5f);
}

TEST_F(ShellModule, ABankChunkSurvivesAnotherInstance) {
  ASSERT_TRUE(host.Load(QA_SHELL_TEST_MODULE));
  host.Dispatch(effOpen);
  host.Dispatch(effSetProgram, 0, 2);
  host.SetParameter(1, 0.25f);
  char name[] = "Quiet";
  host.Dispatch(effSetProgramName, 0, 0, name);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 4u * (2 * 4 + 28));
  host.Unload();

  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Load(QA_SHELL_TEST_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 2);
  EXPECT_EQ(other.DispatchText(effGetProgramName), "Quiet");
  EXPECT_FLOAT_EQ(other.GetParameter(1), 0.25f);
}

}  // namespace
