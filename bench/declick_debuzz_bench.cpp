// The de-clicker's and the de-buzzer's DSP objects over one hour of stereo
// 44.1 kHz audio in 512-frame blocks on the calling thread: a minute of
// generated material (a two-tone chord over a noise floor with clicks, or
// with a 50 Hz buzz) played sixty times. The counter "realtime" is the
// hour divided by the CPU time taken.
#include "restoration/DeBuzzerDSP.h"
#include "restoration/DeBuzzerDefs.h"
#include "restoration/DeClickerDSP.h"
#include "restoration/DeClickerDefs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr int kMinute = 60 * 44100 / kBlock * kBlock;

std::vector<float> Minute(bool clicks, bool buzz, int channel)
{
    std::vector<float> x(static_cast<size_t>(kMinute));
    uint32_t seed = 11u + static_cast<uint32_t>(channel);
    for (int i = 0; i < kMinute; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double v = 0.3 * std::sin(2 * M_PI * 440.0 * i / kRate) + 0.1 * std::sin(2 * M_PI * 661.0 * i / kRate) +
                   0.002 * (seed / 2147483648.0 - 1.0);
        if (buzz)
            for (int k = 1; k <= 12; ++k)
                v += 0.05 / k * std::sin(2 * M_PI * 50.0 * k * i / kRate);
        if (clicks && i % 4410 == 1000)
            v += (i / 4410) % 2 ? 0.5 : -0.4;
        x[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return x;
}

template <class Dsp, class Defs> void RunHour(benchmark::State& state, Dsp& dsp, Defs& defs, int count, bool clicks,
                                              bool buzz)
{
    dsp.Prepare(kRate, 2, kBlock);
    for (int i = 0; i < count; ++i)
        dsp.SetParameter(i, defs.GetParameter(i)->GetValue());
    const std::vector<float> source[2] = {Minute(clicks, buzz, 0), Minute(clicks, buzz, 1)};
    std::vector<float> work[2] = {source[0], source[1]};
    for (auto _ : state) {
        for (int minute = 0; minute < 60; ++minute) {
            work[0] = source[0];
            work[1] = source[1];
            for (int start = 0; start < kMinute; start += kBlock) {
                float* channels[2] = {work[0].data() + start, work[1].data() + start};
                dsp.Process(channels, kBlock);
            }
            benchmark::DoNotOptimize(work[0].data());
        }
    }
    state.counters["realtime"] = benchmark::Counter(3600.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

void DeClickerHour(benchmark::State& state)
{
    DeClicker_DSP dsp;
    RunHour(state, dsp, GetDeClickerDefs(), kDeClickerParameterCount, true, false);
}

void DeBuzzerHour(benchmark::State& state)
{
    DeBuzzer_DSP dsp;
    RunHour(state, dsp, GetDeBuzzerDefs(), kDeBuzzerParameterCount, false, true);
}

} // namespace

BENCHMARK(DeClickerHour)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();
BENCHMARK(DeBuzzerHour)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
