// CPU per 512-frame stereo block at 48 kHz: MultiDyn with four compressing
// bands against a four-band multiband compressor, CompressorB against a
// single-band compressor, BitReducer against a bit crusher. Peers that are
// not installed are skipped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "TestHost.h"

namespace {

constexpr int kBlock = 512;

bool Installed(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

// Loads and starts a module; the settings run before resume.
template <class Settings>
bool Start(TestHost& host, const char* path, Settings settings) {
  if (!Installed(path) || !host.Load(path)) return false;
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, kBlock);
  settings(host);
  host.Resume();
  host.Dispatch(effStartProcess);
  return true;
}

// A loud two-tone signal, so every compressor keeps reducing.
void Run(benchmark::State& state, TestHost& host) {
  std::vector<float> l(kBlock), r(kBlock);
  for (int i = 0; i < kBlock; ++i) {
    l[i] = static_cast<float>(0.5 * std::sin(0.01 * i) + 0.3 * std::sin(0.7 * i));
    r[i] = static_cast<float>(0.5 * std::sin(0.013 * i) + 0.3 * std::sin(0.9 * i));
  }
  std::vector<float> outL(kBlock), outR(kBlock);
  float* in[2] = {l.data(), r.data()};
  float* out[2] = {outL.data(), outR.data()};
  for (auto _ : state) {
    host.effect()->processReplacing(host.effect(), in, out, kBlock);
    benchmark::ClobberMemory();
  }
}

void BM_MultiDynFourBands(benchmark::State& state) {
  TestHost host;
  const bool ok = Start(host, QA_MULTIDYN_MODULE, [](TestHost& h) {
    for (int band = 0; band < 4; ++band) {
      h.SetParameter(6 + 6 * band + 1, 0.8f);  // threshold -20 dB
      h.SetParameter(6 + 6 * band + 2, 0.05f);  // ratio about 4
    }
  });
  if (!ok) return state.SkipWithError("MultiDyn not loaded");
  Run(state, host);
}
BENCHMARK(BM_MultiDynFourBands)->Unit(benchmark::kMicrosecond);

void BM_PeerMultibandFourBands(benchmark::State& state) {
  TestHost host;  // four bands at its defaults
  if (!Start(host, "/usr/lib/vst/lsp-plugins/mb-compressor-stereo.so", [](TestHost&) {}))
    return state.SkipWithError("peer not installed");
  Run(state, host);
}
BENCHMARK(BM_PeerMultibandFourBands)->Unit(benchmark::kMicrosecond);

void BM_CompressorB(benchmark::State& state) {
  TestHost host;
  const bool ok = Start(host, QA_COMPRESSORB_MODULE, [](TestHost& h) {
    h.SetParameter(14, 0.8f);                 // threshold -20 dB
    h.SetParameter(17, (40.0f - 10) / 630);   // ratio 4
  });
  if (!ok) return state.SkipWithError("CompressorB not loaded");
  Run(state, host);
}
BENCHMARK(BM_CompressorB)->Unit(benchmark::kMicrosecond);

void BM_PeerCompressor(benchmark::State& state) {
  TestHost host;
  if (!Start(host, "/usr/lib/vst/lsp-plugins/compressor-stereo.so", [](TestHost&) {}))
    return state.SkipWithError("peer not installed");
  Run(state, host);
}
BENCHMARK(BM_PeerCompressor)->Unit(benchmark::kMicrosecond);

void BM_BitReducer(benchmark::State& state) {
  TestHost host;
  const bool ok = Start(host, QA_BITREDUCER_MODULE, [](TestHost& h) {
    h.SetParameter(3, 0.1f);  // divide by 7
    h.SetParameter(4, 0.1f);  // 6 bits
  });
  if (!ok) return state.SkipWithError("BitReducer not loaded");
  Run(state, host);
}
BENCHMARK(BM_BitReducer)->Unit(benchmark::kMicrosecond);

void BM_PeerBitCrusher(benchmark::State& state) {
  TestHost host;
  if (!Start(host, "/usr/lib/vst/MaBitcrush-vst.so", [](TestHost&) {})) return state.SkipWithError("peer not installed");
  Run(state, host);
}
BENCHMARK(BM_PeerBitCrusher)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
