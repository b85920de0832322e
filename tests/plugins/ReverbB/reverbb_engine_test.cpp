// The two reverb engines: line lengths, the decay law, the gliding
// pre-delay, and the threaded engine against a single thread.
#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "DecayTime.h"
#include "ThreadCount.h"
#include "reverbb/ReverbEngines.h"

namespace {

using namespace reverbb;

struct Stereo {
  std::vector<double> l, r;
};

// The engine's answer to a unit impulse on both channels, seconds long.
Stereo ImpulseResponse(CReverb& engine, double rate, double seconds) {
  const auto n = static_cast<size_t>(rate * seconds);
  Stereo in{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)};
  in.l[0] = in.r[0] = 1.0;
  Stereo out{std::vector<double>(n), std::vector<double>(n)};
  constexpr size_t kBlock = 512;
  for (size_t at = 0; at < n; at += kBlock) {
    const auto len = static_cast<int32_t>(std::min(kBlock, n - at));
    engine.ProcessBlock(&in.l[at], &in.r[at], &out.l[at], &out.r[at], len);
  }
  return out;
}

double Rt60(const Stereo& h, double rate) { return ::Rt60(h.l, h.r, rate); }

size_t FirstAudible(const std::vector<double>& x) {
  for (size_t i = 0; i < x.size(); ++i)
    if (std::fabs(x[i]) > 1e-12) return i;
  return x.size();
}

// The effect's size factor for a room in metres, in single precision.
double SizeFactor(float metres) { return static_cast<double>(metres / 340.0f * 10.0f); }

TEST(ReverbBEngine, NextPrimeFollowsItsRule) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {9, 11}, {25, 29}, {2899, 2903}, {49, 53}};
  for (const auto& [n, prime] : cases) EXPECT_EQ(NextPrime(n), prime) << n;
}

TEST(ReverbBEngine, LineLengthsFollowTheRoomSize) {
  CReverb engine;
  engine.SetSampleRate(44100.0);
  engine.SetSize(SizeFactor(10.0f));
  EXPECT_EQ(engine.InternalRate(), 176400.0);
  const int32_t left[] = {2903, 3251, 3779, 4157, 4561, 4861};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(engine.Comb(0, i).Length(), left[i]) << i;
  EXPECT_EQ(engine.Comb(1, 0).Length(), 2927);  // the next prime of 26 + 2899
  // no size at all, or a negative one, changes nothing
  for (double bad : {0.0, -1.0, std::nan("")}) {
    engine.SetSize(bad);
    EXPECT_EQ(engine.Comb(0, 0).Length(), 2903) << bad;
  }
}

TEST(ReverbBEngine, ASizeChangeRestartsTheCombLinesEmpty) {
  CReverb engine;
  engine.SetSampleRate(44100.0);
  engine.SetSize(SizeFactor(5.0f));
  ImpulseResponse(engine, 44100.0, 0.2);
  ASSERT_TRUE(engine.Comb(0, 0).Filled());
  engine.SetSize(SizeFactor(6.0f));
  EXPECT_FALSE(engine.Comb(0, 0).Filled());
}

// RT60 = T at every size: a size change after the time keeps it, and so
// does a rate change, after which the effect hands over the size first and
// the time it already had.
TEST(ReverbBEngine, DecayFollowsTheTimeThroughSizeAndRateChanges) {
  for (int kind = 0; kind < 2; ++kind) {
    for (double seconds : {0.4, 1.5}) {
      std::unique_ptr<CReverb> engine = kind == 0 ? std::make_unique<CReverb>() : std::make_unique<CReverbB>(false);
      engine->SetSampleRate(44100.0);
      engine->SetDamping(0.0);
      engine->SetSize(SizeFactor(10.0f));
      engine->SetDecayTime(seconds);
      const double measured = Rt60(ImpulseResponse(*engine, 44100.0, 1.2 * seconds + 0.3), 44100.0);
      EXPECT_NEAR(measured / seconds, 1.0, 0.08) << kind << " " << seconds;

      engine->Clear();
      engine->SetSize(SizeFactor(20.0f));
      const double larger = Rt60(ImpulseResponse(*engine, 44100.0, 1.2 * seconds + 0.3), 44100.0);
      EXPECT_NEAR(larger / seconds, 1.0, 0.08) << kind << " " << seconds;
    }
    // the default program's path: a new rate, then 10 m and 1 s in a block
    std::unique_ptr<CReverb> engine = kind == 0 ? std::make_unique<CReverb>() : std::make_unique<CReverbB>(false);
    engine->SetDamping(0.0);
    engine->SetSampleRate(48000.0);
    engine->SetSize(SizeFactor(10.0f));
    engine->SetDecayTime(1.0);
    EXPECT_NEAR(Rt60(ImpulseResponse(*engine, 48000.0, 1.5), 48000.0), 1.0, 0.08) << kind;
  }
}

// The stored time starts at 1 s and a rate change sets it to 1 s again:
// the lines get their gains all the same, for the new rate.
TEST(ReverbBEngine, EveryRateGetsLoopGainsForTheStoredTime) {
  CReverb engine;
  for (double rate : {44100.0, 96000.0}) {
    engine.SetSampleRate(rate);
    engine.SetDamping(0.0);
    engine.SetDecayTime(1.0);
    EXPECT_NEAR(Rt60(ImpulseResponse(engine, rate, 1.5), rate), 1.0, 0.08) << rate;
  }
}

TEST(ReverbBEngine, ADecayTimeOfZeroOpensEveryLoop) {
  CReverbB engine(false);
  engine.SetSampleRate(44100.0);
  engine.SetDecayTime(0.0);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(engine.Comb(side, i).Feedback(), 0.0);
  const Stereo h = ImpulseResponse(engine, 44100.0, 0.5);
  for (size_t i = 0; i < h.l.size(); ++i) ASSERT_TRUE(std::isfinite(h.l[i]) && std::isfinite(h.r[i]));
}

// At 48 kHz a whole number of ms is a whole number of samples at both rates.
TEST(ReverbBEngine, PreDelayIsExactToTheSample) {
  for (int kind = 0; kind < 2; ++kind) {
    std::unique_ptr<CReverb> plain = kind == 0 ? std::make_unique<CReverb>() : std::make_unique<CReverbB>(false);
    std::unique_ptr<CReverb> delayed = kind == 0 ? std::make_unique<CReverb>() : std::make_unique<CReverbB>(false);
    for (CReverb* e : {plain.get(), delayed.get()}) {
      e->SetSampleRate(48000.0);
      e->SetSize(SizeFactor(8.0f));
      e->SetDecayTime(0.5);
    }
    delayed->SetPreDelay(25.0);
    EXPECT_EQ(delayed->PreDelaySamples(), 4800);
    const Stereo a = ImpulseResponse(*plain, 48000.0, 0.3);
    const Stereo b = ImpulseResponse(*delayed, 48000.0, 0.3);
    const size_t onset = FirstAudible(a.l);
    ASSERT_LT(onset, 2000u);
    EXPECT_EQ(FirstAudible(b.l), onset + 1200) << kind;
    EXPECT_EQ(FirstAudible(b.r), FirstAudible(a.r) + 1200) << kind;
    double peak = 0.0, worst = 0.0;
    for (size_t i = 0; i + 1200 < a.l.size(); ++i) {
      peak = std::max(peak, std::fabs(a.l[i]));
      worst = std::max(worst, std::fabs(b.l[i + 1200] - a.l[i]));
    }
    EXPECT_LT(worst, 0.02 * peak) << kind;
  }
}

// The two-line forms against one line's step, over many wraps of a short
// line: pieces of one position (between samples, none, past the end) and
// gliding pieces, with a NaN in the input.
TEST(ReverbBEngine, PreDelayLinesSteppedTogetherGiveOneLinesBits) {
  PreDelayLine refL, refR, l, r;
  for (PreDelayLine* line : {&refL, &refR, &l, &r}) line->Resize(2000.0);  // 1016 slots
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int32_t> length(1, 700);
  const double fixed[] = {-1.0, 1.0, -0.3, 0.5, 0.9991, -0.9995};
  PreDelayLine::BothCursor at = PreDelayLine::StartBoth(l, r);
  int32_t frame = 0, steadyPieces = 0;
  for (int32_t piece = 0; piece < 60; ++piece) {
    const int32_t k = length(rng);
    const bool glide = piece % 4 == 3;
    const double p = fixed[piece % 6];
    std::vector<double> uL(static_cast<size_t>(k)), uR(uL.size()), position(uL.size());
    for (int32_t i = 0; i < k; ++i) {
      uL[static_cast<size_t>(i)] = frame + i == 5000 ? std::nan("") : value(rng);
      uR[static_cast<size_t>(i)] = value(rng);
      position[static_cast<size_t>(i)] = glide ? std::sin(0.01 * (frame + i)) : p;
    }
    std::vector<double> got(2 * uL.size());
    PreDelayLine::SteadyTaps taps;
    if (!glide && PreDelayLine::StartSteady(l, at, p, &taps)) {
      ++steadyPieces;
      __m128d output = at.output;
      for (int32_t i = 0; i < k;) {
        const int32_t n = PreDelayLine::SteadyFrames(l, at, taps, k - i);
        for (int32_t j = 0; j < n; ++j) {
          const auto f = static_cast<size_t>(i + j);
          const __m128d u = _mm_set_pd(uR[f], uL[f]);
          _mm_storeu_pd(&got[2 * f], PreDelayLine::StepSteady(l, r, at, taps, output, j, u));
        }
        PreDelayLine::FinishSteady(l, at, taps, n);
        i += n;
      }
      at.output = output;
    } else {
      for (size_t f = 0; f < uL.size(); ++f)
        _mm_storeu_pd(&got[2 * f], PreDelayLine::StepBoth(l, r, at, _mm_set_pd(uR[f], uL[f]), position[f]));
    }
    for (size_t f = 0; f < uL.size(); ++f) {
      const double wantL = refL.Step(uL[f], position[f]), wantR = refR.Step(uR[f], position[f]);
      ASSERT_EQ(std::memcmp(&got[2 * f], &wantL, sizeof wantL), 0) << "piece " << piece << " frame " << f;
      ASSERT_EQ(std::memcmp(&got[2 * f + 1], &wantR, sizeof wantR), 0) << "piece " << piece << " frame " << f;
    }
    frame += k;
  }
  EXPECT_GT(frame, 10 * 1016);
  EXPECT_GE(steadyPieces, 20);
}

TEST(ReverbBEngine, PreDelayJumpsBeforeTheFirstBlockAndGlidesAQuarterSineAfter) {
  CReverb engine;
  engine.SetSampleRate(44100.0);
  engine.SetPreDelay(50.0);
  const double at50 = static_cast<double>((static_cast<float>(8820 * 1000.0 / 176400.0) - 254.0f) / 254.0f);
  EXPECT_DOUBLE_EQ(engine.PreDelayPosition(), at50);

  std::vector<double> silence(4410, 0.0), out(4410);
  engine.ProcessBlock(silence.data(), silence.data(), out.data(), out.data(), 10);
  engine.SetPreDelay(150.0);
  const double start = engine.PreDelayPosition();
  const double target = static_cast<double>((static_cast<float>(26460 * 1000.0 / 176400.0) - 254.0f) / 254.0f);
  engine.SetPreDelay(150.0);  // the same value again leaves the glide alone
  // halfway through the 100 ms glide: sin(pi / 4) of the way
  engine.ProcessBlock(silence.data(), silence.data(), out.data(), out.data(), 2205);
  EXPECT_NEAR(engine.PreDelayPosition(), start + (target - start) * std::sin(M_PI / 4.0), 1e-4);
  engine.ProcessBlock(silence.data(), silence.data(), out.data(), out.data(), 2204);
  EXPECT_LT(engine.PreDelayPosition(), target);
  engine.ProcessBlock(silence.data(), silence.data(), out.data(), out.data(), 2);
  EXPECT_EQ(engine.PreDelayPosition(), target);
}

// Noise in blocks of changing sizes, with a size change and a pre-delay
// glide on the way.
Stereo RunScript(CReverb& engine) {
  engine.SetSampleRate(44100.0);
  engine.SetSize(SizeFactor(12.0f));
  engine.SetDecayTime(1.2);
  engine.SetDamping(0.3);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  Stereo out;
  // 4096: a block large enough to be handed to the worker
  const int32_t sizes[] = {0, 1, 256, 7, 1000, 64, 3, 4096, 512, 0, 129};
  for (int round = 0; round < 6; ++round) {
    if (round == 2) engine.SetPreDelay(40.0);
    if (round == 4) engine.SetSize(SizeFactor(15.0f));
    for (int32_t n : sizes) {
      // blocks far apart: a threaded engine's worker has gone to sleep
      if (round == 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::vector<double> l(static_cast<size_t>(n)), r(static_cast<size_t>(n)), ol(l.size()), orr(l.size());
      for (int32_t i = 0; i < n; ++i) {
        l[static_cast<size_t>(i)] = noise(random);
        r[static_cast<size_t>(i)] = noise(random);
      }
      engine.ProcessBlock(l.data(), r.data(), ol.data(), orr.data(), n);
      out.l.insert(out.l.end(), ol.begin(), ol.end());
      out.r.insert(out.r.end(), orr.begin(), orr.end());
    }
  }
  return out;
}

TEST(ReverbBEngine, TheThreadedEngineGivesTheSameOutputAsOneThread) {
  CReverbB threaded(true), single(false);
  const Stereo a = RunScript(threaded);
  const Stereo b = RunScript(single);
  ASSERT_EQ(a.l.size(), b.l.size());
  EXPECT_EQ(a.l, b.l);
  EXPECT_EQ(a.r, b.r);
  double energy = 0.0;
  for (double x : a.l) energy += x * x;
  EXPECT_GT(energy, 1.0);
}

// A worker that can only take turns with the caller would spin against it:
// with one core the threaded engine runs on the caller alone.
TEST(ReverbBEngine, OnOneCoreTheThreadedEngineStartsNoWorker) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int before = test_threads::ThreadCount();
  {
    CReverbB threaded(true);
    EXPECT_EQ(test_threads::ThreadCount(), before);
    const Stereo a = RunScript(threaded);
    CReverbB single(false);
    const Stereo b = RunScript(single);
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.r, b.r);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  if (CPU_COUNT(&all) > 1) {
    CReverbB threaded(true);
    EXPECT_EQ(test_threads::ThreadCount(), before + 1);
  }
}

TEST(ReverbBEngine, ANonFiniteInputDoesNotLockTheNetwork) {
  for (int kind = 0; kind < 2; ++kind) {
    std::unique_ptr<CReverb> engine = kind == 0 ? std::make_unique<CReverb>() : std::make_unique<CReverbB>(false);
    engine->SetSampleRate(44100.0);
    std::vector<double> bad = {std::nan(""), INFINITY, -INFINITY, 1.0};
    std::vector<double> out(4);
    engine->ProcessBlock(bad.data(), bad.data(), out.data(), out.data(), 4);
    const Stereo h = ImpulseResponse(*engine, 44100.0, 0.5);
    double energy = 0.0;
    for (size_t i = 0; i < h.l.size(); ++i) {
      ASSERT_TRUE(std::isfinite(h.l[i]) && std::isfinite(h.r[i])) << kind << " at " << i;
      energy += h.l[i] * h.l[i];
    }
    EXPECT_GT(energy, 0.0) << kind;
  }
}

}  // namespace
