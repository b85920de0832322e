// The six-band equaliser through the scripted host: as a loaded module, and
// in-process where the test reads the spectrum.
#include <gtest/gtest.h>

#include <cstring>

#include "AMultiVivaDA.h"
#include "SpectrumAnalyser.h"
#include "BandEqProbe.h"

namespace {

using SixBand = ModuleFixture;

constexpr int kRecord = 160;

float Stored(const std::vector<uint8_t>& bank, int program, int slot) {
  float v;
  std::memcpy(&v, bank.data() + program * kRecord + slot * 4, 4);
  return v;
}

void Store(std::vector<uint8_t>& bank, int program, int slot, float v) {
  std::memcpy(bank.data() + program * kRecord + slot * 4, &v, 4);
}

TEST_F(SixBand, DescribesItselfWithTheHostVisibleNames) {
  Start(QA_SIX_BAND_MODULE);
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', '6', 'E', 'Q'));
  EXPECT_EQ(e->numPrograms, 64);
  EXPECT_EQ(e->numParams, 33);
  EXPECT_NE(e->flags & effFlagsCanDoubleReplacing, 0);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "SixVivaDA");
  struct Name {
    int index;
    const char* name;
    const char* label;
  } names[] = {{0, "ON/OFF", ""}, {1, "Output", "dB"}, {3, "ON/OFF1", ""}, {8, "ON/OFF6", ""}, {9, "Type1", ""},
               {15, "Freq1", "Hz"}, {20, "Freq6", "Hz"}, {21, "Gain1", "dB"}, {27, "Q1", ""}, {32, "Q6", ""}};
  for (const Name& n : names) {
    EXPECT_EQ(host.DispatchText(effGetParamName, n.index), n.name);
    EXPECT_EQ(host.DispatchText(effGetParamLabel, n.index), n.label);
  }
  struct Props {
    int index, lo, hi, step;
    bool isSwitch;
  } props[] = {{1, -59, 6, 1, false}, {2, -59, 0, 1, false}, {15, 20, 20000, 1, false},
               {21, -20, 20, 1, false}, {27, 0, 10, 1, false}, {9, 0, 4, 4, true}};
  for (const Props& pr : props) {
    VstParameterProperties p{};
    ASSERT_EQ(host.Dispatch(effGetParameterProperties, pr.index, 0, &p), 1);
    EXPECT_EQ(p.minInteger, pr.lo) << pr.index;
    EXPECT_EQ(p.maxInteger, pr.hi) << pr.index;
    EXPECT_EQ(p.stepInteger, pr.step) << pr.index;
    EXPECT_EQ((p.flags & kVstParameterIsSwitch) != 0, pr.isSwitch) << pr.index;
  }
  char bypass[] = "bypass";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
}

TEST_F(SixBand, DisplayTexts) {
  Start(QA_SIX_BAND_MODULE);
  struct Case {
    int index;
    float value;
    const char* text;
  } cases[] = {{0, 1.0f, "ON"},  {0, 0.5f, "OFF"}, {4, 1.0f, "ON"},    {4, 0.9f, "OFF"},   {1, 1.0f, "6.0"},
               {2, 0.0f, "-59.8"}, {1, 0.4997499f, "0.0"}, {9, 0.0f, "L-SH"}, {9, 0.25f, "PK"}, {9, 0.5f, "H-SH"},
               {9, 0.75f, "LPF"}, {9, 1.0f, "HPF"},  {15, 0.0f, "20.0"}, {21, 1.0f, "20.0"}, {27, 0.0309278f, "0.6"}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.index), c.text) << c.index << " at " << c.value;
  }
}

TEST_F(SixBand, EveryTypeMatchesItsClosedFormAtCentreAndEdges) {
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    for (int type = 0; type < 5; ++type) {
      TestHost h;
      h.SetDirectory(pluginDir() + "/");
      ASSERT_TRUE(h.Load(QA_SIX_BAND_MODULE));
      h.Dispatch(effOpen);
      h.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
      h.Dispatch(effSetBlockSize, 0, 512);
      h.Resume();
      const int band = 2;  // band 3
      const double f0 = 1500.0, gain = type == 1 ? 14.0 : -11.0, q = 1.7;
      h.SetParameter(3 + band, 1.0f);
      h.SetParameter(9 + band, type * 0.25f);
      h.SetParameter(15 + band, Norm(f0, 20, 20000));
      h.SetParameter(21 + band, Norm(gain, -20, 20));
      h.SetParameter(27 + band, Norm(q, 0.3, 10));
      const double f = 20 + 19980 * double(Norm(f0, 20, 20000));
      const double g = -20 + 40 * double(Norm(gain, -20, 20)), qq = 0.3 + 9.7 * double(Norm(q, 0.3, 10));
      const Section s = type >= 3 ? Butterworth(type == 3, fs, f) : ShelfOrPeak(type, fs, f, g, qq);
      for (double probe : {f0 / 2, f0, f0 * 2})
        EXPECT_NEAR(MeasureDb(h, fs, probe), SectionDb(s, fs, probe), 0.05)
            << "type " << type << " at " << probe << " Hz, " << fs << " Hz";
      if (type == 3) EXPECT_LT(SectionDb(s, fs, f), -3.0);  // not pre-warped: -3 dB lies below f
    }
  }
}

TEST_F(SixBand, FlatSettingsPassTheInput) {
  Start(QA_SIX_BAND_MODULE);
  std::vector<float> in(900);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(0.6 * std::sin(0.021 * double(i)) - 0.2);
  std::vector<float> l = in, r = in;
  host.Process(l, r);  // every band off
  EXPECT_EQ(l, in);
  for (int b = 0; b < 6; ++b) {
    host.SetParameter(3 + b, 1.0f);
    host.SetParameter(9 + b, (b % 3) * 0.25f);  // shelves and peaks at 0 dB
  }
  l = in;
  r = in;
  host.Process(l, r);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i], 1e-6) << i;
  host.SetParameter(1, 1.0f);
  for (float off : {0.0f, 0.5f}) {
    host.SetParameter(0, off);
    l = in;
    r = in;
    host.Process(l, r);
    EXPECT_EQ(l, in) << off;
  }
}

TEST_F(SixBand, LeavesTheHostInputBuffersAlone) {
  Start(QA_SIX_BAND_MODULE);
  host.SetParameter(2, 0.5f);  // -6 dB input
  host.SetParameter(3, 1.0f);
  std::vector<float> inL(512, 0.5f), inR(512, -0.25f), outL(512), outR(512);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  host.effect()->processReplacing(host.effect(), in, out, 512);
  EXPECT_EQ(inL, std::vector<float>(512, 0.5f));
  EXPECT_EQ(inR, std::vector<float>(512, -0.25f));
  std::vector<double> dl(512, 0.5), dr(512, 0.5), ol(512), orr(512);
  double* din[2] = {dl.data(), dr.data()};
  double* dout[2] = {ol.data(), orr.data()};
  host.effect()->processDoubleReplacing(host.effect(), din, dout, 512);
  EXPECT_EQ(dl, std::vector<double>(512, 0.5));
}

// 0- and 1-frame blocks and blocks past the announced size give the same
// samples as blocks of the announced size.
TEST_F(SixBand, AnyBlockLengthGivesTheSameOutput) {
  auto run = [&](std::vector<int> pattern) {
    TestHost h;
    h.SetDirectory(pluginDir() + "/");
    EXPECT_TRUE(h.Load(QA_SIX_BAND_MODULE));
    h.Dispatch(effOpen);
    h.Dispatch(effSetBlockSize, 0, 64);
    h.Resume();
    for (int b = 0; b < 6; ++b) {
      h.SetParameter(3 + b, 1.0f);
      h.SetParameter(21 + b, 0.2f + 0.1f * b);
    }
    std::vector<float> all;
    int at = 0;
    for (size_t k = 0; at < 600; ++k) {
      const int n = std::min(pattern[k % pattern.size()], 600 - at);
      std::vector<float> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) l[size_t(i)] = r[size_t(i)] = (at + i) % 29 == 0 ? 1.0f : 0.0f;
      h.Process(l, r);
      all.insert(all.end(), l.begin(), l.end());
      at += n;
    }
    return all;
  };
  const std::vector<float> reference = run({64});
  EXPECT_EQ(run({600}), reference);
  EXPECT_EQ(run({1, 0, 2, 1, 0, 150}), reference);
}

TEST_F(SixBand, RecordKeepsGainsBeforeFrequenciesAndRoundTrips) {
  Start(QA_SIX_BAND_MODULE);
  host.Dispatch(effSetProgram, 0, 3);
  host.SetParameter(15, 0.25f);  // Freq1
  host.SetParameter(21, 0.75f);  // Gain1
  const std::vector<uint8_t> bank = host.GetChunk(false);
  ASSERT_EQ(bank.size(), 10240u);
  EXPECT_EQ(Stored(bank, 3, 21), 0.25f);
  EXPECT_EQ(Stored(bank, 3, 15), 0.75f);
  EXPECT_FLOAT_EQ(Stored(bank, 0, 26), float((6400.0 - 20) / 19980));
  EXPECT_FLOAT_EQ(Stored(bank, 0, 9), 1.0f);
  EXPECT_FLOAT_EQ(Stored(bank, 0, 14), 0.75f);
  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Load(QA_SIX_BAND_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 3);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_EQ(other.GetParameter(15), 0.25f);
  const std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(program.size(), 160u);
  other.Dispatch(effSetProgram, 0, 9);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
}

TEST_F(SixBand, FlatPeakBandsAreSwitchedOffOnProgramLoad) {
  Start(QA_SIX_BAND_MODULE);
  std::vector<uint8_t> bank = host.GetChunk(false);
  for (int b : {0, 2, 5}) {
    Store(bank, 0, 3 + b, 1.0f);
    Store(bank, 0, 9 + b, 0.25f);
    Store(bank, 0, 15 + b, 0.5f);  // gain slot
  }
  Store(bank, 0, 4, 1.0f);  // band 2 on as a boosting peak: kept
  Store(bank, 0, 10, 0.25f);
  Store(bank, 0, 16, 0.75f);
  host.SetChunk(bank, false);
  EXPECT_EQ(host.GetParameter(3), 0.0f);
  EXPECT_FLOAT_EQ(host.GetParameter(15), float((100.0 - 20) / 19980));
  EXPECT_EQ(host.GetParameter(9), 1.0f);
  EXPECT_EQ(host.GetParameter(5), 0.0f);
  EXPECT_EQ(host.GetParameter(11), 0.25f);
  EXPECT_EQ(host.GetParameter(8), 0.0f);
  EXPECT_FLOAT_EQ(host.GetParameter(20), float((18000.0 - 20) / 19980));
  EXPECT_EQ(host.GetParameter(14), 0.75f);
  EXPECT_EQ(host.GetParameter(4), 1.0f);
  // The changed values are in the record, so a saved bank holds them.
  const std::vector<uint8_t> after = host.GetChunk(false);
  EXPECT_EQ(Stored(after, 0, 3), 0.0f);
  EXPECT_EQ(Stored(after, 0, 9), 1.0f);
}

class SixBandInProcess : public ModuleFixture {
 protected:
  static AMultiVivaDA* Create(TestHost& h, float fs) {
    if (!h.Create(&framework::CreateEffect<AMultiVivaDA>)) return nullptr;
    h.Dispatch(effOpen);
    h.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
    h.Dispatch(effSetBlockSize, 0, 512);
    h.Resume();
    return static_cast<AMultiVivaDA*>(static_cast<AudioEffect*>(h.effect()->object));
  }
};

TEST_F(SixBandInProcess, SpectrumShowsAToneAtItsBinAndLevel) {
  struct Case {
    float fs;
    int n;
    int bin;
  } cases[] = {{44100, 2048, 93}, {48000, 4096, 300}, {96000, 4096, 41}, {192000, 8192, 700}};
  for (const Case& c : cases) {
    TestHost h;
    AMultiVivaDA* e = Create(h, c.fs);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Spectrum().Size(), c.n);
    EXPECT_FLOAT_EQ(e->Spectrum().BinWidth(), c.fs / c.n);
    const double f = c.bin * double(c.fs) / c.n, amplitude = 0.5;
    const uint16_t before = e->Spectrum().AnalysisCounter();
    for (int start = 0; e->Spectrum().AnalysisCounter() == before && start < 40 * c.n; start += 512) {
      std::vector<float> l(512), r(512);
      for (int i = 0; i < 512; ++i) l[size_t(i)] = r[size_t(i)] = float(amplitude * std::sin(2 * M_PI * f * (start + i) / c.fs));
      h.Process(l, r);
    }
    ASSERT_NE(e->Spectrum().AnalysisCounter(), before) << c.fs;
    const double* m = e->Spectrum().Magnitudes();
    int peak = 0;
    for (int i = 0; i <= c.n / 2; ++i)
      if (m[i] > m[peak]) peak = i;
    EXPECT_EQ(peak, c.bin) << c.fs;
    EXPECT_NEAR(m[peak], amplitude * c.n / 4, amplitude * c.n / 4 * 1e-3) << c.fs;  // Hann: A N / 4
    EXPECT_NEAR(m[peak + 1], amplitude * c.n / 8, amplitude * c.n / 8 * 1e-2) << c.fs;
  }
}

TEST_F(SixBandInProcess, SwitchedOffFeedsNoAnalysis) {
  AMultiVivaDA* e = Create(host, 44100);
  host.SetParameter(0, 0.0f);
  std::vector<float> l(512, 0.5f), r(512, 0.5f);
  for (int i = 0; i < 10; ++i) host.Process(l, r);
  EXPECT_EQ(e->Spectrum().WriteIndex(), 0);
  const SixPeaks p = e->Peaks();
  EXPECT_EQ(p.inLeft, 0.0);
  EXPECT_EQ(p.outLeft, 0.0);
}

// Frames whose bins' squares overflow: the magnitudes stay finite.
TEST(SpectrumAnalyserTest, HugeFramesStillGiveFiniteMagnitudes) {
  SpectrumAnalyser analyser;
  analyser.SetSampleRate(44100);
  std::vector<double> frames(512);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = i % 2 == 0 ? 1e160 : -1e160;
  const uint16_t before = analyser.AnalysisCounter();
  for (int n = 0; analyser.AnalysisCounter() == before && n < 40; ++n)
    analyser.FeedBlock(frames.data(), frames.data(), static_cast<int32_t>(frames.size()));
  ASSERT_NE(analyser.AnalysisCounter(), before);
  const double* m = analyser.Magnitudes();
  for (int i = 0; i <= 1024; ++i) ASSERT_TRUE(std::isfinite(m[i])) << i << " " << m[i];
  EXPECT_GT(m[1024], 1e162);  // the Nyquist bin holds the alternating frames
}

}  // namespace
