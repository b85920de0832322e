// The six-tap delay module through the scripted host: names and texts, the
// 276-byte record, tap times, tempo sync, feedback, pan and the tone filters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "framework/BankFile.h"
#include "TestHost.h"
#include "tapdelay/TapDelayParams.h"

namespace {

using namespace tapdelay;

float Norm(int32_t index, double user) {
  const framework::ParamRange& r = Ranges()[index];
  return static_cast<float>((user - r.min) / (r.max - r.min));
}

class TapDelayModule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.path() + "/plugins");
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(temp.path() + "/plugins");  // no trailing separator: the plug-in adds one
  }
  void TearDown() override {
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }
  void Start(float rate = 48000.0f, int32_t block = 512) {
    ASSERT_TRUE(host.Load(QA_TAPDELAY_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, block);
    host.Resume();
  }
  // Runs the left/right signals through in blocks of 512.
  void Run(std::vector<float>& l, std::vector<float>& r) {
    for (size_t at = 0; at < l.size(); at += 512) {
      const size_t n = std::min<size_t>(512, l.size() - at);
      std::vector<float> bl(l.begin() + at, l.begin() + at + n), br(r.begin() + at, r.begin() + at + n);
      host.Process(bl, br);
      std::copy(bl.begin(), bl.end(), l.begin() + at);
      std::copy(br.begin(), br.end(), r.begin() + at);
    }
  }
  std::string Display(int32_t index) { return host.DispatchText(effGetParamDisplay, index); }

  TempDir temp;
  TestHost host;
};

TEST_F(TapDelayModule, NamesAndTextsAsTheHostSeesThem) {
  Start();
  EXPECT_EQ(host.effect()->uniqueID, vst2::FourCC('V', 'x', 'T', 'D'));
  EXPECT_EQ(host.effect()->numParams, 62);
  EXPECT_EQ(host.effect()->numPrograms, 64);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "TapDelay");
  EXPECT_EQ(host.DispatchText(effGetParamName, 3), "DelayTime0");
  EXPECT_EQ(host.DispatchText(effGetParamName, 56), "FilterON/OFF5");
  char bypass[] = "bypass";
  char timeInfo[] = "receiveVstTimeInfo";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, timeInfo), -1);
  EXPECT_EQ(host.Dispatch(effGetPlugCategory), kPlugCategEffect);
  struct Case {
    int32_t index;
    float value;
    const char* text;
  } cases[] = {
      {kOutput, 0.49975f, "0.0"}, {kOutput, 1.0f, "6.0"},   {kInput, 1.0f, "0.0"},       {kFilterType + 1, 0.5f, "PK"},
      {kSyncNote, 1.0f, "32th"},  {kOnOff, 0.7f, "OFF"},    {kDelayGain, 0.24987f, "-6.0"}, {kDelayTime + 2, 0.5f, "2000.0"},
      {kFilterQ, 1.0f, "10.0"},   {kSyncNote, 1.0f / 3.0f, "8th"},
  };
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(Display(c.index), c.text) << c.index << " at " << c.value;
  }
}

TEST_F(TapDelayModule, TheRecordKeepsTheFilterBlockInItsOwnOrder) {
  Start();
  struct Case {
    int32_t index;
    size_t offset;
  } cases[] = {{kFilterGain + 2, 188}, {kFilterOn, 156}, {kFilterQ + 5, 224}, {kFilterType + 3, 144}, {kSyncNote, 244}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, 0.625f);
    const std::vector<uint8_t> record = host.GetChunk(true);
    ASSERT_EQ(record.size(), 276u);
    float stored = 0.0f;
    std::memcpy(&stored, record.data() + c.offset, 4);
    EXPECT_EQ(stored, 0.625f) << c.index;
  }
  // Loading the record puts each value back on its parameter.
  std::vector<uint8_t> record = host.GetChunk(true);
  host.Dispatch(effSetProgram, 0, 1);
  host.SetChunk(record, true);
  EXPECT_EQ(host.GetParameter(kFilterGain + 2), 0.625f);
  EXPECT_EQ(host.GetParameter(kFilterOn), 0.625f);
}

TEST_F(TapDelayModule, BankChunksRoundTripAndAreGuarded) {
  Start();
  host.SetParameter(kDelayTime + 4, 0.3f);
  char name[] = "Six taps, far apart";
  host.Dispatch(effSetProgramName, 0, 0, name);
  host.Dispatch(effSetProgram, 0, 42);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 17664u);
  TestHost other;
  ASSERT_TRUE(other.Load(QA_TAPDELAY_MODULE));
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 42);
  EXPECT_EQ(other.GetChunk(false), bank);
  char text[64] = {};
  other.Dispatch(effGetProgramNameIndexed, 0, 0, text);
  EXPECT_STREQ(text, "Six taps, far apart");

  // A larger chunk is refused; a program number outside 0..63 keeps the current one.
  std::vector<uint8_t> big(bank.size() + 1, 0x7F);
  other.SetChunk(big, false);
  EXPECT_EQ(other.GetChunk(false), bank);
  std::vector<uint8_t> odd = bank;
  const int32_t bad = -7;
  std::memcpy(odd.data() + 248 + 24, &bad, 4);
  other.SetChunk(odd, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 42);
  other.Unload();
}

TEST_F(TapDelayModule, TapTimesAreExactToTheSample) {
  struct Case {
    float rate;
    double ms;
    int32_t samples;
  } cases[] = {{44100.0f, 10.0, 441}, {48000.0f, 10.0, 480}, {44100.0f, 0.01, 1}, {96000.0f, 250.0, 24000}};
  for (const Case& c : cases) {
    Start(c.rate);
    host.SetParameter(kBalance, 1.0f);
    host.SetParameter(kDelayTime, Norm(kDelayTime, c.ms));
    std::vector<float> l(static_cast<size_t>(c.samples) + 600, 0.0f), r(l.size(), 0.0f);
    l[0] = 1.0f;
    Run(l, r);
    for (size_t i = 0; i < l.size(); ++i)
      EXPECT_FLOAT_EQ(l[i], i == static_cast<size_t>(c.samples) ? 0.5f : 0.0f) << c.ms << " ms at " << c.rate << ", " << i;
    host.Unload();
  }
}

TEST_F(TapDelayModule, TempoSyncSpacesTheTapsByTheNote) {
  Start();
  host.tempoAnswer = 1200000;  // 120 BPM
  host.SetParameter(kSyncNote, 1.0f / 3.0f);  // 8th
  host.SetParameter(kTempoSync, 1.0f);
  std::vector<float> l(64, 0.0f), r(64, 0.0f);
  host.Process(l, r);
  for (int32_t j = 0; j < kTaps; ++j) EXPECT_EQ(Display(kDelayTime + j), std::to_string(250 * (j + 1)) + ".0") << j;
  // The synced time is also the program's.
  const std::vector<uint8_t> record = host.GetChunk(true);
  float stored = 0.0f;
  std::memcpy(&stored, record.data() + (kDelayTime + 5) * 4, 4);
  EXPECT_FLOAT_EQ(stored, 1500.0f / 4000.0f);

  // 30 BPM, quarter: tap 0 at 2000 ms; 4000 ms and more are not applied.
  host.tempoAnswer = 300000;
  host.SetParameter(kSyncNote, 0.0f);
  host.Process(l, r);
  EXPECT_EQ(Display(kDelayTime), "2000.0");
  for (int32_t j = 1; j < kTaps; ++j) EXPECT_EQ(Display(kDelayTime + j), std::to_string(250 * (j + 1)) + ".0") << j;
  // A host without a tempo changes nothing.
  host.tempoAnswer = 0;
  host.Process(l, r);
  EXPECT_EQ(Display(kDelayTime), "2000.0");
}

TEST_F(TapDelayModule, FeedbackRepeatsDecayByTheSetAmount) {
  Start(48000.0f);
  host.SetParameter(kBalance, 1.0f);
  host.SetParameter(kDelayTime, Norm(kDelayTime, 10.0));  // 480 samples
  host.SetParameter(kFeedbackOn, 1.0f);
  host.SetParameter(kFeedback, 0.5f);
  std::vector<float> l(480 * 5 + 1, 0.0f), r(l.size(), 0.0f);
  l[0] = 1.0f;
  Run(l, r);
  for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(l[static_cast<size_t>(480 * k)], 0.5f * std::pow(0.5f, k - 1)) << k;
}

TEST_F(TapDelayModule, PanMovesOneChannelIntoTheOther) {
  Start(48000.0f);
  host.SetParameter(kBalance, 1.0f);
  host.SetParameter(kDelayTime, 0.0f);  // pass-through tap
  struct Case {
    float pan;
    float left, right;  // outputs for L = 0.5, R = 0.25, tap level 0.5
  } cases[] = {{1.0f, 0.0f, 0.375f}, {0.0f, 0.375f, 0.0f}, {0.5f, 0.25f, 0.125f}, {0.75f, 0.125f, 0.25f}};
  for (const Case& c : cases) {
    host.SetParameter(kDelayPan, c.pan);
    std::vector<float> l(16, 0.5f), r(16, 0.25f);
    host.Process(l, r);
    EXPECT_NEAR(l[8], c.left * 1.00005f, 1e-4f) << c.pan;
    EXPECT_NEAR(r[8], c.right * 1.00005f, 1e-4f) << c.pan;
  }
}

TEST_F(TapDelayModule, ToneFiltersMeetTheirGainsAtTheCorners) {
  struct Case {
    int32_t type;
    double hz;     // probe frequency for a 1 kHz corner
    double expectDb;
    double tolerance;
  } cases[] = {
      {1, 1000.0, 12.0, 0.02}, {0, 1000.0, 6.0, 0.02}, {2, 1000.0, 6.0, 0.02},
      {0, 20.0, 12.0, 0.1},    {2, 20000.0, 12.0, 0.3}, {1, 20.0, 0.0, 0.1},
  };
  for (const Case& c : cases) {
    Start(48000.0f);
    host.SetParameter(kBalance, 1.0f);
    host.SetParameter(kDelayTime, 0.0f);
    host.SetParameter(kFilterOn, 1.0f);
    host.SetParameter(kFilterCutoff, Norm(kFilterCutoff, 1000.0));
    host.SetParameter(kFilterGain, 1.0f);  // +12 dB
    host.SetParameter(kFilterType, c.type / 2.0f);
    const size_t n = 48000;
    std::vector<float> l(n), r(n);
    for (size_t i = 0; i < n; ++i) l[i] = r[i] = static_cast<float>(0.1 * std::sin(2.0 * M_PI * c.hz * i / 48000.0));
    Run(l, r);
    double peak = 0.0;
    for (size_t i = n / 2; i < n; ++i) peak = std::max(peak, std::fabs(static_cast<double>(l[i])));
    const double db = 20.0 * std::log10(peak / (0.1 * 0.5 * 1.00005));  // the tap level 0.5 and output gain
    EXPECT_NEAR(db, c.expectDb, c.tolerance) << "type " << c.type << " at " << c.hz << " Hz";
    host.Unload();
  }
}

TEST_F(TapDelayModule, PowerOffAndBalanceEnds) {
  Start();
  host.SetParameter(kInput, Norm(kInput, 0.5));
  host.SetParameter(kBalance, 0.0f);
  std::vector<float> l(32, 0.5f), r(32, -0.5f);
  host.Process(l, r);
  EXPECT_NEAR(l[5], 0.25f * 1.00005f, 1e-4f);  // dry only, input-gain scaled
  host.SetParameter(kOnOff, 0.0f);
  std::vector<float> a(32, 0.3f), b(32, -0.7f);
  host.Process(a, b);
  EXPECT_EQ(a, std::vector<float>(32, 0.3f));
  EXPECT_EQ(b, std::vector<float>(32, -0.7f));
}

TEST_F(TapDelayModule, OpenJoinsTheHostFolderAndTheBankNameWithASeparator) {
  {
    TestHost writer;
    ASSERT_TRUE(writer.Load(QA_TAPDELAY_MODULE));
    char name[] = "From the plug-in folder";
    writer.Dispatch(effSetProgramName, 0, 0, name);
    writer.SetParameter(kFeedback, 0.25f);
    const std::vector<uint8_t> chunk = writer.GetChunk(false);
    ASSERT_TRUE(framework::WriteBankFile((temp.path() + "/plugins/TapDelayDef.fxb").c_str(),
                                         {vst2::FourCC('V', 'x', 'T', 'D'), 1, 64}, chunk.data(),
                                         static_cast<int32_t>(chunk.size())));
    writer.Unload();
  }
  Start();
  EXPECT_EQ(host.DispatchText(effGetProgramName), "From the plug-in folder");
  EXPECT_EQ(host.GetParameter(kFeedback), 0.25f);
}

}  // namespace
