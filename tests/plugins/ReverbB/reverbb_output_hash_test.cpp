// Both engines' output through their one-frame steps, bit for bit, for fixed
// settings, rates and block sizes: a change meant only to make them faster
// must leave every hash as it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"
#include "XorshiftNoise.h"

namespace {

using namespace reverbb;

struct Case {
  const char* name;
  int engine;  // 0 CReverb, 1 CReverbB on one thread, 2 CReverbB with its worker
  double rate;
  std::vector<int32_t> blocks;  // sizes taken in turn
  double size, decay, diffusion, damping, wet, preDelayMs;
  bool midRunChanges;  // pre-delay glide, size and decay changes while running
  bool nonFinite;      // a NaN and an infinity in the input
  uint64_t hash;
};

// Reproducible noise independent of the library's distributions.
using Noise = reverbb_test::XorshiftNoise;

void Mix(uint64_t& h, const double* x, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    uint64_t bits;
    std::memcpy(&bits, &x[i], sizeof bits);
    for (int b = 0; b < 8; ++b) {
      h ^= (bits >> (8 * b)) & 0xff;
      h *= 1099511628211ull;
    }
  }
}

uint64_t OutputHash(const Case& c) {
  std::unique_ptr<CReverb> engine;
  if (c.engine == 0)
    engine = std::make_unique<CReverb>();
  else
    engine = std::make_unique<CReverbB>(c.engine == 2);
  engine->SetSampleRate(c.rate);
  engine->SetSize(c.size);
  engine->SetDecayTime(c.decay);
  engine->SetDiffusion(c.diffusion);
  engine->SetDamping(c.damping);
  engine->SetWetLevel(c.wet);
  engine->SetPreDelay(c.preDelayMs);
  const auto total = static_cast<int32_t>(c.rate * 0.4);
  Noise noise{0x9e3779b97f4a7c15ull};
  uint64_t h = 14695981039346656037ull;
  std::vector<double> inL, inR, outL, outR;
  size_t turn = 0;
  for (int32_t at = 0; at < total;) {
    const int32_t n = std::min(c.blocks[turn++ % c.blocks.size()], total - at);
    inL.resize(static_cast<size_t>(n));
    inR.resize(static_cast<size_t>(n));
    outL.assign(static_cast<size_t>(n), 0.0);
    outR.assign(static_cast<size_t>(n), 0.0);
    // a burst, then silence so that the tail shows
    for (int32_t i = 0; i < n; ++i) {
      const bool burst = at + i < total / 4;
      inL[static_cast<size_t>(i)] = burst ? noise.Next() : 0.0;
      inR[static_cast<size_t>(i)] = burst ? noise.Next() : 0.0;
    }
    for (int32_t i = 0; c.nonFinite && i < n; ++i) {
      if (at + i == 100) inL[static_cast<size_t>(i)] = std::nan("");
      if (at + i == 103) inR[static_cast<size_t>(i)] = INFINITY;
    }
    engine->ProcessBlock(inL.data(), inR.data(), outL.data(), outR.data(), n);
    Mix(h, outL.data(), n);
    Mix(h, outR.data(), n);
    at += n;
    if (c.midRunChanges && at >= total / 8 && at - n < total / 8) {
      engine->SetPreDelay(c.preDelayMs + 60.0);
      engine->SetDecayTime(c.decay * 0.5);
    }
    if (c.midRunChanges && at >= total / 2 && at - n < total / 2) engine->SetSize(c.size * 1.3);
  }
  return h;
}

// The hashes were taken from the engines before any speed work.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"reverb_48k_512", 0, 48000.0, {512}, 0.294, 2.0, 0.5, 0.5, 1.0, 0.0, false, false, 0x12ace3a4035c7753ull},
      {"reverb_44k_odd", 0, 44100.0, {1, 37, 300, 2}, 0.6, 1.2, 0.7, 0.3, 0.6, 20.0, true, false, 0xf3ccc30197e1dac6ull},
      {"reverb_96k_64", 0, 96000.0, {64}, 1.5, 4.0, 0.6, 0.8, 0.8, 100.0, true, true, 0x26eda6c14e3d8372ull},
      {"reverbB_48k_512", 1, 48000.0, {512}, 0.294, 2.0, 0.5, 0.1, 1.0, 0.0, false, false, 0xc3f9da14c2144820ull},
      {"reverbB_44k_odd", 1, 44100.0, {1, 37, 300, 2}, 0.6, 1.2, 0.7, 0.3, 0.6, 20.0, true, false, 0x131373677ad63a37ull},
      {"reverbB_96k_64", 1, 96000.0, {64}, 1.5, 4.0, 0.6, 0.8, 0.8, 100.0, true, true, 0x3c2dfc88afec4ddull},
      {"reverbB_workers_48k_512", 2, 48000.0, {512}, 0.294, 2.0, 0.5, 0.1, 1.0, 0.0, false, false, 0xc3f9da14c2144820ull},
      {"reverbB_workers_44k_odd", 2, 44100.0, {1, 37, 300, 2}, 0.6, 1.2, 0.7, 0.3, 0.6, 20.0, true, true, 0x492b3f06d1a354ccull},
  };
  return cases;
}

// Both forms of the wide loops, the AVX2 one where the processor has it.
TEST(ReverbBOutput, EveryEngineKeepsItsOutputBitForBit) {
  for (const bool wide : {false, true}) {
    if (wide && !WideKernelsAvailable()) {
      std::printf("no AVX2 here: only the SSE2 loops were checked\n");
      continue;
    }
    UseWideKernels(wide);
    UseFastForms(false);
    ASSERT_EQ(WideKernelsInUse(), wide);
    for (const Case& c : Cases()) {
      const uint64_t h = OutputHash(c);
      EXPECT_EQ(h, c.hash) << c.name << (wide ? " (AVX2)" : " (SSE2)") << ": 0x" << std::hex << h;
    }
  }
  UseWideKernels(true);
  UseFastForms(true);
}

}  // namespace

namespace {

// Both engines' output at the edges of their loops: input near the top of
// the double range, where sums overflow; a loop damping past 1, where the
// loop filters grow until they overflow; rooms below 1 with ordinary input.
std::vector<double> EdgeOutput(int engineKind, bool growing, bool wide, double size = 1.0) {
  UseWideKernels(wide);
  UseFastForms(false);
  std::unique_ptr<CReverb> engine;
  if (engineKind == 0)
    engine = std::make_unique<CReverb>();
  else
    engine = std::make_unique<CReverbB>(false);
  engine->SetSampleRate(48000.0);
  engine->SetSize(size);
  engine->SetDecayTime(8.0);
  engine->SetPreDelay(5.0);
  if (growing) engine->SetDamping(1.6);
  Noise noise{0x2545f4914f6cdd1dull};
  std::vector<double> all;
  const double scales[] = {1e306, 1e307, 4e307, 8e307, 1.0};
  for (int32_t block = 0; block < 60; ++block) {
    const double scale = size < 1.0 ? 1.0 : scales[block / 12];
    std::vector<double> inL(300), inR(300), outL(300), outR(300);
    for (size_t i = 0; i < inL.size(); ++i) {
      inL[i] = scale * noise.Next();
      inR[i] = scale * noise.Next();
    }
    engine->ProcessBlock(inL.data(), inR.data(), outL.data(), outR.data(), 300);
    all.insert(all.end(), outL.begin(), outL.end());
    all.insert(all.end(), outR.begin(), outR.end());
  }
  UseWideKernels(true);
  UseFastForms(true);
  return all;
}

// The AVX2 loops, which check some values only through their sums, against
// the SSE2 loops, which check more of them one by one.
TEST(ReverbBOutput, TheWideLoopsMatchTheNarrowOnesWhereValuesOverflow) {
  if (!WideKernelsAvailable()) GTEST_SKIP() << "no AVX2 here";
  for (int kind = 0; kind < 2; ++kind) {
    for (const bool growing : {false, true}) {
      const std::vector<double> narrow = EdgeOutput(kind, growing, false);
      const std::vector<double> wide = EdgeOutput(kind, growing, true);
      ASSERT_EQ(narrow.size(), wide.size());
      EXPECT_EQ(std::memcmp(narrow.data(), wide.data(), narrow.size() * sizeof(double)), 0)
          << "engine " << kind << (growing ? ", growing loops" : ", huge input");
      size_t nonZero = 0;
      for (double x : wide) nonZero += x != 0.0 ? 1u : 0u;
      EXPECT_GT(nonZero, wide.size() / 4) << "engine " << kind;
    }
  }
}

// The smallest rooms: allpass lines of a few slots and comb lines shorter
// than a piece, where the loops' edges and short runs do the work.
TEST(ReverbBOutput, TheWideLoopsMatchTheNarrowOnesInTheSmallestRooms) {
  if (!WideKernelsAvailable()) GTEST_SKIP() << "no AVX2 here";
  for (int kind = 0; kind < 2; ++kind) {
    for (const double size : {0.005, 0.02}) {
      const std::vector<double> narrow = EdgeOutput(kind, false, false, size);
      const std::vector<double> wide = EdgeOutput(kind, false, true, size);
      EXPECT_EQ(std::memcmp(narrow.data(), wide.data(), narrow.size() * sizeof(double)), 0)
          << "engine " << kind << ", size " << size;
    }
  }
}

}  // namespace
