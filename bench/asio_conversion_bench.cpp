// One 256-frame stereo buffer through the output and input conversions, per
// driver sample type, and one-bit buffers packed natively and over PCM,
// beside memcpy of the same driver bytes.
#include "playbackdevices/AsioDsdConversion.h"
#include "playbackdevices/AsioSampleConversion.h"

#include "VxWaveCore/Dither.h"
#include "VxWaveCore/FaderPan.h"

#include "common/CacheFloor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kFrames = 256;

std::vector<float> Block()
{
    std::vector<float> block(2 * kFrames);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = 0.5f * std::sin(0.01f * static_cast<float>(i));
    return block;
}

void Output(benchmark::State& state)
{
    const auto type = static_cast<ASIOSampleType>(state.range(0));
    const std::vector<float> block = Block();
    std::vector<unsigned char> left(8 * kFrames), right(8 * kFrames);
    CFaderPan trim;
    CDither dither;
    AsioOutputStage stage;
    stage.trim = &trim;
    stage.dither = &dither;
    for (auto _ : state) {
        AsioProcessBlock(block.data(), left.data(), right.data(), 2, kFrames, type, stage);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void Input(benchmark::State& state)
{
    const auto type = static_cast<ASIOSampleType>(state.range(0));
    std::vector<unsigned char> left(8 * kFrames, 0x11), right(8 * kFrames, 0x22);
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        ConvertAsioInputToFloat(left.data(), right.data(), kFrames, out.data(), type, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// One-bit buffers of 256 driver frames (2048 samples natively).
long DsdFrames(ASIOSampleType type)
{
    return IsAsioDsdType(type) && type != ASIOSTDSDInt8NER8 ? 8 * kFrames : kFrames;
}

void DsdOutput(benchmark::State& state)
{
    const auto type = static_cast<ASIOSampleType>(state.range(0));
    const long frames = DsdFrames(type);
    std::vector<unsigned char> block(AsioDsdBlockBytes(frames, 2, type), 0x96);
    std::vector<unsigned char> left(AsioDriverBufferBytes(frames, 1, type)), right(left.size());
    std::uint64_t counter = 0;
    for (auto _ : state) {
        PackAsioSamples(block.data(), left.data(), right.data(), 2, static_cast<int>(frames), type, &counter);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * left.size()));
}

void DsdInput(benchmark::State& state)
{
    const auto type = static_cast<ASIOSampleType>(state.range(0));
    const long frames = DsdFrames(type);
    std::vector<unsigned char> left(AsioDriverBufferBytes(frames, 1, type), 0x69), right(left.size(), 0x96);
    std::vector<unsigned char> out(AsioDsdBlockBytes(frames, 2, type));
    const int steps = IsAsioDopType(type) ? static_cast<int>(frames) : static_cast<int>(left.size());
    for (auto _ : state) {
        UnpackAsioDsdInput(left.data(), right.data(), steps, out.data(), type);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * left.size()));
}

void Memcpy(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) * kFrames;
    std::vector<unsigned char> from(bytes, 1), left(bytes), right(bytes);
    for (auto _ : state) {
        std::memcpy(left.data(), from.data(), bytes);
        std::memcpy(right.data(), from.data(), bytes);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * bytes));
    bench::LabelCacheFloor(state, 3 * bytes);
}

void Types(benchmark::internal::Benchmark* bench)
{
    for (long type : {16L, 0L, 17L, 1L, 18L, 2L, 19L, 3L, 20L, 4L, 24L, 27L, 11L})
        bench->Arg(type);
}

void DsdTypes(benchmark::internal::Benchmark* bench)
{
    for (long type : {33L, 32L, 40L, 16L, 17L, 18L, 0L})
        bench->Arg(type);
}

} // namespace

BENCHMARK(Output)->Apply(Types);
BENCHMARK(Input)->Apply(Types);
BENCHMARK(DsdOutput)->Apply(DsdTypes);
BENCHMARK(DsdInput)->Apply(DsdTypes);
BENCHMARK(Memcpy)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8);
BENCHMARK_MAIN();
