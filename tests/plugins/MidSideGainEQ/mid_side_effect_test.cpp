// The mid/side equaliser as a host sees it: identity and latency, the
// parameters' texts and laws, the bands against their closed forms, the power,
// EQ and bypass switches, and blocks of every size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MidSideFixture.h"
#include "MidSideReference.h"

namespace {

using MidSideEffect = MidSideFixture;

constexpr float kGainZero = 0.5f;  // 0 dB on the -12..12 rows

float GainNorm(double db) { return static_cast<float>((db * 10 + 120) / 240); }

TEST_F(MidSideEffect, IdentityAndLatencyPerRate) {
  Start(44100.0f);
  AEffect* e = host.effect();
  EXPECT_EQ(e->uniqueID, ('V' << 24) | ('x' << 16) | ('M' << 8) | 'S');
  EXPECT_EQ(e->numParams, 19);
  EXPECT_EQ(e->numPrograms, 32);
  EXPECT_EQ(e->numInputs, 2);
  EXPECT_EQ(e->numOutputs, 2);
  EXPECT_NE(e->flags & effFlagsProgramChunks, 0);
  EXPECT_NE(e->flags & effFlagsCanDoubleReplacing, 0);
  EXPECT_EQ(Latency(), 577);
  host.ClearCalls();
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.9f);
  EXPECT_EQ(Latency(), 627);
  EXPECT_EQ(host.CallsOf(audioMasterIOChanged).size(), 1u);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  EXPECT_EQ(Latency(), 1096 + 123 + 32);
  EXPECT_EQ(host.DispatchText(effGetEffectName), "MidSideGainEQ");
  EXPECT_EQ(host.DispatchText(effGetVendorString), "Brannox");
  EXPECT_EQ(host.Dispatch(effGetVendorVersion), 1000);
  char bypass[] = "bypass", offline[] = "offline", other[] = "plugAsChannelInsert";
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, bypass), 1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, offline), -1);
  EXPECT_EQ(host.Dispatch(effCanDo, 0, 0, other), 0);
}

TEST_F(MidSideEffect, ParameterTextsAndProperties) {
  Start();
  EXPECT_FLOAT_EQ(host.GetParameter(1), 593.0f / 653.0f);
  struct Case {
    int index;
    float value;
    const char* shown;
  } cases[] = {{0, 0.0f, "OFF"},     {0, 1.0f, "ON"},       {1, 1.0f, "6.0"},   {1, 0.0f, "-59.3"},
               {4, 0.0f, "-12.0"},   {5, 1.0f, "800"},      {5, 0.0f, "125"},   {7, 1.0f, "4000"},
               {9, 2.0f / 3, "10000"}, {10, 593.0f / 653, "0.0"}, {16, 0.75f, "6.0"}};
  for (const Case& c : cases) {
    host.SetParameter(c.index, c.value);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.index), c.shown) << c.index;
  }
  EXPECT_EQ(host.DispatchText(effGetParamName, 2), "Iutput Level");
  EXPECT_EQ(host.DispatchText(effGetParamLabel, 13), "Hz");
  VstParameterProperties p{};
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 7, 0, &p), 1);
  EXPECT_EQ(p.minInteger, 0);
  EXPECT_EQ(p.maxInteger, 2);
  EXPECT_EQ(p.stepInteger, 2);
  EXPECT_NE(p.flags & kVstParameterUsesIntegerMinMax, 0);
  ASSERT_EQ(host.Dispatch(effGetParameterProperties, 2, 0, &p), 1);
  EXPECT_EQ(p.minInteger, -59);
  EXPECT_EQ(p.maxInteger, 0);
  EXPECT_NE(p.flags & kVstParameterCanRamp, 0);
  EXPECT_EQ(host.Dispatch(effGetParameterProperties, 19, 0, &p), 0);
  EXPECT_EQ(host.Dispatch(effCanBeAutomated, 4), 0);
  EXPECT_EQ(host.Dispatch(effCanBeAutomated, 6), 1);
}

TEST_F(MidSideEffect, HiddenGainsAndLevelsFollowEachOther) {
  Start();
  struct Case {
    int hidden;
    float gain;  // normalised on 1..2000 (or 1..1000)
    int level;
    const char* shown;
  } cases[] = {{1000, 0.0f, 1, "-59.3"}, {1000, 1.0f, 1, "6.0"}, {1002, 499.0f / 1999, 10, "-5.9"},
               {1001, 1.0f, 2, "0.0"}};
  for (const Case& c : cases) {
    host.SetParameter(c.hidden, c.gain);
    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.level), c.shown) << c.hidden;
  }
  // The level in dB gives the gain the block path uses: +6 dB doubles.
  host.SetParameter(10, 593.0f / 653.0f);
  host.SetParameter(1, 1.0f);
  std::vector<float> l(2000, 0.25f), r(2000, 0.25f);
  host.Process(l, r);
  EXPECT_NEAR(l[1999], 0.5f, 1e-6);
}

// With every band flat the signal comes back delayed by the latency, within
// 1e-6, through both precisions and for calls longer than the block size.
TEST_F(MidSideEffect, FlatSettingsPassTheSignalDelayed) {
  Start(48000.0f, 256);
  host.SetParameter(3, 1.0f);   // Center EQ on, all gains 0 dB
  host.SetParameter(11, 1.0f);  // Side EQ on
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-0.9f, 0.9f);
  std::vector<float> inL(9000), inR(9000);
  for (size_t i = 0; i < inL.size(); ++i) inL[i] = u(rng), inR[i] = u(rng);
  for (size_t call : {size_t(1), size_t(256), size_t(1000), size_t(4096)}) {
    host.Dispatch(effStartProcess);  // clears the delay lines
    std::vector<float> l = inL, r = inR;
    Run(l, r, call);
    const size_t d = size_t(Latency());
    for (size_t i = d; i < l.size(); ++i) {
      ASSERT_NEAR(l[i], inL[i - d], 1e-6) << call << " at " << i;
      ASSERT_NEAR(r[i], inR[i - d], 1e-6) << call << " at " << i;
    }
  }
  host.Dispatch(effStartProcess);
  std::vector<double> dl(inL.begin(), inL.end()), dr(inR.begin(), inR.end());
  host.ProcessDouble(dl, dr);  // 9000 frames in one call
  const size_t d = size_t(Latency());
  for (size_t i = d; i < dl.size(); ++i) ASSERT_NEAR(dl[i], inL[i - d], 1e-6) << i;
}

struct BandCase {
  int band;       // 0 Lo, 1 Mid, 2 Hi
  float freqNorm;  // position in the band's frequency list
  double hz;
  double db;
};

// Every band's magnitude at its corner, edges and centre against the closed
// form of its design, and the delayed impulse response against the design's taps.
TEST_F(MidSideEffect, BandsMatchTheirDesignsAtEveryRate) {
  const BandCase cases[] = {{0, 0.0f, 125, 9},     {0, 1.0f, 800, -12},   {1, 0.0f, 1000, 7.5},
                            {1, 1.0f, 4000, -10},  {2, 1.0f / 3, 8000, 12}, {2, 1.0f, 12000, -6}};
  const double widths[3] = {110, 990, 3950};
  Start(44100.0f);
  host.SetParameter(3, 1.0f);
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
    for (const BandCase& c : cases) {
      for (int b = 0; b < 3; ++b) host.SetParameter(4 + 2 * b, kGainZero);
      host.SetParameter(5 + 2 * c.band, c.freqNorm);
      host.SetParameter(4 + 2 * c.band, GainNorm(c.db));
      const std::vector<double> ref = msref::Design(c.band == 1 ? 1 : c.band == 0 ? 0 : 2, c.hz, c.db,
                                                    widths[c.band], fs);
      const std::vector<float> y = CentreImpulseResponse(size_t(Latency()) + ref.size());
      // The band's taps sit centred on the latency.
      const size_t first = size_t(Latency()) - ref.size() / 2;
      std::vector<float> h(y.begin() + long(first), y.begin() + long(first + ref.size()));
      for (size_t k = 0; k < ref.size(); ++k)
        ASSERT_NEAR(h[k], ref[k], 2e-5) << fs << " band " << c.band << " " << c.hz << " tap " << k;
      std::vector<double> probes = {c.hz / 4, c.hz / 2, c.hz, c.hz * 2, std::min(c.hz * 4, fs / 2.0 - 100)};
      for (double f : probes)
        EXPECT_NEAR(msref::MagnitudeDbOf(y, f, fs), msref::MagnitudeDb(ref, f, fs), 0.05)
            << fs << " band " << c.band << " " << c.hz << " Hz at " << f;
    }
  }
}

// A +12 dB shelf multiplies by 4 (6 dB per doubling) at DC, within the ripple.
TEST_F(MidSideEffect, GainsFollowSixDecibelsPerDoubling) {
  Start(44100.0f);
  host.SetParameter(3, 1.0f);
  host.SetParameter(5, 0.0f);
  host.SetParameter(4, GainNorm(12));
  const std::vector<float> y = CentreImpulseResponse(4096);
  EXPECT_NEAR(msref::MagnitudeDbOf(y, 0, 44100), 20 * std::log10(4.0), 0.1);
  EXPECT_NEAR(msref::MagnitudeDbOf(y, 5000, 44100), 0.0, 0.05);
}

// Power off, or a host bypass, leaves the signal unequalised (delayed); the
// EQ switch does not undo a bypass.
TEST_F(MidSideEffect, PowerAndBypassStopTheEqualiser) {
  Start(44100.0f);
  host.SetParameter(3, 1.0f);
  host.SetParameter(5, 0.0f);
  host.SetParameter(4, GainNorm(12));
  auto lowGainDb = [&] { return msref::MagnitudeDbOf(CentreImpulseResponse(4096), 0, 44100); };
  EXPECT_NEAR(lowGainDb(), 12.04, 0.2);
  host.SetParameter(0, 0.0f);
  EXPECT_NEAR(lowGainDb(), 0.0, 0.01);
  host.SetParameter(0, 1.0f);
  EXPECT_NEAR(lowGainDb(), 12.04, 0.2);
  host.Dispatch(effSetBypass, 0, 1);
  EXPECT_NEAR(lowGainDb(), 0.0, 0.01);
  host.SetParameter(3, 0.0f);
  host.SetParameter(3, 1.0f);
  EXPECT_NEAR(lowGainDb(), 0.0, 0.01);
  host.Dispatch(effSetBypass, 0, 0);
  EXPECT_NEAR(lowGainDb(), 12.04, 0.2);
}

TEST_F(MidSideEffect, SuspendAndResumeDriveThePowerRecordOnly) {
  Start();
  host.SetParameter(0, 0.0f);
  host.Suspend();
  host.Resume();
  EXPECT_EQ(host.GetParameter(0), 1.0f);
  const std::vector<uint8_t> program = host.GetChunk(true);
  float stored = 1.0f;
  std::memcpy(&stored, program.data(), 4);
  EXPECT_EQ(stored, 0.0f);
}

TEST_F(MidSideEffect, SideSignalHasItsOwnBands) {
  Start(44100.0f);
  host.SetParameter(11, 1.0f);
  host.SetParameter(13, 0.0f);
  host.SetParameter(12, GainNorm(-12));
  // Opposite channels: a pure side signal, lowered by 12 dB at low frequencies.
  std::vector<float> silenceL(8192, 0.0f), silenceR(8192, 0.0f);
  Run(silenceL, silenceR, 512);
  std::vector<float> l(4096, 0.0f), r(4096, 0.0f);
  l[0] = 1.0f;
  r[0] = -1.0f;
  Run(l, r, 512);
  const std::vector<double> ref = msref::Design(0, 125, -12, 110, 44100);
  for (double f : {0.0, 60.0, 125.0, 400.0}) EXPECT_NEAR(msref::MagnitudeDbOf(l, f, 44100), msref::MagnitudeDb(ref, f, 44100), 0.05);
  // A centre signal is untouched.
  std::vector<float> cl(4096, 0.0f), cr(4096, 0.0f);
  cl[0] = cr[0] = 1.0f;
  Run(cl, cr, 512);
  EXPECT_NEAR(cl[size_t(Latency())], 1.0f, 1e-6);
}

}  // namespace
