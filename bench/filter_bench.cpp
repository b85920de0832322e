// One stereo block of 512 frames at 48 kHz through the filter as a 12 dB per
// octave low-pass at 5 kHz and through the peer's parametric equaliser with
// one low-pass filter of the same order (Butterworth, bilinear transform),
// both loaded through the same test host.
#include <benchmark/benchmark.h>

#include "PeerPlugins.h"
#include "TestHost.h"
#include "common/StereoBlockRun.h"

namespace {

constexpr int kBlock = 512;
constexpr double kCutOffHz = 5000.0;

void Start(TestHost& host, const char* path) { bench::StartAt48k(host, path, kBlock); }
void Run(benchmark::State& state, TestHost& host) { bench::RunStereoBlocks(state, host, kBlock); }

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
