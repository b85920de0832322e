// The graphic equaliser module driven through the scripted host.
#include <gtest/gtest.h>

#include <cstring>

#include "BandEqProbe.h"

namespace {

using GraphEQ = ModuleFixture;

const double kCentres[15] = {24.8,   39.4,   62.5,   99.2,   157.5,  250.0,   396.9,  630.0,
                             1000.0, 1587.4, 2519.8, 4000.0, 6349.6, 10079.3, 15999.9};

// The matched z-transform of the analogue peak (s^2 + 2 zz w0 s + w0^2) /
// (s^2 + 2 zp w0 s + w0^2), scaled to g at w0, in double precision.
Section MatchedPeak(double fs, double f0, double gainDb, double q) {
  const double g = std::pow(10.0, gainDb / 20.0), c = 1.0 / (2.0 * q), u = 2.0 * M_PI * f0 / fs;
  const double zz = g >= 1 ? g * c : c, zp = g >= 1 ? c : c / g;
  auto cosOf = [u](double d) {
    const std::complex<double> r = std::sqrt(std::complex<double>(1.0 - d * d, 0.0));
    return std::cos(u * r).real();
  };
  const double rz = std::exp(-u * zz), rp = std::exp(-u * zp);
  Section s{1, -2 * rz * cosOf(zz), rz * rz, 1, -2 * rp * cosOf(zp), rp * rp};
  const double k = g / std::pow(10.0, SectionDb(s, fs, f0) / 20.0);
  s.b0 *= k;
  s.b1 *= k;
  s.b2 *= k;
  return s;
}

void Configure(TestHost& host, const char* module, float fs) {
  ASSERT_TRUE(host.Load(module));
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
  host.Dispatch(effSetBlockSize, 0, 512);
  host.Resume();
}

TEST_F(GraphEQ, DescribesItselfWithTheHostVisibleNames) {
  Start(QA_GRAPH_EQ_MODULE);
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, vst2::FourCC('V', 'x', 'G', 'E'));
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numParams, 33);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "GraphEQ");
  struct Name {
    int index;
    const char* name;
    const char* label;
  } names[] = {{0, "ON/OFF", ""},         {1, "Output", "dB"},     {2, "Input", "dB"},     {3, "Gain 25Hz", "dB"},
               {11, "Gain 1.0KHz", "dB"}, {17, "Gain 16.0KHz", "dB"}, {18, "Q 25Hz", ""}, {32, "Q 16.0KHz", ""}};
  for (const Name& n : names) {
    EXPECT_EQ(host.DispatchText(effGetParamName, n.index), n.name);
    EXPECT_EQ(host.DispatchText(effGetParamLabel, n.index), n.label);
  }
  VstParameterProperties p{};
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 1, 0, &p), 1);
  EXPECT_EQ(p.minInteger, 0);
  EXPECT_EQ(p.maxInteger, 2);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 20, 0, &p), 1);
  EXPECT_EQ(p.minInteger, 1);
  EXPECT_EQ(p.maxInteger, 20);
  char bypass[] = "bypass";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 0);
}

TEST_F(GraphEQ, DisplayTexts) {
  Start(QA_GRAPH_EQ_MODULE);
  struct Case {
    int index;
    float value;
    const char* text;
  } cases[] = {{0, 1.0f, "ON"},   {0, 0.7f, "OFF"},  {1, 1.0f, "6.0"}, {1, 0.4997499f, "0.0"},
               {2, 0.0f, "-59.8"}, {3, Norm(-0.04, -12, 12), "-0.0"}, {5, 1.0f, "12.0"}, {20, 0.2105263f, "5.0"}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.index), c.text) << c.index << " at " << c.value;
  }
}

TEST_F(GraphEQ, BandResponseMatchesTheMatchedPeakAtCentreAndEdges) {
  struct Case {
    int band;
    double gainDb, q;
  } cases[] = {{8, 12, 1}, {8, -12, 20}, {11, 6, 5}, {5, -9, 2.5}, {13, 12, 3}, {2, 7, 1.5}};
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    for (const Case& c : cases) {
      TestHost h;
      h.SetDirectory(pluginDir() + "/");
      Configure(h, QA_GRAPH_EQ_MODULE, fs);
      h.SetParameter(3 + c.band, Norm(c.gainDb, -12, 12));
      h.SetParameter(18 + c.band, Norm(c.q, 1, 20));
      const double f0 = kCentres[c.band];
      const double gFixed = std::trunc((-12 + 24 * double(Norm(c.gainDb, -12, 12))) * 65536) / 65536;
      const double qFixed = std::trunc((1 + 19 * double(Norm(c.q, 1, 20))) * 65536) / 65536;
      const Section s = MatchedPeak(fs, f0, gFixed, qFixed);
      EXPECT_NEAR(SectionDb(s, fs, f0), c.gainDb, 1e-3);
      for (double f : {f0 * std::pow(2.0, -1.0 / 3), f0, f0 * std::pow(2.0, 1.0 / 3)})
        EXPECT_NEAR(MeasureDb(h, fs, f), SectionDb(s, fs, f), 0.05)
            << "band " << c.band << " " << c.gainDb << " dB Q " << c.q << " at " << f << " Hz, " << fs;
    }
  }
}

TEST_F(GraphEQ, AllFifteenBandsInSeries) {
  Configure(host, QA_GRAPH_EQ_MODULE, 48000.0f);
  double gains[15];
  for (int k = 0; k < 15; ++k) {
    gains[k] = (k % 3 - 1) * 4.0 + k * 0.25;
    host.SetParameter(3 + k, Norm(gains[k], -12, 12));
  }
  for (double f : {100.0, 440.0, 1000.0, 3000.0, 9000.0}) {
    double expected = 0;
    for (int k = 0; k < 15; ++k) {
      const double g = std::trunc((-12 + 24 * double(Norm(gains[k], -12, 12))) * 65536) / 65536;
      expected += SectionDb(MatchedPeak(48000, kCentres[k], g, 5.0), 48000, f);
    }
    EXPECT_NEAR(MeasureDb(host, 48000, f), expected, 0.05) << f;
  }
}

TEST_F(GraphEQ, BandsAboveNyquistStayFlat) {
  for (float fs : {22050.0f, 32000.0f}) {
    TestHost h;
    h.SetDirectory(pluginDir() + "/");
    Configure(h, QA_GRAPH_EQ_MODULE, fs);
    h.SetParameter(17, 1.0f);  // 16 kHz band at +12 dB
    const double f = fs == 22050.0f ? 10000.0 : 15999.9;
    const double expected = fs == 22050.0f ? 0.0 : 12.0;
    EXPECT_NEAR(MeasureDb(h, fs, f), expected, 0.05) << fs;
  }
}

TEST_F(GraphEQ, FlatOffAndSuspendedPassTheInput) {
  Start(QA_GRAPH_EQ_MODULE);
  std::vector<float> in(1500);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(0.7 * std::sin(0.013 * double(i)));
  std::vector<float> l = in, r = in;
  host.Process(l, r);  // a block longer than the announced 512
  for (size_t i = 0; i < in.size(); ++i) ASSERT_NEAR(l[i], in[i], 1e-6) << i;
  host.SetParameter(1, 1.0f);
  host.SetParameter(5, 1.0f);
  for (float off : {0.0f, 0.7f}) {
    host.SetParameter(0, off);
    l = in;
    r = in;
    host.Process(l, r);
    EXPECT_EQ(l, in) << off;
  }
  host.SetParameter(0, 1.0f);
  host.Suspend();
  EXPECT_EQ(host.GetParameter(0), 0.0f);
  l = in;
  r = in;
  host.Process(l, r);
  EXPECT_EQ(l, in);
  host.Resume();
  EXPECT_EQ(host.GetParameter(0), 1.0f);
}

TEST_F(GraphEQ, LongBlocksMatchBlocksOfTheAnnouncedSize) {
  auto run = [&](int call) {
    TestHost h;
    h.SetDirectory(pluginDir() + "/");
    EXPECT_TRUE(h.Load(QA_GRAPH_EQ_MODULE));
    h.Dispatch(effOpen);
    h.Dispatch(effSetBlockSize, 0, 100);
    h.Resume();
    for (int k = 0; k < 15; ++k) h.SetParameter(3 + k, 0.1f + 0.05f * k);
    std::vector<float> all;
    for (int start = 0; start < 1200; start += call) {
      std::vector<float> l(static_cast<size_t>(call)), r(static_cast<size_t>(call));
      for (int i = 0; i < call; ++i) l[size_t(i)] = r[size_t(i)] = (start + i) % 53 == 0 ? 1.0f : 0.0f;
      h.Process(l, r);
      all.insert(all.end(), l.begin(), l.end());
    }
    return all;
  };
  EXPECT_EQ(run(1200), run(100));
}

TEST_F(GraphEQ, ChunksRoundTripByteForByte) {
  Start(QA_GRAPH_EQ_MODULE);
  const std::vector<uint8_t> fresh = host.GetChunk(false);
  ASSERT_EQ(fresh.size(), 5120u);
  EXPECT_STREQ(reinterpret_cast<const char*>(fresh.data() + 160 * 31 + 132), "Empty");
  for (int i = 132 + 6; i < 160; ++i) EXPECT_EQ(fresh[size_t(160 * 31 + i)], 0) << i;
  host.Dispatch(effSetProgram, 0, 7);
  host.SetParameter(10, 0.9f);
  host.SetParameter(25, 0.1f);
  const std::vector<uint8_t> bank = host.GetChunk(false);
  const std::vector<uint8_t> program = host.GetChunk(true);
  ASSERT_EQ(program.size(), 160u);
  TestHost other;
  other.SetDirectory(pluginDir() + "/");
  ASSERT_TRUE(other.Load(QA_GRAPH_EQ_MODULE));
  other.Dispatch(effOpen);
  other.SetChunk(bank, false);
  EXPECT_EQ(other.Dispatch(effGetProgram), 7);
  EXPECT_EQ(other.GetChunk(false), bank);
  EXPECT_FLOAT_EQ(other.GetParameter(25), 0.1f);
  other.Dispatch(effSetProgram, 0, 2);
  other.SetChunk(program, true);
  EXPECT_EQ(other.GetChunk(true), program);
}

}  // namespace
