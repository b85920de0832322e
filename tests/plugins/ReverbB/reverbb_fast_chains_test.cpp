// The second engine's fast chain form against its one-frame steps: the same
// output within rounding through glides, size and decay changes, odd
// blocks, rates, threads, and input that is not finite or near the top of
// the double range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "reverbb/FastChains.h"
#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"
#include "XorshiftNoise.h"

namespace {

using namespace reverbb;

enum class Input { kNoise, kNonFinite, kHuge };

struct Case {
  const char* name;
  double rate;
  std::vector<int32_t> blocks;  // sizes taken in turn
  bool threaded;
  Input input;
  double size = 0.35;  // 0.1: allpass lines shorter than a fast run
};

using Noise = reverbb_test::XorshiftNoise;

// Both channels' output, interleaved, of a script of blocks with changes
// of pre-delay, size and decay while the engine runs.
std::vector<double> Output(const Case& c, bool fast, bool wide) {
  UseFastForms(fast);
  UseWideKernels(wide);
  CReverbB engine(c.threaded);
  engine.SetSampleRate(c.rate);
  engine.SetSize(c.size);
  engine.SetDecayTime(1.5);
  engine.SetDamping(0.3);
  engine.SetPreDelay(12.0);
  Noise noise{0x9e3779b97f4a7c15ull};
  std::vector<double> all;
  size_t frame = 0;
  for (int32_t block = 0; block < 40; ++block) {
    if (block == 8) engine.SetPreDelay(70.0);  // glides through the next blocks
    if (block == 16) engine.SetSize(c.size * 1.4);
    if (block == 20) engine.SetDecayTime(0.4);
    if (block == 26) engine.SetPreDelay(3.0);
    const int32_t n = c.blocks[static_cast<size_t>(block) % c.blocks.size()];
    std::vector<double> inL(static_cast<size_t>(n)), inR(inL.size()), outL(inL.size()), outR(inL.size());
    for (size_t i = 0; i < inL.size(); ++i, ++frame) {
      inL[i] = noise.Next();
      inR[i] = noise.Next();
      if (c.input == Input::kNonFinite && (frame == 3001 || frame == 7777)) inL[i] = std::nan("");
      if (c.input == Input::kNonFinite && frame == 5003) inR[i] = -std::numeric_limits<double>::infinity();
      if (c.input == Input::kHuge && frame >= 4000 && frame < 4100) inL[i] *= 4e307;
    }
    engine.ProcessBlock(inL.data(), inR.data(), outL.data(), outR.data(), n);
    for (size_t i = 0; i < outL.size(); ++i) {
      all.push_back(outL[i]);
      all.push_back(outR[i]);
    }
  }
  UseFastForms(true);
  UseWideKernels(true);
  return all;
}

std::vector<Case> Cases() {
  return {
      {"48k_512", 48000.0, {512}, false, Input::kNoise},
      {"44k_odd", 44100.0, {1, 37, 300, 2, 129, 7}, false, Input::kNoise},
      {"96k_odd_threaded", 96000.0, {333, 5, 4096, 64}, true, Input::kNoise},
      {"48k_odd_threaded", 48000.0, {1, 37, 300, 2, 129, 7}, true, Input::kNoise},
      {"44k_nonfinite", 44100.0, {256, 99, 513}, false, Input::kNonFinite},
      {"48k_nonfinite_threaded", 48000.0, {256, 99, 513}, true, Input::kNonFinite},
      {"48k_huge", 48000.0, {300, 17}, false, Input::kHuge},
      {"44k_small_room", 44100.0, {1, 37, 300, 2, 129, 7}, true, Input::kNoise, 0.1},
  };
}

TEST(ReverbBFastChains, TheFastFormGivesTheOneFrameStepsOutputWithinRounding) {
  for (const bool wide : {false, true}) {
    if (wide && !WideKernelsAvailable()) continue;
    for (const Case& c : Cases()) {
      const std::vector<double> step = Output(c, false, wide);
      const std::vector<double> fast = Output(c, true, wide);
      ASSERT_EQ(step.size(), fast.size());
      double peak = 0.0, worst = 0.0;
      bool finite = true;
      for (size_t i = 0; i < step.size(); ++i) {
        finite = finite && std::isfinite(step[i]) && std::isfinite(fast[i]);
        peak = std::max(peak, std::fabs(step[i]));
        worst = std::max(worst, std::fabs(step[i] - fast[i]));
      }
      const char* form = wide ? " (AVX2)" : " (SSE2)";
      ASSERT_TRUE(finite) << c.name << form;
      // an input near the top of the range rings on at that size
      if (c.input != Input::kHuge) EXPECT_LT(peak, 1e3) << c.name << form;
      EXPECT_GT(peak, 1e-3) << c.name << form;
      EXPECT_LE(worst, 1e-9 * peak) << c.name << form;
      // the fast form ran: its other order of arithmetic shows in the last bits
      EXPECT_NE(std::memcmp(step.data(), fast.data(), step.size() * sizeof(double)), 0) << c.name << form;
    }
  }
}

// The fast form refuses a run, leaving it to the one-frame steps, wherever
// a step of the chain could meet a value that is not finite.
TEST(ReverbBFastChains, TheFastFormRefusesRunsOutsideItsRange) {
  constexpr int32_t kFrames = 24;
  struct Refusal {
    const char* name;
    void (*spoil)(ChainRun&, ChainState&, std::vector<double>& lines, int32_t& n);
  };
  const Refusal refusals[] = {
      {"none", [](ChainRun&, ChainState&, std::vector<double>&, int32_t&) {}},
      {"NaN in a line", [](ChainRun&, ChainState&, std::vector<double>& l, int32_t&) { l[5 * 40 + 3] = std::nan(""); }},
      {"huge value in a line", [](ChainRun&, ChainState&, std::vector<double>& l, int32_t&) { l[17 * 40 + 20] = 1e200; }},
      {"huge comb sum", [](ChainRun& r, ChainState&, std::vector<double>&, int32_t&) { const_cast<double*>(r.sums[1])[7] = -1e200; }},
      {"infinite comb sum", [](ChainRun& r, ChainState&, std::vector<double>&, int32_t&) { const_cast<double*>(r.sums[0])[kFrames - 1] = INFINITY; }},
      {"huge state", [](ChainRun&, ChainState& st, std::vector<double>&, int32_t&) { st.mid[1] = 1e200; }},
      {"DC blocker apart from the side state", [](ChainRun&, ChainState& st, std::vector<double>&, int32_t&) { st.previousOut[0] += 1.0; }},
      {"allpass gain above 1", [](ChainRun& r, ChainState&, std::vector<double>&, int32_t&) { r.lines[0][4].g = 1.5; }},
      {"line shorter than the run", [](ChainRun& r, ChainState&, std::vector<double>&, int32_t&) { r.lines[1][2].length = kFrames - 1; }},
      {"run too long", [](ChainRun&, ChainState&, std::vector<double>&, int32_t& n) { n = kMostChainFrames + 1; }},
  };
  for (const bool wide : {false, true}) {
    if (wide && !WideKernelsAvailable()) continue;
    UseWideKernels(wide);
    for (const Refusal& refusal : refusals) {
      Noise noise{0x51ed2701ull};
      std::vector<double> lines(18 * 40), mono(kMostChainFrames + 1), sums(2 * (kMostChainFrames + 1));
      for (double& x : lines) x = noise.Next();
      for (double& x : mono) x = noise.Next();
      for (double& x : sums) x = noise.Next();
      ChainRun run{};
      run.mono = mono.data();
      run.sums[0] = sums.data();
      run.sums[1] = sums.data() + kMostChainFrames + 1;
      for (int32_t side = 0; side < 2; ++side)
        for (int32_t a = 0; a < kChainStages; ++a)  // lines of 40 slots, the run wrapping some
          run.lines[side][a] = {lines.data() + (side * kChainStages + a) * 40, (a * 7) % 40, 40, 0.5};
      run.gIn = 0.3;
      run.a2 = 0.1;
      run.r[0] = run.r[1] = 0.999;
      ChainState state{{0.1, -0.2}, {0.05, 0.0}, {0.3, 0.1}, {0.1, -0.2}};
      int32_t n = kFrames;
      refusal.spoil(run, state, lines, n);
      const std::vector<double> before = lines;
      auto work = std::make_unique<ChainWork>();
      const bool taken = StartFastChains(run, state, n, *work);
      EXPECT_EQ(taken, std::strcmp(refusal.name, "none") == 0) << refusal.name << (wide ? " (AVX2)" : " (SSE2)");
      // nothing written either way
      EXPECT_EQ(std::memcmp(lines.data(), before.data(), lines.size() * sizeof(double)), 0) << refusal.name;
    }
  }
  UseWideKernels(true);
}

// Input that is not finite mid-block: the output stays finite, and the
// engine answers later input again.
TEST(ReverbBFastChains, ANonFiniteValueMidBlockLeavesTheOutputFiniteAndRecovers) {
  for (const bool threaded : {false, true}) {
    CReverbB engine(threaded);
    engine.SetSampleRate(48000.0);
    std::vector<double> in(512, 0.0), out(512), silence(512, 0.0);
    in[0] = 1.0;
    in[200] = std::nan("");
    in[201] = std::numeric_limits<double>::infinity();
    engine.ProcessBlock(in.data(), in.data(), out.data(), out.data(), 512);
    std::vector<double> impulse(512, 0.0);
    impulse[0] = 1.0;
    double energy = 0.0;
    for (int32_t block = 0; block < 60; ++block) {
      engine.ProcessBlock(block == 2 ? impulse.data() : silence.data(), silence.data(), out.data(), out.data(), 512);
      for (double x : out) {
        ASSERT_TRUE(std::isfinite(x)) << "block " << block;
        if (block > 2) energy += x * x;
      }
    }
    EXPECT_GT(energy, 1e-6) << threaded;
  }
}

}  // namespace
