// One stereo block of 512 frames at 48 kHz through the eight-band equaliser
// with all eight bands on (high-pass and low-pass at 24 dB per octave, six
// peaks and shelves) and through the peer's parametric equaliser with eight
// IIR filters (two Butterworth passes of the same order, six cookbook
// sections), both loaded through the same test host.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PeerPlugins.h"
#include "TestHost.h"
#include "common/StereoBlockRun.h"

namespace {

constexpr int kBlock = 512;

void Start(TestHost& host, const char* path) { bench::StartAt48k(host, path, kBlock); }
void Run(benchmark::State& state, TestHost& host) { bench::RunStereoBlocks(state, host, kBlock); }

constexpr double kHz[6] = {150, 400, 1000, 2500, 5000, 8000};
constexpr double kDb[6] = {4, -6, 5, -3, 7, -5};

void StartEightBands(TestHost& host) {
  Start(host, QA_EIGHT_BAND_MODULE);
  if (host.effect() == nullptr) return;
  for (int b = 0; b < 8; ++b) host.SetParameter(3 + b, 1.0f);
  host.SetParameter(17, (60.0f - 20) / 19980);
  host.SetParameter(24, (12000.0f - 20) / 19980);
  host.SetParameter(25, 1.0f);
  host.SetParameter(32, 1.0f);
  for (int b = 0; b < 6; ++b) {
    host.SetParameter(11 + b, b == 0 ? 0.0f : b == 5 ? 1.0f : 0.5f);
    host.SetParameter(18 + b, static_cast<float>((kHz[b] - 20) / 19980));
    host.SetParameter(26 + b, static_cast<float>((kDb[b] * 10 + 300) / 600));
  }
}

void BM_EightVivaDA8Bands(benchmark::State& state) {
  TestHost host;
  StartEightBands(host);
  Run(state, host);
}
BENCHMARK(BM_EightVivaDA8Bands)->Unit(benchmark::kMicrosecond);

// As automation plays: every block carries a change of the third band's
// gain, so every block fades from the chain as it stood to the new one.
void BM_EightVivaDA8BandsAutomated(benchmark::State& state) {
  TestHost host;
  StartEightBands(host);
  if (host.effect() == nullptr) {
    state.SkipWithError("plug-in not loaded");
    return;
  }
  std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
  for (int i = 0; i < kBlock; ++i) inL[size_t(i)] = inR[size_t(i)] = float(0.3 * std::sin(0.05 * i));
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  int round = 0;
  for (auto _ : state) {
    host.SetParameter(28, static_cast<float>(((round++ & 1) != 0 ? 5.0 : 6.0) * 10 + 300) / 600);
    host.effect()->processReplacing(host.effect(), in, out, kBlock);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EightVivaDA8BandsAutomated)->Unit(benchmark::kMicrosecond);

void BM_PeerParametricEq8Iir(benchmark::State& state) {
  TestHost host;
  Start(host, kPeerParametricEq);
  if (host.effect() != nullptr) {
    for (int k : {0, 7}) {
      const int base = 13 + 9 * k;
      host.SetParameter(base, k == 0 ? 0.25f : 0.5f);  // high-pass, low-pass
      host.SetParameter(base + 1, 2.0f / 6.0f);         // Butterworth, bilinear transform
      host.SetParameter(base + 2, 1.0f / 3.0f);         // 24 dB per octave
      SetByDisplay(host, base + 5, k == 0 ? 60 : 12000);
    }
    const float types[6] = {0.625f, 0.125f, 0.125f, 0.125f, 0.125f, 0.375f};
    for (int b = 0; b < 6; ++b) PeerBand(host, 1 + b, types[b], kHz[b], kDb[b], 1);
  }
  Run(state, host);
}
BENCHMARK(BM_PeerParametricEq8Iir)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
