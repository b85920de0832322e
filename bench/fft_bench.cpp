// Complex double FFT, 64 to 65536 points: our engine (its measured plan, and
// the "FMA" set forced) beside FFTW (FFTW_MEASURE plans) and KissFFT (its C++
// template on double). Each repetition plans anew, and both engines' measured
// choices vary from plan to plan under load: compare the best of many
// repetitions, interleaved (--benchmark_repetitions=40
// --benchmark_enable_random_interleaving=true).
#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kissfft/kissfft.hh>

#include <complex>
#include <string>
#include <cstdlib>
#include <vector>

#include "fft/Fft.h"
#include "fft/FftInspect.h"

namespace {

void Fill(double* x, int n) {
  for (int i = 0; i < 2 * n; ++i) x[i] = ((i * 7919) % 1000) / 1000.0 - 0.5;
}

int32_t FmaSet() {
  for (int32_t i = 0; i < fft::FftKernelSetCount(); ++i)
    if (std::string(fft::FftKernelSetName(i)) == "FMA") return i;
  return 0;
}

// forced: the "FMA" set with map 2 instead of the planner's measured choice
void RunOurs(benchmark::State& state, bool forced) {
  const int n = static_cast<int>(state.range(0));
  auto* in = static_cast<double*>(std::aligned_alloc(64, 16 * static_cast<size_t>(n)));
  auto* out = static_cast<double*>(std::aligned_alloc(64, 16 * static_cast<size_t>(n)));
  fft::FftPlan* plan = forced ? fft::CreateFftPlanWith(n, in, out, fft::kFftForward, fft::FFT_PRESERVE_INPUT, FmaSet(), 2)
                              : fft::CreateFftPlan(n, in, out, fft::kFftForward, fft::FFT_PRESERVE_INPUT);
  Fill(in, n);
  for (auto _ : state) {
    fft::ExecuteFftPlan(plan);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(std::string(fft::FftPlanKernelSetName(plan)) + " map " + std::to_string(fft::FftPlanMap(plan)) +
                 ", FMA kernels " + std::to_string(fft::FftFmaKernelWidth()) + " wide");
  fft::DestroyFftPlan(plan);
  std::free(in);
  std::free(out);
}

void Ours(benchmark::State& state) { RunOurs(state, false); }
// The measured plan with the FMA kernels at most two wide, as on processors without AVX-512.
void OursTwoWide(benchmark::State& state) {
  const bool four = fft::FftUseAvx512Kernels(false);
  RunOurs(state, false);
  fft::FftUseAvx512Kernels(four);
}
void OursFma(benchmark::State& state) { RunOurs(state, true); }
// The measured plan with a 128-point plan's passes run one by one.
void OursSeparatePasses(benchmark::State& state) {
  const bool fused = fft::FftUseWholeTransformKernels(false);
  RunOurs(state, false);
  fft::FftUseWholeTransformKernels(fused);
}

void Fftw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto* in = fftw_alloc_complex(static_cast<size_t>(n));
  auto* out = fftw_alloc_complex(static_cast<size_t>(n));
  fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_MEASURE);
  Fill(reinterpret_cast<double*>(in), n);
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}

void Kiss(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kissfft<double> plan(static_cast<size_t>(n), false);
  std::vector<std::complex<double>> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
  Fill(reinterpret_cast<double*>(in.data()), n);
  for (auto _ : state) {
    plan.transform(in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(Ours)->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK(OursTwoWide)->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK(OursFma)->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK(OursSeparatePasses)->Arg(128);
BENCHMARK(Fftw)->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK(Kiss)->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK_MAIN();
