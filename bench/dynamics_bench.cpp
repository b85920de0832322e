// CPU per 512-frame stereo block at 48 kHz: MultiDyn with four compressing
// bands against a four-band multiband compressor, CompressorB against a
// single-band compressor, BitReducer against a bit crusher. Peers that are
// not installed are skipped. The compressors, ours and the peers, run at
// -20 dB and 4:1 with peak detection, a hard knee, 1 ms attack and 100 ms
// release (and the multiband ones at the same crossovers); gain_db is each
// one's settled output level against its input, so the rows show both sides
// doing the same reduction.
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

double Energy(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += double(a[i]) * a[i] + double(b[i]) * b[i];
  return sum;
}

// A loud two-tone signal, so every compressor keeps reducing.
double Run(benchmark::State& state, TestHost& host) {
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
  // Two more seconds settle the envelope; the level is the last second's.
  constexpr int kSecond = 48000 / kBlock;
  double inEnergy = 0, outEnergy = 0;
  for (int b = 0; b < 3 * kSecond; ++b) {
    host.effect()->processReplacing(host.effect(), in, out, kBlock);
    if (b < 2 * kSecond) continue;
    inEnergy += Energy(l, r);
    outEnergy += Energy(outL, outR);
  }
  const double gain = 10 * std::log10(outEnergy / inEnergy);
  state.counters["gain_db"] = gain;
  return gain;
}

// Our row's settled gain, which the peer's row after it must match.
double oursMultiband = NAN, oursSingleBand = NAN;

// A peer reducing by more than 1 dB otherwise does other work, and its figure says nothing.
void CheckAlike(benchmark::State& state, double ours, double peer) {
  if (!std::isnan(ours) && std::fabs(peer - ours) > 1.0)
    state.SkipWithError(("the peer's gain is " + std::to_string(peer) + " dB, ours " + std::to_string(ours)).c_str());
}

// The peers' settings as their hosts store them: -20 dB, 4:1, peak
// detection, hard knee, attack 1 ms, release 100 ms.
constexpr float kPeerThreshold = 2.0f / 3;
const float kPeerRatio = static_cast<float>(std::log10(4.0) / 2);
constexpr float kPeerPeak = 0, kPeerHardKnee = 1, kPeerAttack1Ms = 0.548f, kPeerRelease100Ms = 0.779328f;
// Crossovers at 200 Hz, 1 kHz and 4 kHz.
constexpr float kPeerSplits[3] = {0.394f, 0.6059f, 0.78826f};

void BM_MultiDynFourBands(benchmark::State& state) {
  TestHost host;
  const bool ok = Start(host, QA_MULTIDYN_MODULE, [](TestHost& h) {
    for (int band = 0; band < 4; ++band) {
      h.SetParameter(6 + 6 * band + 1, 0.8f);  // threshold -20 dB
      h.SetParameter(6 + 6 * band + 2, 0.05f);  // ratio about 4
      h.SetParameter(6 + 6 * band + 3, 0.05f);  // attack 1 ms
      h.SetParameter(6 + 6 * band + 4, 0.045f); // release 100 ms
    }
  });
  if (!ok) return state.SkipWithError("MultiDyn not loaded");
  oursMultiband = Run(state, host);
}
BENCHMARK(BM_MultiDynFourBands)->Unit(benchmark::kMicrosecond);

void BM_PeerMultibandFourBands(benchmark::State& state) {
  TestHost host;  // its four default bands, each set as ours
  const auto settings = [](TestHost& h) {
    h.SetParameter(9, 0);  // no boost of the side chain's highs
    for (int split = 0; split < 3; ++split) h.SetParameter(19 + 4 * split, kPeerSplits[split]);
    for (int band = 0; band < 4; ++band) {
      const int first = 46 * band;  // its bands 0, 2, 4 and 6 are the enabled ones
      h.SetParameter(first + 31, kPeerPeak);
      h.SetParameter(first + 43, kPeerThreshold);
      h.SetParameter(first + 44, kPeerAttack1Ms);
      h.SetParameter(first + 46, kPeerRelease100Ms);
      h.SetParameter(first + 47, kPeerRatio);
      h.SetParameter(first + 48, kPeerHardKnee);
    }
  };
  if (!Start(host, "/usr/lib/vst/lsp-plugins/mb-compressor-stereo.so", settings))
    return state.SkipWithError("peer not installed");
  CheckAlike(state, oursMultiband, Run(state, host));
}
BENCHMARK(BM_PeerMultibandFourBands)->Unit(benchmark::kMicrosecond);

void BM_CompressorB(benchmark::State& state) {
  TestHost host;
  const bool ok = Start(host, QA_COMPRESSORB_MODULE, [](TestHost& h) {
    h.SetParameter(14, 0.8f);                 // threshold -20 dB
    h.SetParameter(15, 0.001f);               // attack 1 ms
    h.SetParameter(16, 99.0f / 4999);         // release 100 ms
    h.SetParameter(17, (40.0f - 10) / 630);   // ratio 4
  });
  if (!ok) return state.SkipWithError("CompressorB not loaded");
  oursSingleBand = Run(state, host);
}
BENCHMARK(BM_CompressorB)->Unit(benchmark::kMicrosecond);

void BM_PeerCompressor(benchmark::State& state) {
  TestHost host;
  const auto settings = [](TestHost& h) {
    h.SetParameter(6, kPeerPeak);
    h.SetParameter(17, kPeerThreshold);
    h.SetParameter(18, kPeerAttack1Ms);
    h.SetParameter(20, kPeerRelease100Ms);
    h.SetParameter(21, kPeerRatio);
    h.SetParameter(22, kPeerHardKnee);
  };
  if (!Start(host, "/usr/lib/vst/lsp-plugins/compressor-stereo.so", settings))
    return state.SkipWithError("peer not installed");
  CheckAlike(state, oursSingleBand, Run(state, host));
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
