// One refresh of the spectrum analyser at its 2048 points: mean removed,
// Hann window, transform, bin magnitudes. Ours beside the same steps on
// FFTW's real-input plan (FFTW_MEASURE), in one run.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analyser/SpectrumMath.h"

namespace {

constexpr int kPoints = 2048;

std::vector<float> Samples()
{
    std::vector<float> s(kPoints);
    for (int i = 0; i < kPoints; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(0.3 * i) + 0.01 * ((i * 7919) % 101));
    return s;
}

void Ours(benchmark::State& state)
{
    SpectrumTransform transform(kPoints);
    const std::vector<float> samples = Samples();
    std::vector<float> magnitudes(kPoints / 2);
    for (auto _ : state) {
        transform.Magnitudes(samples.data(), magnitudes.data());
        benchmark::DoNotOptimize(magnitudes.data());
    }
}

void Fftw(benchmark::State& state)
{
    double* in = fftw_alloc_real(kPoints);
    fftw_complex* out = fftw_alloc_complex(kPoints / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(kPoints, in, out, FFTW_MEASURE);
    std::vector<double> window(kPoints);
    for (int i = 0; i < kPoints; ++i)
        window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kPoints);
    const std::vector<float> samples = Samples();
    std::vector<float> magnitudes(kPoints / 2);
    for (auto _ : state) {
        double mean = 0;
        for (float s : samples)
            mean += s;
        mean /= kPoints;
        for (int i = 0; i < kPoints; ++i)
            in[i] = (samples[static_cast<std::size_t>(i)] - mean) * window[static_cast<std::size_t>(i)];
        fftw_execute(plan);
        for (int k = 0; k < kPoints / 2; ++k)
            magnitudes[static_cast<std::size_t>(k)] =
                static_cast<float>(std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1]));
        benchmark::DoNotOptimize(magnitudes.data());
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

} // namespace

BENCHMARK(Ours)->Name("AnalyserRefresh2048/ours");
BENCHMARK(Fftw)->Name("AnalyserRefresh2048/fftw_r2c");
BENCHMARK_MAIN();
