// The scratch filter over one hour of stereo 44.1 kHz audio on one core,
// with one pass and with five; the counter "x_real_time" is the hour's
// length over the time taken (the target is 50 or more for one pass).
#include "effectpanels/ScratchPasses.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::int64_t kRate = 44100;
constexpr std::int64_t kHour = 3600 * kRate;

void BM_ScratchFilterHour(benchmark::State& state)
{
    const bool multiple = state.range(0) != 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    int next = 0;
    ScratchWork work([&] {
        return (dir / ("QR_bench_" + std::to_string(::getpid()) + "_" + std::to_string(next++) + ".tmp")).string();
    });
    work.Configure(kHour);
    if (work.AllocateChannels(2) != MappedFloats::Result::Ok || work.AllocateLevels() != MappedFloats::Result::Ok) {
        state.SkipWithError("no room for the work buffers");
        return;
    }
    std::uint32_t noise = 1;
    for (std::int64_t n = 0; n < kHour; ++n) {
        noise = noise * 1664525u + 1013904223u;
        const float crackle = (noise >> 24) == 0 ? 0.5f : 0.0f;
        const float tone = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(n) / kRate));
        work.SetInput(0, n, tone + crackle);
        work.SetInput(1, n, tone - crackle);
    }
    for (auto _ : state) {
        const bool done = work.Run({6.0f, 25.0f, multiple}, nullptr);
        benchmark::DoNotOptimize(done);
    }
    state.counters["x_real_time"] =
        benchmark::Counter(3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScratchFilterHour)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
