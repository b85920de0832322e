// The figure-eight reverb core: its line lengths and pre-delay, refused
// settings, the dry/wet laws, the switch-off emptying, and the decay time
// of its impulse response against the room-size and reverb-time law, and
// the damping that shortens only its treble.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecayTime.h"
#include "reverb/ReverbCore.h"

namespace {

using reverb::CReverbCore;

WAVEFORMATEX Format(uint32_t rate, uint16_t tag = 3, uint16_t bits = 32) {
  WAVEFORMATEX f{};
  f.wFormatTag = tag;
  f.nChannels = 2;
  f.nSamplesPerSec = rate;
  f.nAvgBytesPerSec = rate * 8;
  f.nBlockAlign = 8;
  f.wBitsPerSample = bits;
  return f;
}

int32_t Fx(double v) { return static_cast<int32_t>(v * 65536.0); }

void RunCore(CReverbCore& core, std::vector<float>& l, std::vector<float>& r) {
  float* io[2] = {l.data(), r.data()};
  int32_t processed = -1;
  ASSERT_EQ(core.Process(io, static_cast<int32_t>(l.size()), io, &processed), 1);
  ASSERT_EQ(processed, static_cast<int32_t>(l.size()));
}

TEST(ReverbCore, LineLengthsAndPreDelayFollowRoomAndRate) {
  CReverbCore core;
  const WAVEFORMATEX f = Format(44100);
  ASSERT_EQ(core.SetFormat(&f), 1);
  const int32_t expected[] = {693, 814,  882,  624,  1418, 3233, 4938, 1951, 417,  1199, 2425,
                              3034, 801, 459, 2021, 4445, 5857, 2932, 1665, 1212, 2218, 2890};
  for (int32_t i = 0; i < CReverbCore::kFactorCount; ++i) EXPECT_EQ(core.Length(i), expected[i]) << i;
  EXPECT_EQ(core.PreDelayLength(), 3529);
  const WAVEFORMATEX fast = Format(192000);
  ASSERT_EQ(core.SetFormat(&fast), 1);
  ASSERT_EQ(core.SetRoomSize(Fx(50)), 1);
  ASSERT_EQ(core.SetPreDelay(Fx(500)), 1);
  EXPECT_EQ(core.Length(6), 35838);  // ends 2 samples before the next line's base
  EXPECT_EQ(core.PreDelayLength(), 96001);
}

TEST(ReverbCore, RefusesFormatsAndSettingsOutsideTheirRanges) {
  CReverbCore core;
  const WAVEFORMATEX pcm = Format(44100, 1, 16), tooFast = Format(192001), ok = Format(48000);
  EXPECT_EQ(core.SetFormat(&pcm), 0);
  EXPECT_EQ(core.SetFormat(&tooFast), 0);
  std::vector<float> l(4, 0.5f), r(4, 0.5f);
  float* io[2] = {l.data(), r.data()};
  int32_t processed = -1;
  EXPECT_EQ(core.Process(io, 4, io, &processed), 0);  // no format yet: outputs untouched
  EXPECT_EQ(processed, 0);
  ASSERT_EQ(core.SetFormat(&ok), 1);
  struct Case {
    int32_t (CReverbCore::*set)(int32_t);
    double refused, accepted;
  };
  const Case cases[] = {{&CReverbCore::SetInputLevel, 0.01, -100.0},  {&CReverbCore::SetOutputLevel, 6.01, 6.0},
                        {&CReverbCore::SetRoomSize, 4.99, 5.0},       {&CReverbCore::SetRoomSize, 50.01, 50.0},
                        {&CReverbCore::SetReverbTime, 3275.0 / 65536, 3276.0 / 65536},
                        {&CReverbCore::SetPreDelay, -0.01, 0.0},      {&CReverbCore::SetDensity, 100.01, 100.0},
                        {&CReverbCore::SetHFDump, 99.9, 100.0},       {&CReverbCore::SetBalance, 100.01, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ((core.*c.set)(static_cast<int32_t>(std::floor(c.refused * 65536.0 + 0.5))), 0) << c.refused;
    EXPECT_EQ((core.*c.set)(static_cast<int32_t>(std::floor(c.accepted * 65536.0 + 0.5))), 1) << c.accepted;
  }
}

TEST(ReverbCore, DryAndWetLaws) {
  CReverbCore core;
  const WAVEFORMATEX f = Format(44100);
  ASSERT_EQ(core.SetFormat(&f), 1);
  ASSERT_EQ(core.SetBalance(0), 1);
  ASSERT_EQ(core.SetInputLevel(Fx(-6)), 1);
  ASSERT_EQ(core.SetOutputLevel(Fx(3)), 1);
  std::vector<float> l(5000), r(5000);
  for (size_t i = 0; i < l.size(); ++i) {
    l[i] = static_cast<float>(std::sin(i * 0.01));
    r[i] = static_cast<float>(std::cos(i * 0.013));
  }
  const std::vector<float> inL = l, inR = r;
  RunCore(core, l, r);
  const double g = std::pow(10.0, -6 * 0.05) * std::pow(10.0, 3 * 0.05);
  for (size_t i = 0; i < l.size(); ++i) {
    ASSERT_NEAR(l[i], inL[i] * g, 1e-6);
    ASSERT_NEAR(r[i], inR[i] * g, 1e-6);
  }
  // fully wet: nothing before the pre-delay (80 ms plus the one extra sample) has passed
  CReverbCore wet;
  ASSERT_EQ(wet.SetFormat(&f), 1);
  ASSERT_EQ(wet.SetBalance(Fx(100)), 1);
  std::vector<float> il(8000, 0.0f), ir(8000, 0.0f);
  il[0] = 1.0f;
  RunCore(wet, il, ir);
  for (int32_t i = 0; i < wet.PreDelayLength(); ++i) ASSERT_EQ(il[static_cast<size_t>(i)], 0.0f) << i;
  // the quartered input through the diffuser (D 0.5 at density 50) and its tap, 0.75 x 1.25
  EXPECT_NEAR(il[static_cast<size_t>(wet.PreDelayLength())], 0.25 * 0.5 * 0.75 * 1.25, 1e-6);
}

TEST(ReverbCore, PreDelayZeroStillDelaysOneSample) {
  CReverbCore core;
  const WAVEFORMATEX f = Format(48000);
  ASSERT_EQ(core.SetFormat(&f), 1);
  ASSERT_EQ(core.SetBalance(Fx(100)), 1);
  ASSERT_EQ(core.SetPreDelay(0), 1);
  std::vector<float> l(16, 0.0f), r(16, 0.0f);
  l[0] = 1.0f;
  RunCore(core, l, r);
  EXPECT_EQ(l[0], 0.0f);
  EXPECT_NE(l[1], 0.0f);
}

TEST(ReverbCore, SwitchedOffPassesTheInputAndEmptiesTheLines) {
  CReverbCore core;
  const WAVEFORMATEX f = Format(44100);
  ASSERT_EQ(core.SetFormat(&f), 1);
  std::vector<float> l(20000, 0.3f), r(20000, -0.3f);
  RunCore(core, l, r);
  core.SetActive(0);
  std::vector<float> dl(12000, 0.1f), dr(12000, 0.2f);
  RunCore(core, dl, dr);
  for (size_t i = 0; i < dl.size(); ++i) ASSERT_TRUE(dl[i] == 0.1f && dr[i] == 0.2f) << i;
  core.SetActive(1);
  ASSERT_EQ(core.SetBalance(Fx(100)), 1);
  std::vector<float> zl(20000, 0.0f), zr(20000, 0.0f);
  RunCore(core, zl, zr);
  for (size_t i = 0; i < zl.size(); ++i) ASSERT_TRUE(zl[i] == 0.0f && zr[i] == 0.0f) << i;
}

// The wet impulse response, without pre-delay, of a core at room, seconds,
// rate and damping.
void ImpulseResponse(double room, double seconds, uint32_t rate, double hfDump, std::vector<float>& l,
                     std::vector<float>& r) {
  CReverbCore core;
  const WAVEFORMATEX f = Format(rate);
  core.SetFormat(&f);
  core.SetBalance(Fx(100));
  core.SetPreDelay(0);
  core.SetHFDump(Fx(hfDump));
  core.SetRoomSize(Fx(room));
  core.SetReverbTime(Fx(seconds));
  const auto n = static_cast<size_t>(rate * seconds * 1.6);
  l.assign(n, 0.0f);
  r.assign(n, 0.0f);
  l[0] = r[0] = 1.0f;
  RunCore(core, l, r);
}

// T30: the energy decay fitted between -5 and -35 dB, extended to 60 dB.
double T30(const std::vector<float>& l, const std::vector<float>& r, uint32_t rate) { return Rt60(l, r, rate, -35.0); }

// Two second-order sections (Butterworth each) at hz, run over both channels.
void Band(std::vector<float>& l, std::vector<float>& r, uint32_t rate, double hz, bool high) {
  const double w = 2.0 * 3.141592653589793 * hz / rate, alpha = std::sin(w) / std::sqrt(2.0), cw = std::cos(w);
  const double b1 = high ? -(1.0 + cw) : 1.0 - cw, b0 = std::fabs(b1) / 2.0;
  const double a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
  for (std::vector<float>* x : {&l, &r})
    for (int pass = 0; pass < 2; ++pass) {
      double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (float& v : *x) {
        const double y = (b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = static_cast<float>(y);
      }
    }
}

TEST(ReverbCore, DecayTimeFollowsTheReverbTimeAtAnyRoomSize) {
  // a applies four times per loop of c x 598.53 samples of delay: 40 dB per
  // reverb time whatever the room, so 60 dB would take 1.5 times the setting;
  // the loop's allpasses hold energy a little longer, about 1.7 times
  struct Case {
    double room, seconds;
    uint32_t rate;
  };
  for (const Case& c : {Case{30, 1.0, 44100}, Case{10, 1.0, 44100}, Case{50, 2.0, 48000}, Case{20, 0.5, 96000},
                        Case{30, 3.0, 44100}, Case{5, 0.3, 44100}, Case{50, 1.0, 44100}}) {
    std::vector<float> l, r;
    ImpulseResponse(c.room, c.seconds, c.rate, 20000, l, r);
    EXPECT_NEAR(T30(l, r, c.rate) / c.seconds, 1.7, 0.15) << c.room << " m " << c.seconds << " s";
  }
}

TEST(ReverbCore, DampingShortensTheTrebleOfTheTailOnly) {
  // Decay per reverb time from the loop's transfer function (allpasses, decay
  // stages and low-pass at 5 kHz, 30 m), averaged over a band: below 1 kHz
  // 1.765 (at 1 s) and 1.715 (at 3 s) whatever the rate; 8 to 20 kHz 1.00 and
  // 0.53, 8 to 12 kHz 1.22 and 0.75, so the treble band lies between these.
  struct Case {
    double seconds, low, trebleMin, trebleMax;
  };
  for (uint32_t rate : {44100u, 48000u})
    for (const Case& c : {Case{1.0, 1.765, 1.00, 1.22}, Case{3.0, 1.715, 0.53, 0.75}}) {
      std::vector<float> l, r;
      ImpulseResponse(30, c.seconds, rate, 5000, l, r);
      std::vector<float> lowL = l, lowR = r;
      Band(lowL, lowR, rate, 1000, false);
      Band(l, r, rate, 8000, true);
      EXPECT_NEAR(T30(lowL, lowR, rate) / c.seconds, c.low, 0.04 * c.low) << rate << " Hz " << c.seconds << " s";
      const double treble = T30(l, r, rate) / c.seconds;
      EXPECT_GT(treble, c.trebleMin) << rate << " Hz " << c.seconds << " s";
      EXPECT_LT(treble, c.trebleMax) << rate << " Hz " << c.seconds << " s";
    }
}

}  // namespace
