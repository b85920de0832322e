// The engines' fast forms against their one-frame steps: the same input
// through both, output within rounding of the steps'; where values are not
// finite or could overflow, the fast forms step aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/dsp/SamplingRateConverter.h"
#include "reverbb/FastStages.h"
#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"
#include "XorshiftNoise.h"

namespace {

using namespace reverbb;

using Noise = reverbb_test::XorshiftNoise;

// Sets the forms for a scope and puts the defaults back after it.
struct Forms {
  Forms(bool fast, bool wide) {
    UseFastForms(fast);
    UseWideKernels(wide);
  }
  ~Forms() {
    UseFastForms(true);
    UseWideKernels(true);
  }
};

std::vector<bool> WidthsHere() {
  std::vector<bool> widths = {false};
  if (WideKernelsAvailable()) widths.push_back(true);
  return widths;
}

struct Script {
  const char* name;
  int engine;  // 0 CReverb, 1 CReverbB on one thread, 2 CReverbB with its worker
  double rate;
  std::vector<int32_t> blocks;
  double size, decay, damping, preDelayMs;
  double scale;     // of the input
  int nonFiniteAt;  // a NaN, then an infinity three frames on; -1 for none
  double burst = 1.0 / 3.0;  // the share of the run with input
  double wet = 1.0;
};

std::unique_ptr<CReverb> MakeEngine(int kind) {
  if (kind == 0) return std::make_unique<CReverb>();
  return std::make_unique<CReverbB>(kind == 2);
}

// Both channels of the engine's output for the script: a noise burst, then
// its tail, with the pre-delay gliding and the size and decay changing on the
// way.
std::vector<double> RunScript(const Script& s) {
  std::unique_ptr<CReverb> engine = MakeEngine(s.engine);
  engine->SetSampleRate(s.rate);
  engine->SetSize(s.size);
  engine->SetDecayTime(s.decay);
  engine->SetDamping(s.damping);
  engine->SetPreDelay(s.preDelayMs);
  engine->SetWetLevel(s.wet);
  const auto total = static_cast<int32_t>(s.rate * 0.5);
  Noise noise{0x9e3779b97f4a7c15ull};
  std::vector<double> all, inL, inR, outL, outR;
  size_t turn = 0;
  for (int32_t at = 0; at < total;) {
    const int32_t n = std::min(s.blocks[turn++ % s.blocks.size()], total - at);
    inL.resize(static_cast<size_t>(n));
    inR.resize(static_cast<size_t>(n));
    outL.assign(static_cast<size_t>(n), 0.0);
    outR.assign(static_cast<size_t>(n), 0.0);
    for (int32_t i = 0; i < n; ++i) {
      const bool burst = at + i < static_cast<int32_t>(total * s.burst);
      inL[static_cast<size_t>(i)] = burst ? s.scale * noise.Next() : 0.0;
      inR[static_cast<size_t>(i)] = burst ? s.scale * noise.Next() : 0.0;
      if (at + i == s.nonFiniteAt) inL[static_cast<size_t>(i)] = std::nan("");
      if (at + i == s.nonFiniteAt + 3) inR[static_cast<size_t>(i)] = -INFINITY;
    }
    engine->ProcessBlock(inL.data(), inR.data(), outL.data(), outR.data(), n);
    all.insert(all.end(), outL.begin(), outL.end());
    all.insert(all.end(), outR.begin(), outR.end());
    at += n;
    if (at >= total / 6 && at - n < total / 6) {
      engine->SetPreDelay(s.preDelayMs + 40.0);
      engine->SetDecayTime(s.decay * 0.6);
    }
    if (at >= total / 2 && at - n < total / 2) engine->SetSize(s.size * 1.25);
  }
  return all;
}

double Peak(const std::vector<double>& x) {
  double peak = 0.0;
  for (double v : x) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The largest difference, NaN counting as infinite.
double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double most = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double d = std::fabs(a[i] - b[i]);
    most = std::isnan(d) ? INFINITY : std::max(most, d);
  }
  return most;
}

const std::vector<Script>& OrdinaryScripts() {
  static const std::vector<Script> scripts = {
      {"reverb_48k_512", 0, 48000.0, {512}, 0.294, 2.0, 0.5, 0.0, 1.0, -1},
      {"reverb_44k_odd", 0, 44100.0, {1, 37, 300, 2, 555}, 0.6, 1.2, 0.3, 20.0, 1.0, -1},
      {"reverb_96k_small", 0, 96000.0, {64, 7}, 0.02, 4.0, 0.8, 100.0, 0.5, -1},
      {"reverb_48k_mixed", 0, 48000.0, {256, 100}, 0.4, 1.5, 0.5, 30.0, 1.0, -1, 1.0 / 3.0, 0.6},
      {"reverbB_48k_512", 1, 48000.0, {512}, 0.294, 2.0, 0.1, 0.0, 1.0, -1},
      {"reverbB_44k_odd", 1, 44100.0, {1, 37, 300, 2, 555}, 0.6, 1.2, 0.3, 20.0, 1.0, -1},
      {"reverbB_workers_96k", 2, 96000.0, {64, 333}, 1.5, 4.0, 0.8, 100.0, 1.0, -1},
      {"reverbB_48k_mixed", 1, 48000.0, {256, 100}, 0.4, 1.5, 0.5, 30.0, 1.0, -1, 1.0 / 3.0, 0.6},
  };
  return scripts;
}

TEST(ReverbBFastStages, FastFormsStayWithinRoundingOfTheOneFrameSteps) {
  for (const bool wide : WidthsHere()) {
    for (const Script& s : OrdinaryScripts()) {
      std::vector<double> steps, fast;
      {
        Forms forms(false, wide);
        steps = RunScript(s);
      }
      {
        Forms forms(true, wide);
        fast = RunScript(s);
      }
      const double peak = Peak(steps);
      ASSERT_GT(peak, 1e-3) << s.name;
      EXPECT_LE(LargestDifference(fast, steps), 1e-9 * peak) << s.name << (wide ? " (AVX2)" : " (SSE2)");
      // not the same bits: the fast forms did run
      EXPECT_NE(std::memcmp(fast.data(), steps.data(), fast.size() * sizeof(double)), 0) << s.name;
    }
  }
}

// Where values are so large that a loop may overflow, the fast forms step
// aside: with such input throughout, the output is the one-frame steps' to
// the bit.
TEST(ReverbBFastStages, ValuesThatMayOverflowRunTheOneFrameSteps) {
  const std::vector<Script> scripts = {
      {"reverb_huge", 0, 48000.0, {300}, 0.6, 8.0, 0.5, 5.0, 1e200, -1, 1.0},
      {"reverb_huge_growing", 0, 48000.0, {300}, 0.6, 8.0, 1.6, 5.0, 1e300, -1, 1.0},
      {"reverbB_huge", 1, 48000.0, {300}, 0.6, 8.0, 0.5, 5.0, 1e200, -1, 1.0},
  };
  for (const bool wide : WidthsHere()) {
    for (const Script& s : scripts) {
      std::vector<double> steps, fast;
      {
        Forms forms(false, wide);
        steps = RunScript(s);
      }
      {
        Forms forms(true, wide);
        fast = RunScript(s);
      }
      EXPECT_EQ(std::memcmp(fast.data(), steps.data(), fast.size() * sizeof(double)), 0)
          << s.name << (wide ? " (AVX2)" : " (SSE2)");
    }
  }
}

// A NaN and an infinity mid-block, and loops that grow until they overflow:
// the output stays finite, and after the bad frames the ordinary input
// sounds again.
TEST(ReverbBFastStages, NonFiniteValuesLeaveTheOutputFiniteAndItRecovers) {
  const std::vector<Script> scripts = {
      {"reverb_nan", 0, 48000.0, {512}, 0.294, 2.0, 0.5, 0.0, 1.0, 1000},
      {"reverb_nan_odd", 0, 44100.0, {37, 300}, 0.6, 1.2, 0.3, 20.0, 1.0, 333},
      {"reverb_growing", 0, 48000.0, {300}, 0.6, 8.0, 1.6, 5.0, 1.0, -1},
      {"reverbB_nan", 1, 48000.0, {512}, 0.294, 2.0, 0.1, 0.0, 1.0, 1000},
      {"reverbB_workers_nan", 2, 44100.0, {37, 300}, 0.6, 1.2, 0.3, 20.0, 1.0, 333},
  };
  for (const bool wide : WidthsHere()) {
    Forms forms(true, wide);
    for (const Script& s : scripts) {
      const std::vector<double> out = RunScript(s);
      size_t finite = 0, late = 0;
      for (size_t i = 0; i < out.size(); ++i) {
        finite += std::isfinite(out[i]) ? 1u : 0u;
        late += i > out.size() / 2 && out[i] != 0.0 ? 1u : 0u;
      }
      EXPECT_EQ(finite, out.size()) << s.name;
      EXPECT_GT(late, out.size() / 8) << s.name;
    }
  }
}

// The up and down stages alone against the converter's block calls, the
// down stage cut into pieces at every offset of its groups of four.
TEST(ReverbBFastStages, ConverterFormsFollowTheConverterWhateverTheCuts) {
  constexpr int32_t kFrames = 501;
  Noise noise{0x2545f4914f6cdd1dull};
  std::vector<double> inL(kFrames), inR(kFrames);
  for (int32_t i = 0; i < kFrames; ++i) inL[static_cast<size_t>(i)] = noise.Next(), inR[static_cast<size_t>(i)] = noise.Next();
  for (const bool wide : WidthsHere()) {
    Forms forms(true, wide);
    for (const std::vector<int32_t>& cuts : std::vector<std::vector<int32_t>>{{2004}, {1, 2, 3, 5, 700}, {7, 9, 11, 13}}) {
      framework::SamplingRateConverter reference, fast;
      reference.SetFactor(4);
      fast.SetFactor(4);
      std::vector<double> upL(4 * kFrames), upR(4 * kFrames), outL(kFrames), outR(kFrames);
      std::vector<double> fastL(4 * kFrames), fastR(4 * kFrames);
      // twice, so that the second round starts from a running state
      for (int round = 0; round < 2; ++round) {
        reference.Upsample(inL.data(), inR.data(), upL.data(), upR.data(), kFrames);
        ASSERT_TRUE(fast::UpsampleFour(fast.Up(0), fast.Up(1), inL.data(), inR.data(), kFrames, fastL.data(),
                                       fastR.data()));
        const double peak = fast::MaxAbs(upL.data(), 4 * kFrames);
        EXPECT_LE(LargestDifference(fastL, upL), 1e-12 * peak);
        EXPECT_LE(LargestDifference(fastR, upR), 1e-12 * peak);
        fastL = upL, fastR = upR;
        reference.Downsample(upL.data(), upR.data(), outL.data(), outR.data(), kFrames);
        for (int32_t at = 0, turn = 0; at < 4 * kFrames; ++turn) {
          const int32_t k = std::min(cuts[static_cast<size_t>(turn) % cuts.size()], 4 * kFrames - at);
          ASSERT_TRUE(fast::FilterDownFour(fast.Down(0), fast.Down(1), fastL.data(), fastR.data(), at, k));
          at += k;
        }
        for (int32_t i = 0; i < kFrames; ++i) {
          const auto f = static_cast<size_t>(4 * i);
          ASSERT_NEAR(fastL[f], outL[static_cast<size_t>(i)], 1e-12 * peak) << "frame " << i;
          ASSERT_NEAR(fastR[f], outR[static_cast<size_t>(i)], 1e-12 * peak) << "frame " << i;
        }
      }
    }
  }
}

// A stage handed a value it cannot take refuses the piece and leaves its
// state as it was.
TEST(ReverbBFastStages, StagesRefuseValuesTheyCannotTakeAndChangeNothing) {
  const double values[] = {std::nan(""), INFINITY, 1e200};
  for (const double bad : values) {
    framework::SamplingRateConverter c;
    c.SetFactor(4);
    std::vector<double> in(8, 0.25), out(32, 0.0);
    in[5] = bad;
    const framework::ConverterBiquad before = c.Up(0);
    EXPECT_FALSE(fast::UpsampleFour(c.Up(0), c.Up(1), in.data(), in.data(), 8, out.data(), out.data()));
    EXPECT_EQ(std::memcmp(&before, &c.Up(0), sizeof before), 0);
    EXPECT_FALSE(fast::FilterDownFour(c.Down(0), c.Down(1), out.data(), in.data(), 0, 8));
    double state[2] = {0.5, -0.5};
    std::vector<double> copy = in;
    EXPECT_FALSE(fast::LowpassPair(state, 0.5, copy.data(), out.data(), 8, false));
    EXPECT_EQ(state[0], 0.5);
    EXPECT_EQ(std::memcmp(copy.data(), in.data(), in.size() * sizeof(double)), 0);
    double previousIn[2] = {0, 0}, previousOut[2] = {bad, 0};
    std::vector<double> ok(8, 0.1);
    EXPECT_FALSE(fast::DcBlockPair(0.99, previousIn, previousOut, ok.data(), ok.data(), ok.data(), ok.data(), 8, false));
  }
}

// The effect's block loops give each frame the value of its one-frame form,
// on both builds, for floats and doubles, at every length around the
// vectors' widths; the peaks pass over a NaN.
template <class T>
void CheckEffectLoops(bool wide) {
  Forms forms(true, wide);
  Noise noise{0x853c49e6748fea9bull};
  for (int32_t n = 0; n <= 11; ++n) {
    std::vector<T> x(static_cast<size_t>(n)), o(static_cast<size_t>(n));
    std::vector<double> y(static_cast<size_t>(n)), w(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      x[static_cast<size_t>(i)] = static_cast<T>(noise.Next());
      y[static_cast<size_t>(i)] = noise.Next();
    }
    if (n > 5) x[5] = static_cast<T>(std::nan(""));
    const std::vector<T> before = x;
    const double g = 0.70795, wet = 0.1, dry = 0.9, gOut = 1.2589;
    const float inPeak = fast::GainInput(x.data(), w.data(), g, n);
    const float outPeak = fast::MixOutput(y.data(), x.data(), o.data(), wet, dry, gOut, n);
    float wantIn = 0.0f, wantOut = 0.0f;
    for (size_t i = 0; i < before.size(); ++i) {
      const T in = static_cast<T>(before[i] * g);
      const T out = static_cast<T>((wet * y[i] + dry * static_cast<double>(in)) * gOut);
      EXPECT_EQ(std::memcmp(&x[i], &in, sizeof in), 0) << n << " at " << i;
      EXPECT_EQ(std::memcmp(&o[i], &out, sizeof out), 0) << n << " at " << i;
      const double engineIn = in;
      EXPECT_EQ(std::memcmp(&w[i], &engineIn, sizeof engineIn), 0) << n << " at " << i;
      wantIn = std::max(wantIn, static_cast<float>(std::fabs(in)));
      wantOut = std::max(wantOut, static_cast<float>(std::fabs(out)));
    }
    EXPECT_EQ(inPeak, wantIn) << n;
    EXPECT_EQ(outPeak, wantOut) << n;
  }
}

TEST(ReverbBFastStages, TheEffectsLoopsKeepTheOneFrameValues) {
  for (const bool wide : WidthsHere()) {
    CheckEffectLoops<float>(wide);
    CheckEffectLoops<double>(wide);
  }
}

}  // namespace
