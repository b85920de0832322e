// The dual delay module through the scripted host: identity, delay times in
// every time mode, levels, Link, chunks, names and the default bank.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestHost.h"
#include "dualdelay/DualDelayParams.h"

namespace {

using namespace dualdelay;

float Norm(int32_t index, int32_t grid) {
  const auto& d = kDescriptors[index];
  return static_cast<float>(grid - d.min) / static_cast<float>(d.max - d.min);
}

class DualDelayModule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(pluginDir());
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    host.SetDirectory(pluginDir() + "/");
  }
  void TearDown() override {
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }
  std::string pluginDir() const { return temp.path() + "/plugins"; }

  void Start(float rate = 48000.0f, int32_t block = 512) {
    ASSERT_TRUE(host.Load(QA_DUALDELAY_MODULE)) << host.loadError();
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    host.Dispatch(effSetBlockSize, 0, block);
    host.Resume();
  }
  // Wet only, so the outputs carry the echoes alone.
  void WetOnly() {
    host.SetParameter(kWetL, 1.0f);
    host.SetParameter(kWetR, 1.0f);
  }
  // Index of the first sample of the left output above half scale after an impulse.
  int32_t EchoAt(int32_t frames) {
    std::vector<float> l(static_cast<size_t>(frames), 0.0f), r(static_cast<size_t>(frames), 0.0f);
    l[0] = 1.0f;
    for (int32_t at = 0; at < frames; at += 512) {
      const int32_t n = std::min(512, frames - at);
      std::vector<float> bl(l.begin() + at, l.begin() + at + n), br(r.begin() + at, r.begin() + at + n);
      host.Process(bl, br);
      for (int32_t i = 0; i < n; ++i)
        if (std::fabs(bl[static_cast<size_t>(i)]) > 0.5f) return at + i;
    }
    return -1;
  }
  std::string Display(int32_t index) { return host.DispatchText(effGetParamDisplay, index); }

  TempDir temp;
  TestHost host;
};

TEST_F(DualDelayModule, DescribesItselfWithItsOwnNameAndSpellings) {
  Start();
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('D', 'U', 'D', 'L'));
  EXPECT_EQ(e->numParams, 28);
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_NE(e->flags & effFlagsCanDoubleReplacing, 0);
  EXPECT_NE(e->flags & effFlagsProgramChunks, 0);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "DualDelay");
  EXPECT_EQ(host.DispatchText(effGetProductString), "DualDelay");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  EXPECT_EQ(host.DispatchText(effGetParamName, 11), "FeedBackToRigtht");
  EXPECT_EQ(host.DispatchText(effGetParamName, 2), "Iutput Leve");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 7), "ms");
  EXPECT_EQ(Display(4), "Right");
  EXPECT_EQ(Display(9), "1/4");
  EXPECT_EQ(Display(8), "120.0");
  EXPECT_EQ(host.Dispatch(effGetProgramNameIndexed, 32, 0, nullptr), 0);
  VstParameterProperties p{};
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 6, 0, &p), 1);
  EXPECT_EQ(p.flags, 0x1A);
  EXPECT_EQ(p.stepInteger, 2);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 1, 0, &p), 1);
  EXPECT_EQ(p.flags, 0x54);
  EXPECT_EQ(p.minInteger, -59);
  EXPECT_EQ(p.maxInteger, 6);
}

TEST_F(DualDelayModule, DelayTimeInMillisecondsIsExactToTheSample) {
  Start(48000.0f);
  WetOnly();
  for (int32_t ms : {1, 10, 125, 1000}) {
    host.SetParameter(kDelayTimeL, Norm(kDelayTimeL, ms));
    host.Dispatch(effStartProcess);
    EXPECT_EQ(EchoAt(ms * 48 + 600), ms * 48) << ms;
  }
}

TEST_F(DualDelayModule, TempoModesGiveTheNoteLength) {
  struct Case {
    int32_t mode;
    int32_t bpm10;  // BPM parameter, or the host's tempo in HOST mode
    int32_t note;
    int32_t ms;     // -1: the tempo is ignored and the delay stays at 100 ms
  } cases[] = {
      {kModeBpm, 1200, 6, 500},  {kModeBpm, 1205, 6, 500},  {kModeBpm, 1200, 3, 167}, {kModeBpm, 1200, 5, 333},
      {kModeBpm, 1200, 0, 31},   {kModeBpm, 1200, 9, 2000}, {kModeBpm, 300, 9, -1},   {kModeBpm, 600, 7, 1333},
      {kModeHost, 1200, 6, 500}, {kModeHost, 1400, 4, 214}, {kModeHost, 0, 6, 2000},
  };
  Start(48000.0f);
  WetOnly();
  for (const Case& c : cases) {
    host.SetParameter(kTimeModeL, Norm(kTimeModeL, kModeMs));
    host.SetParameter(kDelayTimeL, Norm(kDelayTimeL, 100));
    host.SetParameter(kNoteL, Norm(kNoteL, c.note));
    if (c.mode == kModeBpm) {
      host.SetParameter(kBpmL, Norm(kBpmL, c.bpm10));
    } else {
      host.tempoAnswer = static_cast<intptr_t>(c.bpm10) * 1000;  // BPM x 10000
    }
    host.SetParameter(kTimeModeL, Norm(kTimeModeL, c.mode));
    host.Dispatch(effStartProcess);
    const int32_t ms = c.ms < 0 ? 100 : c.ms;
    EXPECT_EQ(EchoAt(ms * 48 + 600), ms * 48) << "mode " << c.mode << " bpm10 " << c.bpm10 << " note " << c.note;
    EXPECT_EQ(Display(kDelayTimeL), std::to_string(ms));
  }
  // HOST mode moves the BPM parameter with the host's tempo, clamped to 30.
  EXPECT_EQ(Display(kBpmL), "30.0");
}

TEST_F(DualDelayModule, LevelsFollowSixDecibelsPerDoubling) {
  Start();
  host.SetParameter(kOutputLevel, Norm(kOutputLevel, 60));
  host.SetParameter(kWetL, 0.0f);
  host.SetParameter(kWetR, 0.0f);
  std::vector<float> l(64, 0.25f), r(64, 0.25f);
  host.Process(l, r);
  // +6.0 dB is the gain record 2000; gains are read as display values (2.00005, 1.00005).
  EXPECT_FLOAT_EQ(l[10], 0.25f * 2.00005f * 1.00005f);
  // The hidden output gain at 0.500 shows as -5.9 dB.
  host.SetParameter(kOutputGainId, (500.0f - 1.0f) / 1999.0f);
  EXPECT_EQ(Display(kOutputLevel), "-5.9");
  host.SetParameter(kInputLevel, 0.0f);  // -59.3 dB: the input gain floors at 0.001
  std::vector<float> a(64, 1.0f), b(64, 1.0f);
  host.Process(a, b);
  EXPECT_NEAR(a[10], 0.00105f * 0.50005f, 1e-7f);  // the gain records keep their grid values
}

TEST_F(DualDelayModule, LinkMirrorsTheLeftLineOntoTheRight) {
  Start();
  host.SetParameter(kDelayTimeL, Norm(kDelayTimeL, 250));
  host.SetParameter(kPanL, Norm(kPanL, 200));
  host.SetParameter(kFeedbackToLeft, Norm(kFeedbackToLeft, 700));
  host.SetParameter(kLink, 1.0f);
  EXPECT_EQ(Display(kDelayTimeR), "250");
  EXPECT_EQ(Display(kPanR), "80.0");
  EXPECT_EQ(Display(kFeedbackToLeft), "70.0");  // not copied by Link itself
  host.SetParameter(kFeedbackL, Norm(kFeedbackL, 400));
  EXPECT_EQ(Display(kFeedbackR), "40.0");
  host.SetParameter(kFeedbackToRight, Norm(kFeedbackToRight, 300));
  EXPECT_EQ(Display(kFeedbackToLeft), "30.0");
  host.SetParameter(kPanR, Norm(kPanR, 900));
  EXPECT_EQ(Display(kPanL), "10.0");
  // Every mirrored step also lands in the current program.
  const std::vector<uint8_t> record = host.GetChunk(true);
  float panL = 0.0f;
  std::memcpy(&panL, record.data() + kPanL * 4, 4);
  EXPECT_NEAR(panL, 0.1f, 1e-6f);
}

TEST_F(DualDelayModule, PowerOffPassesTheInputAndLeavesTheHostsBuffers) {
  Start();
  host.SetParameter(kInputSelR, Norm(kInputSelR, 0));  // right line reads the left input
  host.SetParameter(kInputLevel, Norm(kInputLevel, -60));
  std::vector<float> inL(64, 0.5f), inR(64, -0.25f), outL(64), outR(64);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  host.effect()->processReplacing(host.effect(), in, out, 64);
  EXPECT_EQ(inL, std::vector<float>(64, 0.5f));
  EXPECT_EQ(inR, std::vector<float>(64, -0.25f));
  host.SetParameter(kOnOff, 0.0f);
  host.effect()->processReplacing(host.effect(), in, out, 64);
  EXPECT_EQ(outL, inL);
  EXPECT_EQ(outR, inR);
}

TEST_F(DualDelayModule, ResumeRunsBothLinesWhateverTheirSwitches) {
  Start();
  WetOnly();
  host.SetParameter(kDelayTimeL, Norm(kDelayTimeL, 1));
  host.SetParameter(kDelayOnL, 0.0f);
  host.Suspend();
  EXPECT_EQ(host.GetParameter(kOnOff), 0.0f);
  host.Resume();
  EXPECT_EQ(host.GetParameter(kOnOff), 1.0f);
  EXPECT_EQ(host.GetParameter(kDelayOnL), 0.0f);  // the switch keeps its value
  EXPECT_EQ(EchoAt(200), 48);                      // yet the left line runs
}

TEST_F(DualDelayModule, ChunksRoundTripByteForByte) {
  Start();
  host.SetParameter(kDelayTimeL, Norm(kDelayTimeL, 333));
  host.SetParameter(kHpfFreq, Norm(kHpfFreq, 440));
  char name[] = "Slapback";
  host.Dispatch(effSetProgramName, 0, 0, name);
  host.Dispatch(effSetProgram, 0, 5);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 4480u);
  int32_t stored = 0;
  std::memcpy(&stored, bank.data() + 136, 4);
  EXPECT_EQ(stored, 5);

  TestHost other;
  ASSERT_TRUE(other.Load(QA_DUALDELAY_MODULE));
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 5);
  EXPECT_EQ(other.GetChunk(false), bank);
  other.Dispatch(effSetProgram, 0, 0);
  EXPECT_EQ(other.DispatchText(effGetParamDisplay, kDelayTimeL), "333");
  const std::vector<uint8_t> program = other.GetChunk(true);
  ASSERT_EQ(program.size(), 140u);
  host.SetChunk(program, true);
  EXPECT_EQ(host.GetChunk(true), program);
  other.Unload();
}

TEST_F(DualDelayModule, ChunksAreBoundedAndTheirProgramIndexChecked) {
  Start();
  host.Dispatch(effSetProgram, 0, 3);
  std::vector<uint8_t> bank = host.GetChunk(false);
  const int32_t bad = 99;
  std::memcpy(bank.data() + 136, &bad, 4);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.Dispatch(effGetProgram), 3);  // out of range: the current program stays

  std::vector<uint8_t> big(4480 + 16, 0xFF);
  const std::vector<uint8_t> before = host.GetChunk(false);
  host.SetChunk(big, false);
  EXPECT_EQ(host.GetChunk(false), before);  // refused
  std::vector<uint8_t> bigProgram(141, 0xFF);
  const std::vector<uint8_t> record = host.GetChunk(true);
  host.SetChunk(bigProgram, true);
  EXPECT_EQ(host.GetChunk(true), record);

  // A short program chunk replaces only its own length.
  std::vector<uint8_t> shortChunk(8, 0);
  host.SetChunk(shortChunk, true);
  const std::vector<uint8_t> after = host.GetChunk(true);
  EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 8), shortChunk);
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 8, after.end()), std::vector<uint8_t>(record.begin() + 8, record.end()));
}

TEST_F(DualDelayModule, ChunkValuesOutsideTheNormalisedRangeAreBroughtIntoIt) {
  Start();
  std::vector<uint8_t> record = host.GetChunk(true);
  const float nan = std::nanf(""), big = 5.0f, negative = -3.0f;
  std::memcpy(record.data() + kDelayTimeL * 4, &nan, 4);
  std::memcpy(record.data() + kFeedbackL * 4, &big, 4);
  std::memcpy(record.data() + kBpmR * 4, &negative, 4);
  host.SetChunk(record, true);
  EXPECT_EQ(host.GetParameter(kDelayTimeL), 0.0f);
  EXPECT_EQ(host.GetParameter(kFeedbackL), 1.0f);
  EXPECT_EQ(host.GetParameter(kBpmR), 0.0f);
  std::vector<float> l(512, 0.5f), r(512, 0.5f);
  host.Process(l, r);
  for (float v : l) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(DualDelayModule, ProgramNamesReachTheHostBoundedWithATerminator) {
  Start();
  std::vector<uint8_t> bank = host.GetChunk(false);
  // Program 1's name field filled to the end with no terminator.
  std::memset(bank.data() + 140 + 112, 'N', 28);
  host.SetChunk(bank, false);
  char text[64];
  std::memset(text, 'X', sizeof text);
  host.Dispatch(effGetProgramNameIndexed, 1, 0, text);
  EXPECT_EQ(std::string(text), std::string(23, 'N'));
  char longName[] = "A name far longer than twenty-four characters";
  host.Dispatch(effSetProgramName, 0, 0, longName);
  EXPECT_EQ(host.DispatchText(effGetProgramName), std::string(longName, 23));
}

TEST_F(DualDelayModule, OpenLoadsTheDefaultBankFromThePluginFolder) {
  // A bank written by one instance's chunk, framed as a bank file in the plug-in folder.
  {
    TestHost writer;
    ASSERT_TRUE(writer.Load(QA_DUALDELAY_MODULE));
    writer.SetParameter(kDelayTimeL, Norm(kDelayTimeL, 750));
    char name[] = "Factory";
    writer.Dispatch(effSetProgramName, 0, 0, name);
    const std::vector<uint8_t> chunk = writer.GetChunk(false);
    std::ofstream out(pluginDir() + "/DualDelay.fxb", std::ios::binary);
    auto be = [&](uint32_t v) {
      const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
      out.write(b, 4);
    };
    out.write("CcnK", 4);
    be(0);
    out.write("FBCh", 4);
    be(1);
    be(static_cast<uint32_t>(vst2::FourCC('D', 'U', 'D', 'L')));
    be(1);
    be(32);
    out.write(std::string(128, '\0').data(), 128);
    be(static_cast<uint32_t>(chunk.size()));
    out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    writer.Unload();
  }
  Start();
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Factory");
  EXPECT_EQ(Display(kDelayTimeL), "750");
}

}  // namespace
