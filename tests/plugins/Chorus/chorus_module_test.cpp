// The chorus module through the scripted host: identity and texts, chunks,
// the power switch, levels and the rate scale above 192 kHz.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"
#include "chorus/ChorusEffect.h"

namespace {

using namespace chorus;

class ChorusModule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.path() + "/plugins");
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(temp.path() + "/plugins/");
  }
  void TearDown() override {
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }
  void Start(float rate = 48000.0f) {
    ASSERT_TRUE(host.Load(QA_CHORUS_MODULE)) << host.loadError();
    Prepare(rate);
  }
  // The effect created in this process, for looking at its core.
  ChorusEffect* StartInProcess(float rate) {
    if (!host.Create(&framework::CreateEffect<ChorusEffect>)) return nullptr;
    Prepare(rate);
    return static_cast<ChorusEffect*>(static_cast<AudioEffect*>(host.effect()->object));
  }
  void Prepare(float rate) {
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
  }
  std::string Display(int32_t index) { return host.DispatchText(effGetParamDisplay, index); }

  TempDir temp;
  TestHost host;
};

TEST_F(ChorusModule, NamesTextsAndProperties) {
  Start();
  EXPECT_EQ(host.effect()->uniqueID, vst2::FourCC('V', 'x', 'C', 'h'));
  EXPECT_EQ(host.effect()->numParams, 9);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "Chorus");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, kDepth), "cent");
  char bypass[] = "bypass";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 1);
  EXPECT_EQ(host.Dispatch(effSetBypass, 0, 1), 0);
  struct Case {
    int32_t index;
    float value;
    const char* text;
  } cases[] = {{kOutput, 0.49975f, "0.0"}, {kOutput, 0.0f, "-59.8"}, {kInput, 1.0f, "0.0"}, {kWetLevel, 0.5f, "50.0"},
               {kFeedback, 0.25f, "25.0"}, {kPhaseSync, 1.0f, "1"},    {kOnOff, 0.7f, "OFF"},  {kRate, 1.0f, "10.0"},
               {kDepth, 0.0005f, "0.1"},  {kPreDelay, 0.5f, "1000.0"}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(Display(c.index), c.text) << c.index;
  }
  VstParameterProperties p{};
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, kOutput, 0, &p), 1);
  EXPECT_EQ(p.flags, 0x0A);
  EXPECT_EQ(p.minInteger, 0);
  EXPECT_EQ(p.maxInteger, 2);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, kPhaseSync, 0, &p), 1);
  EXPECT_EQ(p.flags, 0x0B);
}

TEST_F(ChorusModule, PowerOffPassesTheInputWhateverTheHostSends) {
  Start();
  host.SetParameter(kOnOff, 0.7f);  // not exactly on: the core stays inactive
  host.SetParameter(kInput, 0.5f);
  std::vector<float> l(256), r(256);
  for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = static_cast<float>(std::sin(i * 0.1));
  const std::vector<float> before = l;
  host.Process(l, r);
  EXPECT_EQ(l, before);
  EXPECT_EQ(r, before);
}

TEST_F(ChorusModule, DryAndWetFollowTheWetLevel) {
  Start();
  host.SetParameter(kWetLevel, 0.0f);  // dry 1
  std::vector<float> l(512, 0.5f), r(512, 0.5f);
  host.Process(l, r);
  EXPECT_NEAR(l[100], 0.5f, 1e-6f);
  host.SetParameter(kWetLevel, 1.0f);
  host.SetParameter(kPreDelay, 0.5f);  // 1000 ms: nothing comes out yet
  std::vector<float> a(512, 0.5f), b(512, 0.5f);
  host.Process(a, b);
  EXPECT_EQ(a, std::vector<float>(512, 0.0f));
}

TEST_F(ChorusModule, ChunksRoundTripAndAreGuarded) {
  Start();
  host.SetParameter(kDepth, 0.25f);
  char name[] = "Twenty-four characters!!";  // 24 characters: stored as 23
  host.Dispatch(effSetProgramName, 0, 0, name);
  host.Dispatch(effSetProgram, 0, 17);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 2048u);
  int32_t stored = 0;
  std::memcpy(&stored, bank.data() + 60, 4);
  EXPECT_EQ(stored, 17);
  TestHost other;
  ASSERT_TRUE(other.Load(QA_CHORUS_MODULE));
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 17);
  EXPECT_EQ(other.GetChunk(false), bank);
  char text[64] = {};
  other.Dispatch(effGetProgramNameIndexed, 0, 0, text);
  EXPECT_STREQ(text, "Twenty-four characters!");
  std::vector<uint8_t> big(65, 1);
  const std::vector<uint8_t> record = other.GetChunk(true);
  ASSERT_EQ(record.size(), 64u);
  other.SetChunk(big, true);
  EXPECT_EQ(other.GetChunk(true), record);
  std::vector<uint8_t> odd = bank;
  const int32_t bad = 32;
  std::memcpy(odd.data() + 60, &bad, 4);
  other.SetChunk(odd, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 17);
  other.Unload();
}

TEST_F(ChorusModule, AboveTheCoresTopRateTheLfoRateIsScaled) {
  ChorusEffect* effect = StartInProcess(384000.0f);
  ASSERT_NE(effect, nullptr);
  host.SetParameter(kRate, 1.0f);  // 10 Hz
  EXPECT_DOUBLE_EQ(effect->RateScale(), 0.5);
  EXPECT_EQ(effect->Core().TableSize(), 19200);
  EXPECT_NEAR(effect->Core().Increment(), effect->ParamToFixed(kRate, 0.5) / 65536.0 * 0.1, 1e-12);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  EXPECT_DOUBLE_EQ(effect->RateScale(), 1.0);
  EXPECT_NEAR(effect->Core().Increment(), 1.0, 1e-4);
}

}  // namespace
