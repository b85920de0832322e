// The two-band equaliser module driven through the scripted host.
#include <gtest/gtest.h>

#include <cstring>

#include "BandEqProbe.h"
#include "framework/BankFile.h"

namespace {

using TwoVivaDA = ModuleFixture;

constexpr float kFreq1000 = 0.04904905f;

TEST_F(TwoVivaDA, DescribesItselfWithTheHostVisibleNames) {
  Start(QA_TWO_VIVA_DA_MODULE);
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'x', 'E', 'Q'));
  EXPECT_EQ(e->numPrograms, 64);
  EXPECT_EQ(e->numParams, 11);
  EXPECT_EQ(e->flags & effFlagsCanDoubleReplacing, 0);
  EXPECT_NE(e->flags & effFlagsProgramChunks, 0);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "EQ2Band");
  EXPECT_EQ(host.DispatchText(effGetProductString), "EQ2Band");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  const char* names[] = {"ON/OFF", "Output", "Input", "Type1", "Gain1", "Freq1", "Q1", "Type2", "Gain2", "Freq2", "Q2"};
  const char* labels[] = {"", "dB", "dB", "", "dB", "Hz", "", "", "dB", "Hz", ""};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(host.DispatchText(effGetParamName, i), names[i]);
    EXPECT_EQ(host.DispatchText(effGetParamLabel, i), labels[i]);
  }
  EXPECT_EQ(host.DispatchText(effGetParamName, 11), "");
  char bypass[] = "bypass";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
}

TEST_F(TwoVivaDA, DisplayTextsFollowTheStoredValue) {
  Start(QA_TWO_VIVA_DA_MODULE);
  struct Case {
    int index;
    float value;
    const char* text;
  } cases[] = {
      {0, 1.0f, "ON"},        {0, 0.5f, "OFF"},       {0, 0.0f, "OFF"},        {1, 1.0f, "6.0"},
      {1, 0.4997499f, "0.0"}, {2, 0.0f, "-59.8"},     {2, 1.0f, "0.0"},        {3, 0.2f, "LOW"},
      {3, 0.3f, "PEAK"},      {3, 0.5f, "PEAK"},      {7, 0.75f, "Hi"},        {4, Norm(-0.04, -12, 12), "-0.0"},
      {5, kFreq1000, "1000.0"}, {6, 0.07216495f, "1.0"}, {10, 1.0f, "10.0"},
  };
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.index), c.text) << c.index << " at " << c.value;
  }
}

// Band 1 as the shelf or peak under test, band 2 flat.
TEST_F(TwoVivaDA, BandResponseMatchesItsClosedFormAtCentreAndEdges) {
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    for (int type = 0; type < 3; ++type) {
      TestHost fresh;
      fresh.SetDirectory(pluginDir() + "/");
      ASSERT_TRUE(fresh.Load(QA_TWO_VIVA_DA_MODULE));
      fresh.Dispatch(effOpen);
      fresh.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
      fresh.Dispatch(effSetBlockSize, 0, 512);
      fresh.Resume();
      const double f0 = 2000.0, gain = type == 1 ? 9.0 : -7.5, q = 2.0;
      fresh.SetParameter(3, type * 0.5f);
      fresh.SetParameter(4, Norm(gain, -12, 12));
      fresh.SetParameter(5, Norm(f0, 20, 20000));
      fresh.SetParameter(6, Norm(q, 0.3, 10));
      fresh.SetParameter(8, 0.5f);
      // the designer sees the values after the 16.16 step
      const double fFixed = std::trunc((20 + 19980 * double(Norm(f0, 20, 20000))) * 65536) / 65536;
      const double gFixed = std::trunc((-12 + 24 * double(Norm(gain, -12, 12))) * 65536) / 65536;
      const double qFixed = std::trunc((0.3 + 9.7 * double(Norm(q, 0.3, 10))) * 65536) / 65536;
      const Section s = ShelfOrPeak(type, fs, fFixed, gFixed, qFixed);
      for (double f : {f0 / 2, f0, f0 * 2}) {
        EXPECT_NEAR(MeasureDb(fresh, fs, f), SectionDb(s, fs, f), 0.05) << "type " << type << " at " << f << " Hz, "
                                                                          << fs << " Hz";
      }
    }
  }
}

TEST_F(TwoVivaDA, FlatBandsAndSwitchedOffPassTheInput) {
  Start(QA_TWO_VIVA_DA_MODULE);
  std::vector<float> in(700);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(0.5 * std::sin(0.05 * double(i)) + 0.1);
  for (int type = 0; type < 3; ++type) {
    host.SetParameter(3, type * 0.5f);
    host.SetParameter(7, type * 0.5f);
    std::vector<float> l = in, r = in;
    host.Process(l, r);
    for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i], 1e-6) << "type " << type << " sample " << i;
  }
  // Off (or any host value short of 1): the input untouched, gains included.
  host.SetParameter(1, 1.0f);
  host.SetParameter(4, 1.0f);
  for (float off : {0.0f, 0.5f}) {
    host.SetParameter(0, off);
    std::vector<float> l = in, r = in;
    host.Process(l, r);
    EXPECT_EQ(l, in) << off;
    EXPECT_EQ(r, in) << off;
  }
}

TEST_F(TwoVivaDA, OutputTopAppliesTheLevelAsTwentyLogTen) {
  Start(QA_TWO_VIVA_DA_MODULE);
  host.SetParameter(1, 1.0f);
  std::vector<float> l(64, 0.25f), r(64, 0.25f);
  host.Process(l, r);
  EXPECT_NEAR(l[10], 0.25 * 1.9953, 1e-4);
}

TEST_F(TwoVivaDA, FrequencyIsLimitedBelowNyquist) {
  Start(QA_TWO_VIVA_DA_MODULE, 32000.0f);
  host.SetParameter(3, 0.5f);  // peak
  host.SetParameter(4, 1.0f);  // +12 dB
  host.SetParameter(5, 1.0f);  // 20000 Hz, designed at 15200 Hz
  host.SetParameter(6, Norm(4.0, 0.3, 10));
  EXPECT_NEAR(MeasureDb(host, 32000, 15200), 12.0, 0.05);
}

// Blocks longer than the last block size run in pieces, with the same result.
TEST_F(TwoVivaDA, LongBlocksMatchBlocksOfTheAnnouncedSize) {
  auto run = [&](int announced, int call) {
    TestHost h;
    h.SetDirectory(pluginDir() + "/");
    EXPECT_TRUE(h.Load(QA_TWO_VIVA_DA_MODULE));
    h.Dispatch(effOpen);
    h.Dispatch(effSetBlockSize, 0, announced);
    h.Resume();
    h.SetParameter(3, 0.5f);
    h.SetParameter(4, 0.9f);
    std::vector<float> all;
    for (int start = 0; start < 1000; start += call) {
      std::vector<float> l(static_cast<size_t>(call)), r(static_cast<size_t>(call));
      for (int i = 0; i < call; ++i) l[size_t(i)] = r[size_t(i)] = (start + i) % 37 == 0 ? 1.0f : 0.0f;
      h.Process(l, r);
      all.insert(all.end(), l.begin(), l.end());
    }
    return all;
  };
  EXPECT_EQ(run(64, 1000), run(64, 8));
}

TEST_F(TwoVivaDA, ChunksRoundTripByteForByte) {
  Start(QA_TWO_VIVA_DA_MODULE);
  host.Dispatch(effSetProgram, 0, 5);
  host.SetParameter(4, 0.8f);
  host.SetParameter(9, 0.3f);
  host.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Bright"));
  const std::vector<uint8_t> bank = host.GetChunk(false);
  const std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(bank.size(), 4608u);
  ASSERT_EQ(program.size(), 72u);
  EXPECT_EQ(std::memcmp(bank.data() + 68, "\x05\0\0\0", 4), 0);

  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Load(QA_TWO_VIVA_DA_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 5);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_FLOAT_EQ(other.GetParameter(4), 0.8f);
  other.Dispatch(effSetProgram, 0, 1);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
}

TEST_F(TwoVivaDA, DefaultProgramAndDefaultBankFile) {
  {
    Start(QA_TWO_VIVA_DA_MODULE);
    const std::vector<uint8_t> bank = host.GetChunk(false);
    const float expected[11] = {1.0f, 0.4997499f, 1.0f, 0.0f, 0.5f, kFreq1000, 0.07216495f, 1.0f, 0.5f, kFreq1000,
                                0.07216495f};
    for (int p : {0, 63}) {
      EXPECT_EQ(std::memcmp(bank.data() + 72 * p, expected, sizeof expected), 0) << p;
      EXPECT_STREQ(reinterpret_cast<const char*>(bank.data() + 72 * p + 44), "Empty");
    }
    host.Unload();
  }
  // A bank file in the plug-in folder is the working and the factory bank.
  std::vector<uint8_t> chunk(4608);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<uint8_t>(i * 7);
  std::memset(chunk.data() + 68, 0, 4);
  const std::string path = pluginDir() + "/TwoVivaDADef.fxb";
  ASSERT_TRUE(framework::WriteBankFile(path.c_str(), {vst2::FourCC('V', 'x', 'E', 'Q'), 1, 64}, chunk.data(), 4608));
  EXPECT_EQ(std::filesystem::file_size(path), 4768u);
  TestHost loaded;
  loaded.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(loaded.Load(QA_TWO_VIVA_DA_MODULE));
  loaded.Dispatch(effOpen);
  EXPECT_EQ(loaded.GetChunk(false), chunk);
}

TEST_F(TwoVivaDA, SuspendPassesThroughAndResumeFiltersAgain) {
  Start(QA_TWO_VIVA_DA_MODULE);
  host.SetParameter(3, 0.5f);
  host.SetParameter(4, 1.0f);
  host.SetParameter(5, Norm(3000, 20, 20000));
  host.Suspend();
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  std::vector<float> in(256);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(std::sin(0.4 * double(i)));
  std::vector<float> l = in, r = in;
  host.Process(l, r);
  EXPECT_EQ(l, in);
  host.Resume();
  EXPECT_EQ(host.GetParameter(0), 1.0f);
  EXPECT_NEAR(MeasureDb(host, 44100, 20 + 19980 * double(Norm(3000, 20, 20000))), 12.0, 0.05);
}

}  // namespace
