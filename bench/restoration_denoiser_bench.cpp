// The de-noise engine over one hour of stereo 44.1 kHz audio in 512-frame
// host blocks on one core, reported as a multiple of real time; and the
// real FFT of the restoration engines (forward, and forward plus the
// scaled inverse) beside FFTW called directly with the same plan flags on
// the same data in the same run.
#include "restoration_dsp/Denoise.h"
#include "vecprim/AlignedBuffer.h"
#include "vecprim/RealFft.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>
#include <random>
#include <vector>

namespace {

double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// The de-noiser's preparation, as its DSP object does it, at the defaults.
void PrepareLikeTheEffect(CDenoise& engine, double rate, int block)
{
    engine.Configure(rate, 2, block);
    engine.StopBandStage();
    engine.SetSmoothing(50.0);
    engine.SetGainCurve(6.0);
    engine.SetWeightExponents(0.5, 1.0);
    engine.SetProfilesValid();
    engine.Reset();
    engine.ClearLinkDisplay();
    engine.SetEffectIn(true);
    engine.SetSensitivity(0.0);
    engine.SetAttenuation(-6.0);
    engine.SetHFLimit(22050.0);
    engine.SetTrack(true);
}

void DeNoiserOneHourStereo(benchmark::State& state)
{
    constexpr double kRate = 44100.0;
    constexpr int kBlock = 512;
    // Ten seconds of a tone in noise, played round for the hour.
    const int loop = static_cast<int>(10 * kRate) / kBlock * kBlock;
    std::vector<float> sourceL(static_cast<size_t>(loop)), sourceR(static_cast<size_t>(loop));
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0.0, 0.01);
    for (int i = 0; i < loop; ++i) {
        const double tone = 0.25 * std::sin(2 * std::numbers::pi * 440.0 * i / kRate);
        sourceL[i] = static_cast<float>(tone + noise(gen));
        sourceR[i] = static_cast<float>(tone + noise(gen));
    }
    const long long total = static_cast<long long>(3600 * kRate);
    std::vector<float> l(kBlock), r(kBlock);
    double seconds = 0.0;
    for (auto _ : state) {
        CDenoise engine;
        PrepareLikeTheEffect(engine, kRate, kBlock);
        const double start = ThreadSeconds();
        int at = 0;
        for (long long done = 0; done < total; done += kBlock) {
            std::memcpy(l.data(), sourceL.data() + at, sizeof(float) * kBlock);
            std::memcpy(r.data(), sourceR.data() + at, sizeof(float) * kBlock);
            engine.ProcessStereo(l.data(), r.data(), l.data(), r.data(), kBlock, false);
            benchmark::DoNotOptimize(l.data());
            at = at + kBlock == loop ? 0 : at + kBlock;
        }
        seconds = ThreadSeconds() - start;
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_seconds"] = seconds;
    state.counters["x_realtime"] = 3600.0 / seconds;
}
BENCHMARK(DeNoiserOneHourStereo)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

constexpr int kFftOrder = 11; // the de-noiser's 2048 points at 44.1 and 48 kHz

struct FftData {
    int n = 1 << kFftOrder;
    vecprim::AlignedBuffer<double> time{static_cast<size_t>(1 << kFftOrder)};
    vecprim::AlignedBuffer<double> spectrum{static_cast<size_t>((1 << kFftOrder) + 2)};
    vecprim::AlignedBuffer<double> back{static_cast<size_t>((1 << kFftOrder) + 2)};
    FftData()
    {
        for (int i = 0; i < n; ++i)
            time[i] = std::sin(0.001 * i * i);
    }
};

void OurForward(benchmark::State& state)
{
    FftData d;
    vecprim::RealFft fft;
    fft.Init(kFftOrder);
    for (auto _ : state) {
        fft.Forward(d.time.data(), d.spectrum.data());
        benchmark::DoNotOptimize(d.spectrum.data());
    }
}

void FftwForward(benchmark::State& state)
{
    FftData d;
    fftw_plan plan = fftw_plan_dft_r2c_1d(d.n, d.time.data(), reinterpret_cast<fftw_complex*>(d.spectrum.data()),
                                          FFTW_ESTIMATE);
    for (auto _ : state) {
        fftw_execute_dft_r2c(plan, d.time.data(), reinterpret_cast<fftw_complex*>(d.spectrum.data()));
        benchmark::DoNotOptimize(d.spectrum.data());
    }
    fftw_destroy_plan(plan);
}

// Forward, then the inverse scaled by 1/size with the spectrum kept.
void OurRoundTrip(benchmark::State& state)
{
    FftData d;
    vecprim::RealFft fft;
    fft.Init(kFftOrder);
    for (auto _ : state) {
        fft.Forward(d.time.data(), d.spectrum.data());
        fft.Inverse(d.spectrum.data(), d.back.data());
        benchmark::DoNotOptimize(d.back.data());
    }
}

// The same with FFTW alone: its inverse destroys the spectrum, so a caller
// that keeps it copies first, then scales the result.
void FftwRoundTrip(benchmark::State& state)
{
    FftData d;
    vecprim::AlignedBuffer<double> scratch(static_cast<size_t>(d.n) + 2);
    fftw_plan forward = fftw_plan_dft_r2c_1d(d.n, d.time.data(),
                                             reinterpret_cast<fftw_complex*>(d.spectrum.data()), FFTW_ESTIMATE);
    fftw_plan inverse = fftw_plan_dft_c2r_1d(d.n, reinterpret_cast<fftw_complex*>(scratch.data()), d.back.data(),
                                             FFTW_ESTIMATE);
    const double scale = 1.0 / d.n;
    for (auto _ : state) {
        fftw_execute_dft_r2c(forward, d.time.data(), reinterpret_cast<fftw_complex*>(d.spectrum.data()));
        std::memcpy(scratch.data(), d.spectrum.data(), sizeof(double) * (static_cast<size_t>(d.n) + 2));
        fftw_execute_dft_c2r(inverse, reinterpret_cast<fftw_complex*>(scratch.data()), d.back.data());
        for (int i = 0; i < d.n; ++i)
            d.back[i] *= scale;
        benchmark::DoNotOptimize(d.back.data());
    }
    fftw_destroy_plan(forward);
    fftw_destroy_plan(inverse);
}

BENCHMARK(OurForward);
BENCHMARK(FftwForward);
BENCHMARK(OurRoundTrip);
BENCHMARK(FftwRoundTrip);

} // namespace

BENCHMARK_MAIN();
