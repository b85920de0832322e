// The algorithmic reverb through the VST 2 dispatcher: identity, parameter
// texts, programs and chunks byte for byte, the default and factory banks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "TempDir.h"
#include "TestHost.h"
#include "framework/BankFile.h"
#include "reverb/ReverbEffect.h"

namespace {

using namespace reverb;

class ReverbEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir());  // no trailing separator: the plug-in adds one
  }
  void TearDown() override {
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }
  std::string pluginDir() const { return temp.path() + "/plugins"; }
  void Open() {
    ASSERT_TRUE(host.Load(QA_REVERB_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
  }
  float Norm(int32_t index, double user) {
    const framework::ParamRange rows[] = {{0, 1, 1, 1}, {0.001, 2.0, 1, 0}, {0.001, 1.0, 1, 0}, {5, 50, 30, 0},
                                          {0.05, 30, 1, 0}, {0, 500, 80, 0}, {0, 100, 50, 0}, {100, 20000, 5000, 0},
                                          {0, 100, 50, 0}};
    return static_cast<float>(framework::ParamTable{rows, 9}.NormalizeParam(index, user));
  }
  static std::vector<uint8_t> Bank(uint8_t seed, int32_t current) {
    std::vector<uint8_t> bank(2048, 0);
    for (int32_t p = 0; p < 32; ++p) {
      for (int32_t i = 0; i < 9; ++i) {
        const float v = i == 0 ? 1.0f : static_cast<float>((p + i * 5 + seed) % 10) / 10.0f;
        std::memcpy(bank.data() + p * 64 + 4 * i, &v, 4);
      }
      std::snprintf(reinterpret_cast<char*>(bank.data() + p * 64 + 36), 24, "Room %d", p + seed);
    }
    std::memcpy(bank.data() + 60, &current, 4);
    return bank;
  }
  TempDir temp;
  TestHost host;
};

TEST_F(ReverbEffect, DescribesItselfAndShowsItsValues) {
  Open();
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, AReverb::kUniqueId);
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numParams, 9);
  EXPECT_EQ(e->flags & effFlagsCanDoubleReplacing, 0);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "Reverb");
  EXPECT_EQ(host.DispatchText(effGetProductString), "Reverb");
  char bypass[] = "bypass", offline[] = "offline";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, offline), -1);
  EXPECT_EQ(host.DispatchText(effGetParamName, 7), "HFDump");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 4), "sec");
  struct Case {
    int32_t index;
    double user;
    const char* text;
  };
  for (const Case& c : {Case{1, 1.0, "0.0"}, Case{1, 0.001, "-59.8"}, Case{1, 2.0, "6.0"}, Case{2, 1.0, "0.0"},
                        Case{3, 30, "30.0"}, Case{4, 1.0, "1.00"}, Case{5, 80, "80.0"}, Case{7, 5000, "5000.0"},
                        Case{8, 50, "50.0"}}) {
    host.SetParameter(c.index, Norm(c.index, c.user));
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.index), c.text) << c.index << " " << c.user;
  }
  host.SetParameter(0, 0.5f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 0), "OFF");
  host.SetParameter(0, 1.0f);
  EXPECT_EQ(host.DispatchText(effGetParamDisplay, 0), "ON");
  host.Suspend();
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  host.Resume();
  EXPECT_EQ(host.GetParameter(0), 1.0f);
}

TEST_F(ReverbEffect, DefaultProgramsAndTheirNormalisedValues) {
  Open();
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 2048u);
  const float expected[9] = {1.0f, 0.49975f, 1.0f, 0.5556f, 0.03172f, 0.16f, 0.5f, 0.24623f, 0.5f};
  for (int32_t p = 0; p < 32; ++p) {
    for (int32_t i = 0; i < 9; ++i) {
      float v;
      std::memcpy(&v, bank.data() + p * 64 + 4 * i, 4);
      ASSERT_NEAR(v, expected[i], 1e-4) << p << " " << i;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(bank.data() + p * 64 + 36), "Empty");
  }
}

TEST_F(ReverbEffect, ChunksRoundTripAndTheBankCarriesTheCurrentProgram) {
  Open();
  const std::vector<uint8_t> bank = Bank(1, 6);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 6);
  EXPECT_EQ(host.GetChunk(false), bank);
  const std::vector<uint8_t> program(bank.begin() + 3 * 64, bank.begin() + 4 * 64);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetChunk(true), program);
  host.SetChunk(Bank(2, 40), false);  // a current program out of range is not taken
  EXPECT_EQ(host.Dispatch(effGetProgram), 6);
}

TEST_F(ReverbEffect, BankInThePluginFolderIsLoadedAsWorkingAndFactoryBank) {
  const std::vector<uint8_t> bank = Bank(3, 2);
  const framework::BankHeader header{AReverb::kUniqueId, 1, 32};
  ASSERT_TRUE(framework::WriteBankFile((pluginDir() + "/RevDef.fxb").c_str(), header, bank.data(), 2048));
  Open();
  EXPECT_EQ(host.Dispatch(effGetProgram), 2);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Room 5");
  auto* effect = static_cast<AReverb*>(static_cast<AudioEffect*>(host.effect()->object));
  EXPECT_EQ(effect->FactoryBank(), bank);
}

TEST_F(ReverbEffect, ProcessesThroughTheCoreAndMetersTheInput) {
  Open();
  host.SetParameter(kBalance, 0.0f);
  host.SetParameter(kOutput, Norm(kOutput, 2.0));  // +6 dB in the core's 20 log10 law: x 1.9953
  std::vector<float> l(1000, 0.25f), r(1000, -0.25f);
  host.Process(l, r);
  EXPECT_NEAR(l[500], 0.25 * std::pow(10.0, 6.0 / 20.0), 1e-4);
  EXPECT_NEAR(r[500], -0.25 * std::pow(10.0, 6.0 / 20.0), 1e-4);
  auto* effect = static_cast<AReverb*>(static_cast<AudioEffect*>(host.effect()->object));
  float in[2], out[2];
  effect->GetPeaks(in, out);
  EXPECT_NEAR(in[0], 0.25f, 1e-6);
  EXPECT_NEAR(out[0], 0.25 * std::pow(10.0, 6.0 / 20.0), 1e-4);
}

}  // namespace
