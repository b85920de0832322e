// One stereo block of 512 frames at 48 kHz through the mid/side equaliser
// module with all six bands active and through the peer's parametric
// equaliser in FIR mode with six bands, both timed by the wall clock and the
// CPU time of all the process's threads; then the Lo band's convolver alone
// against an FFTW overlap-save of the same 1097-tap filter in the same
// 512-sample calls.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "FirDesign.h"
#include "PartitionedConvolver.h"
#include "PeerPlugins.h"
#include "TestHost.h"

namespace {

constexpr int kBlock = 512;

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
  for (int i = 0; i < kBlock; ++i) {
    inL[size_t(i)] = float(0.3 * std::sin(0.05 * i));
    inR[size_t(i)] = float(0.2 * std::sin(0.031 * i));
  }
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  for (auto _ : state) {
    host.effect()->processReplacing(host.effect(), in, out, kBlock);
    benchmark::ClobberMemory();
  }
}

void SetSixBands(TestHost& host) {
  host.SetParameter(3, 1.0f);
  host.SetParameter(11, 1.0f);
  const float gains[6] = {0.8f, 0.3f, 0.7f, 0.25f, 0.65f, 0.35f};
  for (int g = 0; g < 2; ++g)
    for (int b = 0; b < 3; ++b) host.SetParameter(8 * g + 4 + 2 * b, gains[3 * g + b]);
}

void BM_MidSideGainEQ6Bands(benchmark::State& state) {
  TestHost host;
  Start(host, QA_MID_SIDE_MODULE);
  SetSixBands(host);
  Run(state, host);
}
BENCHMARK(BM_MidSideGainEQ6Bands)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_PeerParametricEqFir6Bands(benchmark::State& state) {
  TestHost host;
  Start(host, kPeerParametricEq);
  host.SetParameter(3, 1.0f / 3);  // FIR
  const double hz[6] = {250, 2000, 8000, 250, 2000, 8000};
  const float types[6] = {0.625f, 0.125f, 0.375f, 0.625f, 0.125f, 0.375f};
  for (int b = 0; b < 6; ++b) PeerBand(host, b, types[b], hz[b], b % 2 ? 4 : -4, 0.707);
  Run(state, host);
}
BENCHMARK(BM_PeerParametricEqFir6Bands)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

std::vector<double> LoFilter() {
  return midside::DesignLowShelfFir(250, 9, 1.0, 110, 48000).taps;
}

void BM_PartitionedConvolver(benchmark::State& state) {
  const std::vector<double> h = LoFilter();
  midside::PartitionedConvolver c;
  c.SetPartitionSizes(256, 8192);
  std::vector<double> padded(size_t(1097 / 2 - int(h.size()) / 2), 0.0);
  padded.insert(padded.end(), h.begin(), h.end());
  c.LoadImpulseResponse(padded.data(), int32_t(padded.size()));
  c.InstallImpulseResponse();
  std::vector<double> in(kBlock), out(kBlock);
  for (int i = 0; i < kBlock; ++i) in[size_t(i)] = std::sin(0.05 * i);
  for (auto _ : state) {
    c.Process(in.data(), out.data(), kBlock);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PartitionedConvolver)->Unit(benchmark::kMicrosecond);

// Overlap-save with real transforms of 2048 points: each 512-sample call
// transforms the last 2048 inputs and keeps the newest 512 outputs.
void BM_FftwOverlapSave(benchmark::State& state) {
  const std::vector<double> h = LoFilter();
  constexpr int kN = 2048;
  double* time = fftw_alloc_real(kN);
  fftw_complex* spectrum = fftw_alloc_complex(kN / 2 + 1);
  fftw_complex* filter = fftw_alloc_complex(kN / 2 + 1);
  fftw_plan forward = fftw_plan_dft_r2c_1d(kN, time, spectrum, FFTW_MEASURE);
  fftw_plan backward = fftw_plan_dft_c2r_1d(kN, spectrum, time, FFTW_MEASURE);
  std::memset(time, 0, sizeof(double) * kN);
  std::vector<double> padded(size_t(1097 / 2 - int(h.size()) / 2), 0.0);
  padded.insert(padded.end(), h.begin(), h.end());
  std::copy(padded.begin(), padded.end(), time);
  fftw_execute(forward);
  std::memcpy(filter, spectrum, sizeof(fftw_complex) * (kN / 2 + 1));
  std::vector<double> history(kN, 0.0), in(kBlock), out(kBlock);
  for (int i = 0; i < kBlock; ++i) in[size_t(i)] = std::sin(0.05 * i);
  for (auto _ : state) {
    std::memmove(history.data(), history.data() + kBlock, sizeof(double) * (kN - kBlock));
    std::memcpy(history.data() + kN - kBlock, in.data(), sizeof(double) * kBlock);
    std::memcpy(time, history.data(), sizeof(double) * kN);
    fftw_execute(forward);
    for (int k = 0; k <= kN / 2; ++k) {
      const double xr = spectrum[k][0], xi = spectrum[k][1], hr = filter[k][0], hi = filter[k][1];
      spectrum[k][0] = xr * hr - xi * hi;
      spectrum[k][1] = xr * hi + xi * hr;
    }
    fftw_execute(backward);
    for (int i = 0; i < kBlock; ++i) out[size_t(i)] = time[kN - kBlock + i] / kN;
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(forward);
  fftw_destroy_plan(backward);
  fftw_free(time);
  fftw_free(spectrum);
  fftw_free(filter);
}
BENCHMARK(BM_FftwOverlapSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
