// Block conversions of the playback path: 24-bit to 16-bit with dither (to
// float planes, then through the bit convertor) and 16-bit to float planes,
// stereo. Each through the format negotiator, through the converters it
// calls, and as memcpy of the same input bytes for the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VxWaveCore/BitConvertor.h"
#include "VxWaveCore/FormatNegotiator.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/SampleConversion.h"

#include "common/CacheFloor.h"

namespace {

constexpr int kFrames = 16384;
constexpr int kRate = 48000;

std::vector<unsigned char> Sine(int bytesPerSample)
{
    std::vector<unsigned char> out(static_cast<std::size_t>(kFrames) * 2 * bytesPerSample);
    const double scale = std::ldexp(1.0, 8 * bytesPerSample - 1) * 0.7;
    for (int i = 0; i < 2 * kFrames; ++i) {
        const auto v = static_cast<std::int32_t>(scale * std::sin(i * 0.0123));
        for (int b = 0; b < bytesPerSample; ++b)
            out[static_cast<std::size_t>(i) * bytesPerSample + b] = static_cast<unsigned char>(v >> (8 * b));
    }
    return out;
}

char* Chars(std::vector<unsigned char>& v)
{
    return reinterpret_cast<char*>(v.data());
}

char* Chars(std::vector<float>& v)
{
    return reinterpret_cast<char*>(v.data());
}

void Finish(benchmark::State& state, std::size_t inputBytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
}

void Negotiator24To16Dither(benchmark::State& state)
{
    std::vector<unsigned char> in = Sine(3);
    std::vector<float> left(kFrames), right(kFrames);
    std::vector<unsigned char> out(static_cast<std::size_t>(kFrames) * 4);
    const CQVTWAVEFORMATEX pcm24(2, kRate, 24, 0);
    const CQVTWAVEFORMATEX floats(2, kRate, 32, 1);
    const CQVTWAVEFORMATEX pcm16(2, kRate, 16, 0);
    CQVTWaveFormatNegotiator toFloat, toDevice;
    toFloat.Start(&pcm24, &floats, kFrames, 0, QVTWFN_MODE_FIXED_BLOCK, 0, 0, 0);
    toDevice.Start(&floats, &pcm16, kFrames, 1, QVTWFN_MODE_FIXED_BLOCK, 0, 0, 0);
    int bytes = 0;
    for (auto _ : state) {
        toFloat.Block(Chars(in), static_cast<int>(in.size()), Chars(left), Chars(right), kFrames * 8, &bytes,
                      nullptr);
        toDevice.Block(Chars(left), Chars(right), kFrames * 8, Chars(out), static_cast<int>(out.size()), &bytes,
                       nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, in.size());
}

void Converters24To16Dither(benchmark::State& state)
{
    std::vector<unsigned char> in = Sine(3);
    std::vector<float> left(kFrames), right(kFrames);
    std::vector<unsigned char> out(static_cast<std::size_t>(kFrames) * 4);
    const CQVTWAVEFORMATEX floats(2, kRate, 32, 1);
    const CQVTWAVEFORMATEX pcm16(2, kRate, 16, 0);
    CBitConvertor convertor;
    convertor.Reset(&floats, &pcm16, 0, 0);
    for (auto _ : state) {
        ChangeIntToAsioFloat(left.data(), right.data(), 2, in.data(), nullptr, 2, 24, kFrames);
        convertor.ConvertBufferSample(Chars(out), nullptr, left.data(), right.data(), kFrames, nullptr, 0);
        benchmark::DoNotOptimize(out.data());
    }
    Finish(state, in.size());
}

void Negotiator16ToFloat(benchmark::State& state)
{
    std::vector<unsigned char> in = Sine(2);
    std::vector<float> left(kFrames), right(kFrames);
    const CQVTWAVEFORMATEX pcm16(2, kRate, 16, 0);
    const CQVTWAVEFORMATEX floats(2, kRate, 32, 1);
    CQVTWaveFormatNegotiator n;
    n.Start(&pcm16, &floats, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0);
    int bytes = 0;
    for (auto _ : state) {
        n.Block(Chars(in), static_cast<int>(in.size()), Chars(left), Chars(right), kFrames * 8, &bytes, nullptr);
        benchmark::DoNotOptimize(left.data());
    }
    Finish(state, in.size());
}

void Converter16ToFloat(benchmark::State& state)
{
    std::vector<unsigned char> in = Sine(2);
    std::vector<float> left(kFrames), right(kFrames);
    for (auto _ : state) {
        ChangeIntToAsioFloat(left.data(), right.data(), 2, in.data(), nullptr, 2, 16, kFrames);
        benchmark::DoNotOptimize(left.data());
    }
    Finish(state, in.size());
}

// The same input bytes copied once: what no conversion can beat. Source and
// destination lie half a page off a whole number of pages apart: two heap
// blocks of these sizes end up 16 bytes off a 4 KiB multiple, where every
// load waits on an unrelated store (4K aliasing) and the copy ran 17x slow.
void Memcpy(benchmark::State& state)
{
    constexpr std::size_t kPage = 4096;
    const std::vector<unsigned char> sine = Sine(static_cast<int>(state.range(0)));
    const std::size_t pages = (sine.size() + kPage - 1) / kPage * kPage;
    std::vector<unsigned char> storage(2 * pages + 3 * kPage);
    const auto base = reinterpret_cast<std::uintptr_t>(storage.data());
    unsigned char* in = storage.data() + ((base + kPage - 1) / kPage * kPage - base);
    unsigned char* out = in + pages + kPage / 2;
    std::memcpy(in, sine.data(), sine.size());
    for (auto _ : state) {
        std::memcpy(out, in, sine.size());
        benchmark::DoNotOptimize(out);
    }
    Finish(state, sine.size());
    bench::LabelCacheFloor(state, 2 * sine.size());
}

}  // namespace

BENCHMARK(Negotiator24To16Dither);
BENCHMARK(Converters24To16Dither);
BENCHMARK(Memcpy)->Arg(3)->Name("Memcpy24BitInput");
BENCHMARK(Negotiator16ToFloat);
BENCHMARK(Converter16ToFloat);
BENCHMARK(Memcpy)->Arg(2)->Name("Memcpy16BitInput");

BENCHMARK_MAIN();
