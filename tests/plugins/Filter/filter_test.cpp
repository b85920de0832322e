// The high/low-pass filter module driven through the scripted host.
#include <gtest/gtest.h>

#include <cstring>

#include "BandEqProbe.h"

namespace {

using FilterModule = ModuleFixture;

TEST_F(FilterModule, DescribesItselfWithTheHostVisibleNames) {
  Start(QA_FILTER_MODULE);
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'x', 'F', 'i'));
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numParams, 5);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "Filter");
  const char* names[] = {"ON/OFF", "Output", "Input", "CutOff", "HPF/LPF"};
  const char* labels[] = {"", "dB", "dB", "Hz", ""};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(host.DispatchText(effGetParamName, i), names[i]);
    EXPECT_EQ(host.DispatchText(effGetParamLabel, i), labels[i]);
  }
  char bypass[] = "bypass";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
}

TEST_F(FilterModule, DisplayTexts) {
  Start(QA_FILTER_MODULE);
  struct Case {
    int index;
    float value;
    const char* text;
  } cases[] = {{0, 1.0f, "ON"},        {0, 0.5f, "OFF"},    {1, 1.0f, "6.0"},     {2, 1.0f, "0.0"},
               {2, 0.0f, "-59.8"},     {3, 0.0f, "20.0"},   {3, 1.0f, "20000.0"}, {3, 0.4994995f, "10000.0"},
               {4, 1.0f, "LPF"},       {4, 0.7f, "LPF"},    {4, 0.5f, "LPF"},     {4, 0.3f, "HPF"},
               {4, 0.0f, "HPF"}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.index), c.text) << c.index << " at " << c.value;
  }
}

// The type value the text shows is the one that filters.
TEST_F(FilterModule, ResponseMatchesTheUnwarpedButterworthWhateverTheTypeValue) {
  struct Case {
    float typeValue;
    bool lowPass;
    double cutoff;
  } cases[] = {{1.0f, true, 1000}, {0.7f, true, 5000}, {0.0f, false, 1000}, {0.3f, false, 300}};
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    for (const Case& c : cases) {
      TestHost h;
      h.SetDirectory(pluginDir() + "/");
      ASSERT_TRUE(h.Load(QA_FILTER_MODULE));
      h.Dispatch(effOpen);
      h.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
      h.Dispatch(effSetBlockSize, 0, 512);
      h.Resume();
      h.SetParameter(4, c.typeValue);
      h.SetParameter(3, Norm(c.cutoff, 20, 20000));
      const double fc = std::trunc((20 + 19980 * double(Norm(c.cutoff, 20, 20000))) * 65536) / 65536;
      const Section s = Butterworth(c.lowPass, fs, fc);
      for (double f : {c.cutoff / 4, c.cutoff / 2, c.cutoff, c.cutoff * 2, c.cutoff * 4})
        EXPECT_NEAR(MeasureDb(h, fs, f), SectionDb(s, fs, f), 0.05) << c.typeValue << " at " << f << ", " << fs;
      // 12 dB per octave well past the corner, where Nyquist is still far
      if (c.cutoff * 8 > fs / 8) continue;
      const double far = c.lowPass ? c.cutoff * 8 : c.cutoff / 8, near = c.lowPass ? c.cutoff * 4 : c.cutoff / 4;
      EXPECT_NEAR(MeasureDb(h, fs, far) - MeasureDb(h, fs, near), -12.0, 0.5) << c.typeValue << ", " << fs;
    }
  }
}

TEST_F(FilterModule, CornersAndLimitsOfTheSection) {
  // nominal 20000 Hz at 44100 Hz sits near 13.5 kHz, 10000 Hz near 8.7 kHz, 1000 Hz within 2 Hz
  struct Corner {
    double nominal, lo, hi;
  } corners[] = {{20000, 13000, 14000}, {10000, 8500, 8900}, {1000, 998, 1000.5}};
  for (const Corner& c : corners) {
    const Section s = Butterworth(true, 44100, c.nominal);
    double lo = 10, hi = 22000;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (SectionDb(s, 44100, mid) > -3.0103 ? lo : hi) = mid;
    }
    EXPECT_GT(lo, c.lo) << c.nominal;
    EXPECT_LT(lo, c.hi) << c.nominal;
  }
  Start(QA_FILTER_MODULE);
  host.SetParameter(3, Norm(20000, 20, 20000));
  EXPECT_NEAR(MeasureDb(host, 44100, 13500), SectionDb(Butterworth(true, 44100, 20000), 44100, 13500), 0.05);
  // Low-pass passes DC at unity; high-pass passes Nyquist at unity.
  host.SetParameter(3, Norm(2000, 20, 20000));
  std::vector<float> l(4096, 0.5f), r(4096, 0.5f);
  host.Process(l, r);
  EXPECT_NEAR(l.back(), 0.5f, 1e-5);
  host.SetParameter(4, 0.0f);
  for (size_t i = 0; i < l.size(); ++i) l[i] = r[i] = i % 2 ? 0.5f : -0.5f;
  host.Process(l, r);
  EXPECT_NEAR(std::fabs(l.back()), 0.5f, 1e-4);
}

TEST_F(FilterModule, OffPassesTheInputAndOutputTopScales) {
  Start(QA_FILTER_MODULE);
  host.SetParameter(3, 0.01f);
  host.SetParameter(1, 1.0f);
  std::vector<float> in(512);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(std::sin(0.7 * double(i)));
  for (float off : {0.0f, 0.5f}) {
    host.SetParameter(0, off);
    std::vector<float> l = in, r = in;
    host.Process(l, r);
    EXPECT_EQ(l, in) << off;
  }
  host.SetParameter(0, 1.0f);
  host.SetParameter(3, 1.0f);
  std::vector<float> l(4096, 0.25f), r(4096, 0.25f);
  host.Process(l, r);
  EXPECT_NEAR(l.back(), 0.25 * 1.9953, 1e-4);
}

TEST_F(FilterModule, ChunksAndDefaultBank) {
  Start(QA_FILTER_MODULE);
  const std::vector<uint8_t> fresh = host.GetChunk(false);
  ASSERT_EQ(fresh.size(), 1536u);
  const float expected[5] = {1.0f, 0.4997499f, 1.0f, 0.4994995f, 1.0f};
  EXPECT_EQ(std::memcmp(fresh.data() + 48 * 31, expected, sizeof expected), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(fresh.data() + 48 * 31 + 20), "Empty");
  host.Dispatch(effSetProgram, 0, 12);
  host.SetParameter(3, 0.125f);
  host.SetParameter(4, 0.0f);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  const std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(program.size(), 48u);
  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Load(QA_FILTER_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 12);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_EQ(other.DispatchText(effGetParamDisplay, 4), "HPF");
  other.Dispatch(effSetProgram, 0, 0);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
}

}  // namespace
