// The eight-band equaliser's audio path: flat passes, the bands against the
// closed forms of their designs, no latency, hosts' block sizes, slope
// changes, what is not a number, and the analyser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "AEightVivaDA.h"
#include "BandEqProbe.h"

namespace {

using EightBandAudio = ModuleFixture;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AEightVivaDA>(host); }

float NormFreq(double hz) { return static_cast<float>((hz - 20.0) / 19980.0); }
float NormGain(double db) { return static_cast<float>((db * 10.0 + 300.0) / 600.0); }
float NormQ(double q) { return static_cast<float>((q * 100.0 - 100.0) / 900.0); }

// Band b (1..8 as the panel counts them) switched on with its settings; for
// bands 1 and 8 gainOrSlope is the slope index 0..3.
void SetBand(TestHost& h, int band, int type, double hz, double gainOrSlope, double q) {
  const int b = band - 1;
  h.SetParameter(3 + b, 1.0f);
  h.SetParameter(17 + b, NormFreq(hz));
  if (band == 1 || band == 8) {
    h.SetParameter(25 + b, static_cast<float>(gainOrSlope / 3.0));
    return;
  }
  h.SetParameter(10 + b, type * 0.5f);
  h.SetParameter(25 + b, NormGain(gainOrSlope));
  h.SetParameter(32 + b, NormQ(q));
}

double ButterworthDb(bool lowPass, int order, double fs, double fc, double f) {
  const double r = std::tan(M_PI * f / fs) / std::tan(M_PI * fc / fs);
  const double x = lowPass ? r : 1.0 / r;
  return -10.0 * std::log10(1.0 + std::pow(x, 2.0 * order));
}

// A slope set while configuring waits for the next block; one block of
// silence applies it, so that the blocks a test compares start alike.
void Settle(TestHost& h, int n) {
  std::vector<float> l(static_cast<size_t>(n), 0.0f), r = l;
  h.Process(l, r);
}

std::vector<float> Sine(int n, double f, double fs, double a) {
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<float>(a * std::sin(2 * M_PI * f * i / fs));
  return s;
}

TEST_F(EightBandAudio, FlatSettingsPassTheSignalWithinAMillionth) {
  Start(QA_EIGHT_BAND_MODULE, 48000.0f, 300);
  for (int b = 2; b <= 7; ++b) SetBand(host, b, b % 3, 300.0 * b, 0.0, 2.0);
  for (bool bandsOn : {false, true}) {
    for (int b = 2; b <= 7; ++b) host.SetParameter(3 + b - 1, bandsOn ? 1.0f : 0.0f);
    std::vector<float> l = Sine(1000, 440, 48000, 0.7), r = Sine(1000, 1234, 48000, -0.4);
    const std::vector<float> l0 = l, r0 = r;
    host.Process(l, r);
    std::vector<double> dl(l0.begin(), l0.end()), dr(r0.begin(), r0.end());
    host.ProcessDouble(dl, dr);
    for (size_t i = 0; i < l.size(); ++i) {
      ASSERT_NEAR(l[i], l0[i], 1e-6) << i;
      ASSERT_NEAR(r[i], r0[i], 1e-6) << i;
      ASSERT_NEAR(dl[i], l0[i], 1e-6) << i;
      ASSERT_NEAR(dr[i], r0[i], 1e-6) << i;
    }
  }
}

TEST_F(EightBandAudio, EveryBandMatchesItsClosedFormAtCommonRates) {
  struct Band {
    int band, type;
    double hz, gain, q;
  } bands[] = {{2, 1, 1000, 9, 2}, {3, 0, 300, -6, 1}, {6, 2, 5000, 7.5, 1.5}, {7, 1, 12000, -12, 4}};
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    for (const Band& b : bands) {
      TestHost h;
      h.SetDirectory(pluginDir() + "/");
      ASSERT_TRUE(h.Load(QA_EIGHT_BAND_MODULE));
      h.Dispatch(effOpen);
      h.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
      h.Dispatch(effSetBlockSize, 0, 512);
      h.Resume();
      SetBand(h, b.band, b.type, b.hz, b.gain, b.q);
      const Section s = ShelfOrPeak(b.type, fs, b.hz, b.gain, b.q);
      for (double f : {b.hz / 2, b.hz, std::min(b.hz * 2, 0.45 * fs)})
        EXPECT_NEAR(MeasureDb(h, fs, f), SectionDb(s, fs, f), 0.05) << fs << " band " << b.band << " at " << f;
    }
    for (int order = 1; order <= 4; ++order) {
      for (bool lowPass : {false, true}) {
        TestHost h;
        h.SetDirectory(pluginDir() + "/");
        ASSERT_TRUE(h.Load(QA_EIGHT_BAND_MODULE));
        h.Dispatch(effOpen);
        h.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
        h.Dispatch(effSetBlockSize, 0, 512);
        h.Resume();
        const double fc = lowPass ? 6000.0 : 200.0;
        SetBand(h, lowPass ? 8 : 1, 0, fc, order - 1, 0);
        for (double f : {fc / 2, fc, fc * 2})
          EXPECT_NEAR(MeasureDb(h, fs, f), ButterworthDb(lowPass, order, fs, fc, f), 0.05)
              << fs << (lowPass ? " low" : " high") << "-pass order " << order << " at " << f;
      }
    }
  }
}

TEST_F(EightBandAudio, TheImpulseResponseStartsAtTheFirstSample) {
  Start(QA_EIGHT_BAND_MODULE, 44100.0f, 64);
  SetBand(host, 4, 1, 2000, 12, 3);
  std::vector<float> l(64, 0.0f), r(64, 0.0f);
  l[0] = r[0] = 1.0f;
  host.Process(l, r);
  // The section's own recursion, sample by sample from a cleared state.
  const Section s = ShelfOrPeak(1, 44100, 2000, 12.00005, 3.00005);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (int i = 0; i < 64; ++i) {
    const double x = i == 0 ? 1.0 : 0.0;
    const double y = (s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2) / s.a0;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    ASSERT_NEAR(l[static_cast<size_t>(i)], y, 1e-6) << i;
  }
}

// The same signal in blocks of these sizes, against one block.
std::vector<float> InBlocks(TestHost& h, const std::vector<float>& signal, const std::vector<int>& sizes) {
  std::vector<float> out;
  size_t at = 0;
  for (size_t k = 0; at < signal.size(); ++k) {
    const size_t n = std::min(signal.size() - at, static_cast<size_t>(sizes[k % sizes.size()]));
    std::vector<float> l(signal.begin() + static_cast<long>(at), signal.begin() + static_cast<long>(at + n)), r = l;
    h.Process(l, r);
    out.insert(out.end(), l.begin(), l.end());
    at += n;
  }
  return out;
}

TEST_F(EightBandAudio, HostBlocksOfAnyLengthGiveTheSameOutput) {
  const std::vector<float> signal = Sine(3000, 700, 44100, 0.5);
  auto configured = [&](TestHost& h, int blockSize) {
    h.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(h.Load(QA_EIGHT_BAND_MODULE));
    h.Dispatch(effOpen);
    h.Dispatch(effSetBlockSize, 0, blockSize);
    h.Resume();
    SetBand(h, 1, 0, 100, 3, 0);
    SetBand(h, 3, 1, 700, -9, 2);
    SetBand(h, 5, 2, 3000, 6, 1);
    SetBand(h, 8, 0, 9000, 1, 0);
    Settle(h, 64);
  };
  TestHost whole, small;
  configured(whole, 3000);
  configured(small, 64);
  const std::vector<float> reference = InBlocks(whole, signal, {3000});
  const std::vector<std::vector<int>> patterns = {{3000}, {0, 1, 1, 2, 0, 7, 1}, {513, 1, 4096}};
  for (const auto& pattern : patterns) {
    TestHost h;
    configured(h, 64);
    const std::vector<float> out = InBlocks(h, signal, pattern);
    ASSERT_EQ(out.size(), reference.size());
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], reference[i], 1e-6) << i << " of " << pattern[0];
  }
}

TEST_F(EightBandAudio, TheHostsInputBuffersStayAsGiven) {
  ASSERT_TRUE(host.Create(&Entry));
  host.Dispatch(effSetBlockSize, 0, 128);
  SetBand(host, 1, 0, 500, 3, 0);
  host.SetParameter(2, 0.5f);  // input level -29.7 dB
  std::vector<float> l = Sine(128, 300, 44100, 0.5), r = l, ol(128), orr(128);
  const std::vector<float> original = l;
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {ol.data(), orr.data()};
  host.effect()->processReplacing(host.effect(), in, out, 128);
  EXPECT_EQ(l, original);
  EXPECT_EQ(r, original);
  EXPECT_NE(ol, original);
}

TEST_F(EightBandAudio, BypassCopiesExactlyAndMetersNothing) {
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  SetBand(host, 4, 1, 1000, 12, 1);
  host.SetParameter(0, 0.0f);
  std::vector<double> l(100, 0.25), r(100, -0.5), ol(101, 9.0), orr(101, 9.0);
  double* in[2] = {l.data(), r.data()};
  double* out[2] = {ol.data(), orr.data()};
  host.effect()->processDoubleReplacing(host.effect(), in, out, 100);
  EXPECT_EQ(ol[99], 0.25);
  EXPECT_EQ(orr[0], -0.5);
  EXPECT_EQ(ol[100], 9.0);
  const EightPeaks p = fx->GetPeaks();
  EXPECT_EQ(p.inLeft + p.inRight + p.outLeft + p.outRight, 0.0);
}

TEST_F(EightBandAudio, ASlopeChangeFadesFromTheOldDesignOverOneBlock) {
  constexpr int n = 256;
  auto make = [&](TestHost& h, int slope) {
    h.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(h.Create(&Entry));
    h.Dispatch(effSetBlockSize, 0, n);
    SetBand(h, 1, 0, 400, slope, 0);
  };
  TestHost changed, oldOnly, newOnly;
  make(changed, 0);
  make(oldOnly, 0);
  make(newOnly, 3);
  Settle(newOnly, n);
  const std::vector<float> first = Sine(n, 150, 44100, 0.5), second = Sine(n, 90, 44100, 0.5);
  auto run = [](TestHost& h, const std::vector<float>& s) {
    std::vector<float> l = s, r = s;
    h.Process(l, r);
    return l;
  };
  run(changed, first);
  run(oldOnly, first);
  run(newOnly, first);  // the new design starts from the state this input gives it
  changed.SetParameter(25, 1.0f);  // 24 dB per octave
  const std::vector<float> faded = run(changed, second), before = run(oldOnly, second), after = run(newOnly, second);
  for (int i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / n;
    ASSERT_NEAR(faded[size_t(i)], before[size_t(i)] * (1 - w) + after[size_t(i)] * w, 1e-6) << i;
  }
  const std::vector<float> next = run(changed, first), nextNew = run(newOnly, first);
  for (int i = 0; i < n; ++i) ASSERT_NEAR(next[size_t(i)], nextNew[size_t(i)], 1e-6) << i;
}

TEST_F(EightBandAudio, WhatIsNotANumberDoesNotStickInTheFilters) {
  Start(QA_EIGHT_BAND_MODULE, 44100.0f, 64);
  SetBand(host, 1, 0, 80, 1, 0);
  SetBand(host, 4, 1, 1000, 6, 1);
  SetBand(host, 8, 0, 10000, 3, 0);
  std::vector<float> l(64, std::nanf("")), r(64, std::numeric_limits<float>::infinity());
  host.Process(l, r);
  for (int k = 0; k < 4; ++k) {
    l = Sine(64, 500, 44100, 0.5);
    r = l;
    host.Process(l, r);
  }
  for (size_t i = 0; i < l.size(); ++i) {
    ASSERT_TRUE(std::isfinite(l[i])) << i;
    ASSERT_TRUE(std::isfinite(r[i])) << i;
  }
}

TEST_F(EightBandAudio, OddHighPassOrdersInvertTheirPassband) {
  for (int order = 1; order <= 4; ++order) {
    TestHost h;
    ASSERT_TRUE(h.Create(&Entry));
    h.Dispatch(effSetBlockSize, 0, 16);
    SetBand(h, 1, 0, 20, order - 1, 0);
    Settle(h, 16);
    std::vector<float> l(16, 0.0f), r(16, 0.0f);
    l[0] = r[0] = 1.0f;
    h.Process(l, r);
    EXPECT_EQ(l[0] < 0.0f, order % 2 == 1) << order;
    EXPECT_NEAR(std::fabs(l[0]), 1.0, 0.01) << order;
  }
}

TEST_F(EightBandAudio, CutOffsAboveTheDesignRangeAreKeptBelowHalfTheRate) {
  Start(QA_EIGHT_BAND_MODULE, 32000.0f);
  SetBand(host, 8, 0, 20000, 1, 0);
  EXPECT_NEAR(MeasureDb(host, 32000, 1000), 0.0, 0.05);
  SetBand(host, 1, 0, 20000, 1, 0);
  const double db = MeasureDb(host, 32000, 1000);
  EXPECT_TRUE(std::isfinite(db));
  EXPECT_LT(db, -40.0);
}

TEST_F(EightBandAudio, TheAnalyserShowsAToneAtItsFrequencyAndLevel) {
  for (float fs : {44100.0f, 48000.0f, 96000.0f}) {
    TestHost h;
    ASSERT_TRUE(h.Create(&Entry));
    auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(h.effect()->object));
    h.Dispatch(effSetSampleRate, 0, 0, nullptr, fs);
    h.Dispatch(effSetBlockSize, 0, 512);
    const int n = fx->FftSize();
    EXPECT_EQ(n, fs > 96000 ? 8192 : fs > 44100 ? 4096 : 2048);
    float binWidth = 0, halfRate = 0;
    fx->GetSpectrumScale(&binWidth, &halfRate);
    EXPECT_FLOAT_EQ(halfRate, fs / 2);
    const int bin = 93;
    const double f = bin * static_cast<double>(fs) / n, amplitude = 0.25;
    const uint16_t before = fx->SpectrumCount();
    const std::vector<float> tone = Sine(static_cast<int>(fs), f, fs, amplitude);
    InBlocks(h, tone, {512});
    EXPECT_NE(fx->SpectrumCount(), before);
    std::vector<double> spectrum(static_cast<size_t>(n), -1.0);
    ASSERT_EQ(fx->CopySpectrum(spectrum.data(), n), n);
    size_t peak = 0;
    for (size_t k = 0; k <= static_cast<size_t>(n / 2); ++k)
      if (spectrum[k] > spectrum[peak]) peak = k;
    EXPECT_EQ(peak, static_cast<size_t>(bin)) << fs;
    // A periodic Hann window keeps half the amplitude; a bin holds half of that times N.
    EXPECT_NEAR(20 * std::log10(spectrum[peak] * 4 / n), 20 * std::log10(amplitude), 0.1) << fs;
    EXPECT_EQ(spectrum[static_cast<size_t>(n / 2 + 1)], 0.0);
  }
}

TEST_F(EightBandAudio, DisplayReadersAnswerZeroOutsideTheirTables) {
  ASSERT_TRUE(host.Create(&Entry));
  auto* fx = static_cast<AEightVivaDA*>(static_cast<AudioEffect*>(host.effect()->object));
  SetBand(host, 3, 1, 500, 9, 1);
  for (int i : {-1, 1024, 2047, 5000}) EXPECT_EQ(fx->GetBandResponse(1, i), 0.0) << i;
  EXPECT_EQ(fx->GetBandResponse(6, 10), 0.0);
  EXPECT_NEAR(fx->GetBandResponse(1, 46), 9.0, 0.05);  // index 46 lies at 1000 Hz, the table's centre
  for (int i : {-1, 2048}) {
    EXPECT_EQ(fx->GetHighPassResponse(i), 0.0);
    EXPECT_EQ(fx->GetLowPassResponse(i), 0.0);
  }
  for (int j = 1; j < 1024; j += 97) EXPECT_NEAR(fx->GetLowPassResponse(j), fx->GetLowPassResponse(2048 - j), 1e-6);
  EXPECT_NEAR(fx->GetLowPassResponse(46), std::sqrt(0.5), 0.02);  // 46/2048 of 44100 Hz is about 990 Hz
}

// The peak of the output over seconds of a 1 kHz tone through h, from
// sample *at on; the effect keeps its state from call to call.
double TonePeak(TestHost& h, double seconds, int64_t* at) {
  double peak = 0.0;
  std::vector<float> l(512), r(512);
  for (int b = 0; b < static_cast<int>(seconds * 44100.0 / 512); ++b) {
    for (size_t i = 0; i < l.size(); ++i, ++*at) {
      l[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(*at) / 44100.0));
      r[i] = -l[i];
    }
    h.Process(l, r);
    for (size_t i = 0; i < l.size(); ++i) peak = std::max(peak, static_cast<double>(std::max(std::fabs(l[i]), std::fabs(r[i]))));
  }
  return peak;
}

// Every parameter moved at once between two blocks while a tone plays: the
// output stays within what the new settings give the tone in a fresh
// instance (6 dB allowed for the fade between the settings). Shelves of
// +30 dB at the top of the range lift any ringing of a change by far more.
TEST_F(EightBandAudio, MovingEveryParameterAtOnceKeepsTheOutputInTheNewSettingsRange) {
  auto start = [&](TestHost& h) {
    h.SetDirectory(pluginDir() + "/");
    ASSERT_TRUE(h.Load(QA_EIGHT_BAND_MODULE));
    h.Dispatch(effOpen);
    h.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    h.Dispatch(effSetBlockSize, 0, 512);
    h.Resume();
  };
  for (auto [from, to] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}, std::pair{-1.0f, 1.0f}}) {
    TestHost fresh;
    start(fresh);
    ASSERT_NE(fresh.effect(), nullptr);
    for (int32_t i = 0; i < fresh.effect()->numParams; ++i) fresh.SetParameter(i, to);
    int64_t at = 0;
    TonePeak(fresh, 0.5, &at);
    const double settled = TonePeak(fresh, 1.0, &at);
    fresh.Unload();

    TestHost h;
    start(h);
    ASSERT_NE(h.effect(), nullptr);
    if (from >= 0.0f)
      for (int32_t i = 0; i < h.effect()->numParams; ++i) h.SetParameter(i, from);
    at = 0;
    const double before = TonePeak(h, 0.5, &at);
    for (int32_t i = 0; i < h.effect()->numParams; ++i) h.SetParameter(i, to);
    const double moved = TonePeak(h, 1.5, &at);
    EXPECT_LE(moved, 2.0 * std::max(settled, before)) << "from " << from << " to " << to << ": settled " << settled;
    h.Unload();
  }
}

}  // namespace
