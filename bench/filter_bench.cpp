// One stereo block of 512 frames at 48 kHz through the filter as a 12 dB per
// octave low-pass at 5 kHz and through the peer's parametric equaliser with
// one low-pass filter of the same order (Butterworth, bilinear transform),
// both loaded through the same test host.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PeerPlugins.h"
#include "TestHost.h"

namespace {

constexpr int kBlock = 512;
constexpr double kCutOffHz = 5000.0;

void Start(TestHost& host, const char* path) {
  if (!host.Load(path)) return;
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, kBlock);
  host.Resume();
}

void Run(benchmark::State& state, TestHost& host) {
  if (host.effect() == nullptr) {
    state.SkipWithError("plug-in not loaded");
    return;
  }
  std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
  for (int i = 0; i < kBlock; ++i) inL[size_t(i)] = inR[size_t(i)] = float(0.3 * std::sin(0.05 * i));
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  for (auto _ : state) {
    host.effect()->processReplacing(host.effect(), in, out, kBlock);
    benchmark::ClobberMemory();
  }
}

void BM_FilterLowPass(benchmark::State& state) {
  TestHost host;
  Start(host, QA_FILTER_MODULE);
  if (host.effect() != nullptr) {
    host.SetParameter(4, 1.0f);  // low-pass
    host.SetParameter(3, static_cast<float>((kCutOffHz - 20) / 19980));
  }
  Run(state, host);
}
BENCHMARK(BM_FilterLowPass)->Unit(benchmark::kMicrosecond);

void BM_PeerParametricEqLowPass(benchmark::State& state) {
  TestHost host;
  Start(host, kPeerParametricEq);
  if (host.effect() != nullptr) {
    const int base = 13;
    host.SetParameter(base, 0.5f);              // low-pass
    host.SetParameter(base + 1, 2.0f / 6.0f);  // Butterworth, bilinear transform
    host.SetParameter(base + 2, 0.0f);         // 12 dB per octave
    SetByDisplay(host, base + 5, kCutOffHz);
  }
  Run(state, host);
}
BENCHMARK(BM_PeerParametricEqLowPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
