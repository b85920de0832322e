// One stereo block of 512 frames at 48 kHz through each band equaliser and
// through the peer with the same number of active IIR bands: GraphEQ with all
// fifteen bands against the peer's sixteen-band graphic equaliser, TwoVivaDA
// and VxMultiVivaDA against the peer's parametric equaliser with two and six
// bells.
#include <benchmark/benchmark.h>

#include "PeerPlugins.h"
#include "TestHost.h"
#include "common/StereoBlockRun.h"

namespace {

constexpr int kBlock = 512;

void Start(TestHost& host, const char* path) { bench::StartAt48k(host, path, kBlock); }
void Run(benchmark::State& state, TestHost& host) { bench::RunStereoBlocks(state, host, kBlock); }

void BM_GraphEQ15Bands(benchmark::State& state) {
  TestHost host;
  Start(host, QA_GRAPH_EQ_MODULE);
  for (int k = 0; k < 15; ++k) host.SetParameter(3 + k, k % 2 ? 0.7f : 0.3f);
  Run(state, host);
}
BENCHMARK(BM_GraphEQ15Bands)->Unit(benchmark::kMicrosecond);

void BM_PeerGraphicEq16Bands(benchmark::State& state) {
  TestHost host;
  Start(host, kPeerGraphicEq);
  for (int k = 0; k < 16; ++k) host.SetParameter(15 + 4 * k, k % 2 ? 0.7f : 0.3f);
  Run(state, host);
}
BENCHMARK(BM_PeerGraphicEq16Bands)->Unit(benchmark::kMicrosecond);

void BM_TwoVivaDA2Bands(benchmark::State& state) {
  TestHost host;
  Start(host, QA_TWO_VIVA_DA_MODULE);
  host.SetParameter(3, 0.5f);
  host.SetParameter(4, 0.8f);
  host.SetParameter(7, 0.5f);
  host.SetParameter(8, 0.2f);
  host.SetParameter(9, 0.3f);
  Run(state, host);
}
BENCHMARK(BM_TwoVivaDA2Bands)->Unit(benchmark::kMicrosecond);

void BM_PeerParametricEq2Bells(benchmark::State& state) {
  TestHost host;
  Start(host, kPeerParametricEq);
  PeerBand(host, 0, 0.125f, 1000, 7, 1);
  PeerBand(host, 1, 0.125f, 6000, -7, 1);
  Run(state, host);
}
BENCHMARK(BM_PeerParametricEq2Bells)->Unit(benchmark::kMicrosecond);

void BM_SixVivaDA6Bands(benchmark::State& state) {
  TestHost host;
  Start(host, QA_SIX_BAND_MODULE);
  for (int b = 0; b < 6; ++b) {
    host.SetParameter(3 + b, 1.0f);
    host.SetParameter(9 + b, 0.25f);
    host.SetParameter(21 + b, b % 2 ? 0.7f : 0.3f);
  }
  Run(state, host);
}
BENCHMARK(BM_SixVivaDA6Bands)->Unit(benchmark::kMicrosecond);

void BM_PeerParametricEq6Bells(benchmark::State& state) {
  TestHost host;
  Start(host, kPeerParametricEq);
  const double hz[6] = {200, 400, 800, 1600, 3200, 6400};
  for (int b = 0; b < 6; ++b) PeerBand(host, b, 0.125f, hz[b], b % 2 ? 4 : -4, 0.6);
  Run(state, host);
}
BENCHMARK(BM_PeerParametricEq6Bells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
