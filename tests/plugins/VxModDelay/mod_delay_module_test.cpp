// The modulation delay module through the scripted host: identity, levels
// and their hidden gain records, tempo modes, the power switch, chunks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"
#include "moddelay/ModDelayEffect.h"

namespace {

using namespace moddelay;

float Norm(int32_t index, int32_t grid) {
  const auto& d = kDescriptors[index];
  return static_cast<float>(grid - d.min) / static_cast<float>(d.max - d.min);
}

class ModDelayModule : public ::testing::Test {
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
  ModDelayEffect* Start() {
    if (!host.Create(&framework::CreateEffect<ModDelayEffect>)) return nullptr;
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
    return static_cast<ModDelayEffect*>(static_cast<AudioEffect*>(host.effect()->object));
  }
  std::string Display(int32_t index) { return host.DispatchText(effGetParamDisplay, index); }
  // Frame of the largest output magnitude after an impulse on the left.
  int32_t PeakAfterImpulse(int32_t frames) {
    int32_t at = -1;
    float best = 0.0f;
    for (int32_t start = 0; start < frames; start += 512) {
      std::vector<float> l(512, 0.0f), r(512, 0.0f);
      if (start == 0) l[0] = 1.0f;
      host.Process(l, r);
      for (int32_t i = 0; i < 512; ++i)
        if (std::fabs(l[static_cast<size_t>(i)]) > best) best = std::fabs(l[static_cast<size_t>(i)]), at = start + i;
    }
    return at;
  }

  TempDir temp;
  TestHost host;
};

TEST_F(ModDelayModule, LoadsAsAModuleAndDescribesItself) {
  ASSERT_TRUE(host.Load(QA_MODDELAY_MODULE)) << host.loadError();
  EXPECT_EQ(host.effect()->uniqueID, vst2::FourCC('M', 'O', 'D', 'Y'));
  EXPECT_EQ(host.effect()->numParams, 15);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "ModDelay");
  EXPECT_EQ(host.DispatchText(effGetParamName, 2), "Iutput Leve");
  EXPECT_EQ(host.DispatchText(effGetParamName, 10), "HPF FREQ");
  char timeInfo[] = "receiveVstTimeInfo";
  char offline[] = "offline";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, timeInfo), 1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, offline), -1);
  EXPECT_EQ(Display(kNote), "1/4");
  EXPECT_EQ(Display(kTimeMode), "MS");
  EXPECT_EQ(Display(kRate), "0.1");
  EXPECT_EQ(Display(kBalance), "50.0");
}

TEST_F(ModDelayModule, LevelsAndTheirHiddenGainRecords) {
  ModDelayEffect* effect = Start();
  ASSERT_NE(effect, nullptr);
  struct Case {
    int32_t index;
    int32_t dbGrid;
    int32_t gainGrid;
  } cases[] = {{kOutputLevel, 60, 2000}, {kOutputLevel, -60, 499}, {kOutputLevel, -593, 1}, {kInputLevel, 0, 1000},
               {kInputLevel, -60, 499}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, Norm(c.index, c.dbGrid));
    const int32_t id = c.index == kOutputLevel ? kOutputGainId : kInputGainId;
    EXPECT_EQ(effect->Record(id).GetIntValue(), c.gainGrid) << c.dbGrid;
  }
  // The gain record at 0.500 reports -5.9 dB (6 log2 0.50005 x 10 = -59.99, truncated).
  host.SetParameter(kOutputGainId, (500.0f - 1.0f) / 1999.0f);
  EXPECT_EQ(Display(kOutputLevel), "-5.9");
  EXPECT_EQ(effect->Record(kOutputGainId).GetIntValue(), 500);
}

TEST_F(ModDelayModule, TempoModesSetTheDelayInWholeMilliseconds) {
  ModDelayEffect* effect = Start();
  ASSERT_NE(effect, nullptr);
  host.SetParameter(kDelayTime, Norm(kDelayTime, 100));
  host.SetParameter(kTimeMode, Norm(kTimeMode, kModeBpm));
  struct Case {
    int32_t bpm10, note;
    float ms;  // the engine's delay; 1 Bar at 30 BPM is refused and keeps 1/8 T's 667
  } cases[] = {{1205, 6, 500.0f}, {1200, 3, 167.0f}, {300, 9, 667.0f}, {1000, 0, 38.0f}, {600, 8, 2000.0f}};
  for (const Case& c : cases) {
    host.SetParameter(kBpm, Norm(kBpm, c.bpm10));
    host.SetParameter(kNote, Norm(kNote, c.note));
    EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), c.ms) << c.bpm10 << " " << c.note;
  }
  // The tempo time is also the program's.
  const std::vector<uint8_t> record = host.GetChunk(true);
  float stored = 0.0f;
  std::memcpy(&stored, record.data() + kDelayTime * 4, 4);
  EXPECT_FLOAT_EQ(stored, 2000.0f / 8000.0f);

  // HOST mode: a host without a tempo runs at 30 BPM, and the program keeps its time.
  host.SetParameter(kTimeMode, Norm(kTimeMode, kModeHost));
  host.SetParameter(kNote, Norm(kNote, 6));
  host.tempoAnswer = 0;
  std::vector<float> l(64, 0.0f), r(64, 0.0f);
  host.Process(l, r);
  EXPECT_EQ(Display(kBpm), "30.0");
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 2000.0f);
  host.tempoAnswer = 1400000;  // 140 BPM: a quarter is 428.57 ms
  host.Process(l, r);
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 429.0f);
  const std::vector<uint8_t> after = host.GetChunk(true);
  std::memcpy(&stored, after.data() + kDelayTime * 4, 4);
  EXPECT_FLOAT_EQ(stored, 2000.0f / 8000.0f);  // the host's tempo is not stored
}

TEST_F(ModDelayModule, TheEchoArrivesAfterTheDelay) {
  ASSERT_NE(Start(), nullptr);
  host.SetParameter(kBalance, 1.0f);
  const int32_t latency = PeakAfterImpulse(1024);  // 0 ms: the converter's own delay
  EXPECT_LE(latency, 2);
  for (int32_t ms : {10, 125, 1000}) {
    host.SetParameter(kDelayTime, Norm(kDelayTime, ms));
    // Once running, a change glides: let it arrive, then clear the line.
    std::vector<float> l(512, 0.0f), r(512, 0.0f);
    for (int32_t done = 0; done < 2 * ms * 48 + 512; done += 512) host.Process(l, r);
    host.Dispatch(effStartProcess);
    EXPECT_NEAR(PeakAfterImpulse(ms * 48 + 1024), ms * 48 + latency, 1) << ms;
  }
}

TEST_F(ModDelayModule, SuspendAndResumeSwitchTheCurrentValueOnly) {
  ASSERT_NE(Start(), nullptr);
  host.Suspend();
  EXPECT_EQ(host.GetParameter(kOnOff), 0.0f);
  EXPECT_EQ(Display(kOnOff), "OFF");
  std::vector<float> l(64, 0.5f), r(64, 0.5f);
  host.Process(l, r);
  EXPECT_EQ(l, std::vector<float>(64, 0.5f));
  host.Resume();
  EXPECT_EQ(host.GetParameter(kOnOff), 1.0f);
  const std::vector<uint8_t> record = host.GetChunk(true);
  float stored = 0.0f;
  std::memcpy(&stored, record.data(), 4);
  EXPECT_EQ(stored, 1.0f);  // the program keeps its own value
}

TEST_F(ModDelayModule, SwitchingOffClearsTheDelayMemory) {
  ASSERT_NE(Start(), nullptr);
  host.SetParameter(kBalance, 1.0f);
  host.SetParameter(kDelayTime, Norm(kDelayTime, 20));
  std::vector<float> l(512, 0.0f), r(512, 0.0f);
  l[0] = 1.0f;
  host.Process(l, r);
  host.SetParameter(kOnOff, 0.0f);
  std::vector<float> a(512, 0.25f), b(512, -0.25f);
  host.Process(a, b);
  EXPECT_EQ(a, std::vector<float>(512, 0.25f));  // passed through
  host.SetParameter(kOnOff, 1.0f);
  std::vector<float> z(2048, 0.0f), zr(2048, 0.0f);
  for (size_t at = 0; at < z.size(); at += 512) {
    std::vector<float> bl(512, 0.0f), br(512, 0.0f);
    host.Process(bl, br);
    for (float v : bl) ASSERT_EQ(v, 0.0f);
  }
}

TEST_F(ModDelayModule, ChunksRoundTripAndAreGuarded) {
  ASSERT_NE(Start(), nullptr);
  host.SetParameter(kDepth, 0.3f);
  char name[] = "Wide tape echo with a long name";
  host.Dispatch(effSetProgramName, 0, 0, name);
  host.Dispatch(effSetProgram, 0, 9);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 2816u);
  int32_t stored = 0;
  std::memcpy(&stored, bank.data() + 84, 4);
  EXPECT_EQ(stored, 9);
  TestHost other;
  ASSERT_TRUE(other.Load(QA_MODDELAY_MODULE));
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 9);
  EXPECT_EQ(other.GetChunk(false), bank);
  char text[64] = {};
  other.Dispatch(effGetProgramNameIndexed, 0, 0, text);
  EXPECT_EQ(std::string(text), std::string(name, 23));
  std::vector<uint8_t> big(2817, 3);
  other.SetChunk(big, false);
  EXPECT_EQ(other.GetChunk(false), bank);
  std::vector<uint8_t> odd = bank;
  const int32_t bad = 1000;
  std::memcpy(odd.data() + 84, &bad, 4);
  other.SetChunk(odd, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 9);
  other.Unload();
}

}  // namespace
