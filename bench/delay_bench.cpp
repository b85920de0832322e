// One stereo block of 512 frames at 48 kHz through each delay plug-in with
// its modulation and feedback on, beside the peer plug-ins' artistic delay
// (at its defaults, and with one, two or six taps, feedback and filters on) and
// compensation delay, every one through the scripted host. A peer that is
// not installed is skipped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestHost.h"
#include "chorus/ChorusEffect.h"
#include "dualdelay/DualDelayEffect.h"
#include "moddelay/ModDelayEffect.h"
#include "tapdelay/TapDelayEffect.h"

namespace {

constexpr int kBlock = 512;
constexpr float kRate = 48000.0f;

using Settings = std::vector<std::pair<int32_t, float>>;

void Prepare(TestHost& host, const Settings& settings) {
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, kRate);
  host.Dispatch(effSetBlockSize, 0, kBlock);
  host.Resume();
  host.Dispatch(effStartProcess);
  for (const auto& [index, value] : settings) host.SetParameter(index, value);
}

// A sine prepared once; each block copies the next stretch of it in.
void Run(benchmark::State& state, TestHost& host) {
  constexpr size_t kSignal = 48000;
  std::vector<float> sine(kSignal + kBlock);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = static_cast<float>(0.25 * std::sin(0.01 * static_cast<double>(i)));
  std::vector<float> l(kBlock), r(kBlock);
  size_t at = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kBlock; ++i) {
      l[i] = sine[at + i];
      r[i] = -sine[at + i];
    }
    host.Process(l, r);
    at = (at + kBlock) % kSignal;
    benchmark::DoNotOptimize(l.data());
  }
}

template <class Effect>
void Ours(benchmark::State& state, const Settings& settings) {
  TestHost host;
  if (!host.Create(&framework::CreateEffect<Effect>)) {
    state.SkipWithError("no effect");
    return;
  }
  Prepare(host, settings);
  Run(state, host);
}

// A peer's settings by parameter name, normalised.
using NamedSettings = std::vector<std::pair<std::string, float>>;

void BM_Peer(benchmark::State& state, const char* file, const NamedSettings& named) {
  TestHost host;
  if (!host.Load(std::string(QA_PEER_FOLDER) + "/" + file)) {
    state.SkipWithError("peer not installed");
    return;
  }
  Settings settings;
  for (const auto& [name, value] : named)
    for (int32_t i = 0; i < host.effect()->numParams; ++i)
      if (host.DispatchText(effGetParamName, i) == name) settings.push_back({i, value});
  if (settings.size() != named.size()) {
    state.SkipWithError("peer parameter missing");
    return;
  }
  Prepare(host, settings);
  Run(state, host);
  host.Unload();
}

// The artistic delay with n taps on, each a different fraction of a bar,
// with its feedback, its equaliser and both cuts on: the work of our line
// delays.
NamedSettings ArtisticTaps(int n) {
  NamedSettings s = {{"fb", 1.0f}};
  for (int j = 0; j < n; ++j) {
    const std::string k = std::to_string(j);
    for (const char* on : {"on", "fbe", "eq", "lc", "hc"}) s.push_back({on + k, 1.0f});
    s.push_back({"fbg" + k, 0.5f});
    s.push_back({"frac" + k, 0.1f * static_cast<float>(j + 1)});
  }
  return s;
}

// 250 ms, feedback 50 %, depth 30 % at 0.5 Hz, half wet.
const Settings kModDelay = {{moddelay::kDelayTime, 250.0f / 8000.0f}, {moddelay::kFeedback, 0.5f},
                            {moddelay::kDepth, 0.3f}, {moddelay::kRate, 4.0f / 99.0f}, {moddelay::kBalance, 0.5f}};
// 250 and 375 ms, feedback 50 %, cross-feed 20 % each way, both filters on.
const Settings kDualDelay = {{dualdelay::kDelayTimeL, 250.0f / 8000.0f}, {dualdelay::kDelayTimeR, 375.0f / 8000.0f},
                             {dualdelay::kFeedbackL, 0.5f}, {dualdelay::kFeedbackR, 0.5f},
                             {dualdelay::kFeedbackToRight, 0.2f}, {dualdelay::kFeedbackToLeft, 0.2f},
                             {dualdelay::kHpfOn, 1.0f}, {dualdelay::kLpfOn, 1.0f}, {dualdelay::kLpfFreq, 0.25f}};
Settings TapSettings() {
  Settings s = {{tapdelay::kFeedbackOn, 1.0f}, {tapdelay::kFeedback, 0.5f}, {tapdelay::kBalance, 0.5f}};
  for (int32_t j = 0; j < tapdelay::kTaps; ++j) {
    s.push_back({tapdelay::kDelayTime + j, 0.03f * static_cast<float>(j + 1)});
    s.push_back({tapdelay::kDelayOn + j, 1.0f});
    s.push_back({tapdelay::kFilterOn + j, 1.0f});
    s.push_back({tapdelay::kFilterType + j, 0.5f});
    s.push_back({tapdelay::kFilterGain + j, 0.75f});
  }
  return s;
}
// 10 cents at 1 Hz, 20 ms pre-delay, feedback 50 %, half wet.
const Settings kChorus = {{chorus::kDepth, 0.05f}, {chorus::kRate, 0.9f / 9.9f}, {chorus::kPreDelay, 0.01f},
                          {chorus::kFeedback, 0.5f}, {chorus::kWetLevel, 0.5f}};

void BM_VxModDelay(benchmark::State& state) { Ours<moddelay::ModDelayEffect>(state, kModDelay); }
void BM_DualDelay(benchmark::State& state) { Ours<dualdelay::DualDelayEffect>(state, kDualDelay); }
void BM_VxTapDelay(benchmark::State& state) { Ours<tapdelay::TapDelayEffect>(state, TapSettings()); }
void BM_Chorus(benchmark::State& state) { Ours<chorus::ChorusEffect>(state, kChorus); }

BENCHMARK(BM_VxModDelay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DualDelay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VxTapDelay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Chorus)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, ArtisticDelayStereo, "art-delay-stereo.so", NamedSettings{})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, ArtisticDelayStereoOneTap, "art-delay-stereo.so", ArtisticTaps(1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, ArtisticDelayStereoTwoTaps, "art-delay-stereo.so", ArtisticTaps(2))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, ArtisticDelayStereoSixTaps, "art-delay-stereo.so", ArtisticTaps(6))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, CompensationDelayStereo, "comp-delay-stereo.so", NamedSettings{})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
