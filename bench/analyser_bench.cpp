// One refresh of the spectrum analyser: mean removed, Hann window,
// transform, bin magnitudes, at its 2048 points and at the other sizes from
// 64 to 65536 its real-input form takes. Ours beside the same steps on
// FFTW's real-input plan (FFTW_MEASURE), in one run.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analyser/SpectrumMath.h"

namespace {

std::vector<float> Samples(int points)
{
    std::vector<float> s(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(0.3 * i) + 0.01 * ((i * 7919) % 101));
    return s;
}

void Ours(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    SpectrumTransform transform(points);
    const std::vector<float> samples = Samples(points);
    std::vector<float> magnitudes(static_cast<std::size_t>(points / 2));
    for (auto _ : state) {
        transform.Magnitudes(samples.data(), magnitudes.data());
        benchmark::DoNotOptimize(magnitudes.data());
    }
}

void Fftw(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    double* in = fftw_alloc_real(static_cast<std::size_t>(points));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(points / 2 + 1));
    fftw_plan plan = fftw_plan_dft_r2c_1d(points, in, out, FFTW_MEASURE);
    std::vector<double> window(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / points);
    const std::vector<float> samples = Samples(points);
    std::vector<float> magnitudes(static_cast<std::size_t>(points / 2));
    for (auto _ : state) {
        double mean = 0;
        for (float s : samples)
            mean += s;
        mean /= points;
        for (int i = 0; i < points; ++i)
            in[i] = (samples[static_cast<std::size_t>(i)] - mean) * window[static_cast<std::size_t>(i)];
        fftw_execute(plan);
        for (int k = 0; k < points / 2; ++k)
            magnitudes[static_cast<std::size_t>(k)] =
                static_cast<float>(std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1]));
        benchmark::DoNotOptimize(magnitudes.data());
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}

} // namespace

BENCHMARK(Ours)->Name("AnalyserRefresh/ours")->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK(Fftw)->Name("AnalyserRefresh/fftw_r2c")->RangeMultiplier(2)->Range(64, 65536);
BENCHMARK_MAIN();
