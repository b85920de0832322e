// A plug-in loaded through the test host and started at 48 kHz, and the
// benchmark loop that runs one stereo block of a sine through it per round.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "TestHost.h"

namespace bench {

inline void StartAt48k(TestHost& host, const char* path, int block) {
  if (!host.Load(path)) return;
  host.Dispatch(effOpen);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, block);
  host.Resume();
}

inline void RunStereoBlocks(benchmark::State& state, TestHost& host, int block) {
  if (host.effect() == nullptr) {
    state.SkipWithError("plug-in not loaded");
    return;
  }
  const auto frames = static_cast<size_t>(block);
  std::vector<float> inL(frames), inR(frames), outL(frames), outR(frames);
  for (int i = 0; i < block; ++i) inL[size_t(i)] = inR[size_t(i)] = float(0.3 * std::sin(0.05 * i));
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  for (auto _ : state) {
    host.effect()->processReplacing(host.effect(), in, out, block);
    benchmark::ClobberMemory();
  }
}

}  // namespace bench
