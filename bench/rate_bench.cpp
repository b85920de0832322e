// Sample-rate conversion, stereo, 44.1 -> 48 kHz and 96 -> 44.1 kHz, 16-bit
// integer and 32-bit float: the engine's built-in converter, libsoxr's
// high-quality preset called directly, and our outside module on libsoxr.
// One iteration converts one second of audio in 4096-frame blocks; the CPU
// column is the time of all the process's threads.
//
// Before the timings, the pass-band ripple (20 Hz - 20 kHz) and the
// stop-band attenuation of each are printed: going down, the level of tones
// between 24.1 kHz and the source's Nyquist frequency that gets through;
// going up, the strongest product of a pass-band tone at any other frequency.
// --skip_quality leaves the figures out.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PcmFormat.h"
#include "PcmSamples.h"
#include "RateStream.h"
#include "SineFit.h"
#include "VxWaveCore/RateConverter.h"

namespace {

constexpr int kBlockFrames = 4096;

using Command = int (*)(FFC_CALLBACKINFO*);

Command ModuleCommand()
{
    static const Command command = [] {
        void* module = dlopen(QA_FORMATCONV5_PATH, RTLD_NOW | RTLD_LOCAL);
        return module ? reinterpret_cast<Command>(dlsym(module, "wvFormatConverterCallbackFunc")) : nullptr;
    }();
    return command;
}

WAVEFORMATEX Format(DWORD rate, bool isFloat)
{
    WAVEFORMATEX f = PcmFormat(2, rate, isFloat ? 32 : 16);
    if (isFloat)
        f.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    return f;
}

std::vector<unsigned char> TestBlock(bool isFloat)
{
    return EncodeSamples({MakeSine(kBlockFrames, 0.0227, 0.5), MakeSine(kBlockFrames, 0.0711, 0.3)}, isFloat ? 4 : 2,
                         isFloat);
}

// Engine entry point or module: one record for the whole run.
void ConvertByRecord(benchmark::State& state, Command command, DWORD from, DWORD to, bool isFloat)
{
    if (command == nullptr) {
        state.SkipWithError("converter module not found");
        return;
    }
    WAVEFORMATEX source = Format(from, isFloat);
    WAVEFORMATEX destination = Format(to, isFloat);
    std::vector<unsigned char> in = TestBlock(isFloat);
    std::vector<unsigned char> out((kBlockFrames * to / from + 2048) * destination.nBlockAlign);
    FFC_CALLBACKINFO info{};
    info.nCommand = FFC_CREATE;
    info.dRatio = 1.0;
    info.wPoints = static_cast<std::uint16_t>(wvGetIPPoints(static_cast<int>(to)));
    info.lpSrcFormat = &source;
    info.lpDstFormat = &destination;
    command(&info);
    const int blocks = static_cast<int>((from + kBlockFrames - 1) / kBlockFrames);
    for (auto _ : state) {
        for (int b = 0; b < blocks; ++b) {
            info.nCommand = FFC_CONVERT;
            info.lpSrc = in.data();
            info.nSrcBytes = static_cast<std::int32_t>(in.size());
            info.lpDst = out.data();
            info.nDstBytes = static_cast<std::int32_t>(out.size());
            command(&info);
            benchmark::DoNotOptimize(out.data());
        }
    }
    info.nCommand = FFC_DESTROY;
    command(&info);
    state.SetItemsProcessed(state.iterations() * blocks * kBlockFrames);
}

void BuiltIn(benchmark::State& state, DWORD from, DWORD to, bool isFloat)
{
    ConvertByRecord(state, &wvFormatConverterCallbackFunc, from, to, isFloat);
}

void Module(benchmark::State& state, DWORD from, DWORD to, bool isFloat)
{
    ConvertByRecord(state, ModuleCommand(), from, to, isFloat);
}

soxr_t MakeSoxr(DWORD from, DWORD to, bool isFloat)
{
    const soxr_datatype_t type = isFloat ? SOXR_FLOAT32_I : SOXR_INT16_I;
    const soxr_io_spec_t io = soxr_io_spec(type, type);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    return soxr_create(from, to, 2, nullptr, &io, &quality, &runtime);
}

void Soxr(benchmark::State& state, DWORD from, DWORD to, bool isFloat)
{
    soxr_t soxr = MakeSoxr(from, to, isFloat);
    std::vector<unsigned char> in = TestBlock(isFloat);
    const std::size_t room = kBlockFrames * to / from + 2048;
    std::vector<unsigned char> out(room * (isFloat ? 8 : 4));
    const int blocks = static_cast<int>((from + kBlockFrames - 1) / kBlockFrames);
    for (auto _ : state) {
        for (int b = 0; b < blocks; ++b) {
            std::size_t done = 0;
            soxr_process(soxr, in.data(), kBlockFrames, nullptr, out.data(), room, &done);
            benchmark::DoNotOptimize(out.data());
        }
    }
    soxr_delete(soxr);
    state.SetItemsProcessed(state.iterations() * blocks * kBlockFrames);
}

#define RATE_BENCH(fn, from, to, isFloat) \
    BENCHMARK_CAPTURE(fn, from##_to_##to##_##isFloat, from, to, isFloat)                \
        ->MeasureProcessCPUTime()                                                         \
        ->Unit(benchmark::kMillisecond)

RATE_BENCH(BuiltIn, 44100, 48000, false);
RATE_BENCH(Soxr, 44100, 48000, false);
RATE_BENCH(Module, 44100, 48000, false);
RATE_BENCH(BuiltIn, 44100, 48000, true);
RATE_BENCH(Soxr, 44100, 48000, true);
RATE_BENCH(Module, 44100, 48000, true);
RATE_BENCH(BuiltIn, 96000, 44100, false);
RATE_BENCH(Soxr, 96000, 44100, false);
RATE_BENCH(Module, 96000, 44100, false);
RATE_BENCH(BuiltIn, 96000, 44100, true);
RATE_BENCH(Soxr, 96000, 44100, true);
RATE_BENCH(Module, 96000, 44100, true);

// ---- quality -------------------------------------------------------------

// Half a second of a 0.5 sine through one converter: its output, mono.
using Resampler = std::vector<double> (*)(DWORD from, DWORD to, bool isFloat, const std::vector<double>& in);

std::vector<double> ThroughRecord(Command command, DWORD from, DWORD to, bool isFloat, const std::vector<double>& in)
{
    RateStreamSpec setup;
    setup.source = Format(from, isFloat);
    setup.destination = Format(to, isFloat);
    setup.points = static_cast<std::uint16_t>(wvGetIPPoints(static_cast<int>(to)));
    setup.drainUntilEmpty = true;
    const auto r = RunRateStream(command, setup, EncodeSamples({in, in}, isFloat ? 4 : 2, isFloat));
    return DecodeSamples(r.output, 2, isFloat ? 4 : 2, isFloat)[0];
}

std::vector<double> ThroughBuiltIn(DWORD from, DWORD to, bool isFloat, const std::vector<double>& in)
{
    return ThroughRecord(&wvFormatConverterCallbackFunc, from, to, isFloat, in);
}

std::vector<double> ThroughModule(DWORD from, DWORD to, bool isFloat, const std::vector<double>& in)
{
    return ModuleCommand() ? ThroughRecord(ModuleCommand(), from, to, isFloat, in) : std::vector<double>{};
}

std::vector<double> ThroughSoxr(DWORD from, DWORD to, bool isFloat, const std::vector<double>& in)
{
    soxr_t soxr = MakeSoxr(from, to, isFloat);
    const auto bytes = EncodeSamples({in, in}, isFloat ? 4 : 2, isFloat);
    const std::size_t room = in.size() * to / from + 8192;
    std::vector<unsigned char> out(room * (isFloat ? 8 : 4));
    std::size_t done = 0, more = 0;
    soxr_process(soxr, bytes.data(), in.size(), nullptr, out.data(), room, &done);
    do {
        soxr_process(soxr, nullptr, 0, nullptr, out.data() + done * (isFloat ? 8 : 4), room - done, &more);
        done += more;
    } while (more > 0 && done < room);
    soxr_delete(soxr);
    out.resize(done * (isFloat ? 8 : 4));
    return DecodeSamples(out, 2, isFloat ? 4 : 2, isFloat)[0];
}

struct Tone {
    double gain;      // of the tone itself
    double spurious;  // everything else, relative to the input level
};

Tone Measure(Resampler resampler, DWORD from, DWORD to, bool isFloat, double hertz)
{
    const std::vector<double> out = resampler(from, to, isFloat, MakeSine(from / 2, hertz / from, 0.5));
    if (out.size() < to / 4)
        return {0.0, 0.0};
    const std::size_t edge = to / 20;
    // A tone above the new Nyquist frequency has nothing to keep: all of it is spurious.
    const bool kept = hertz < to / 2.0;
    const SineFitResult fit = FitSines(out, kept ? std::vector<double>{hertz / to} : std::vector<double>{}, edge,
                                       out.size() - edge);
    return {kept ? fit.amplitudes[0] / 0.5 : 0.0, fit.residualRms * std::sqrt(2.0) / 0.5};
}

void PrintQuality(const char* name, Resampler resampler, DWORD from, DWORD to, bool isFloat)
{
    double low = 1e9, high = -1e9, worst = 0.0;
    std::vector<double> band;
    for (double f = 20.0; f < 20000.0; f *= 1.25)
        band.push_back(f);
    band.push_back(20000.0);
    for (double f : band) {
        const Tone t = Measure(resampler, from, to, isFloat, f);
        low = std::min(low, 20 * std::log10(t.gain));
        high = std::max(high, 20 * std::log10(t.gain));
        if (from < to)
            worst = std::max(worst, t.spurious);
    }
    if (from > to)
        for (double f = 24100.0; f < from / 2.0 * 0.98; f += 1700.0)
            worst = std::max(worst, Measure(resampler, from, to, isFloat, f).spurious);
    std::printf("  %-9s %6u -> %6u %-5s  pass-band ripple %6.3f dB   stop-band attenuation %6.1f dB\n", name,
                from, to, isFloat ? "float" : "int16", high - low, -20 * std::log10(worst));
}

void PrintAllQuality()
{
    std::printf("Quality (tones of -6 dBFS):\n");
    for (auto [from, to] : {std::pair<DWORD, DWORD>{44100, 48000}, {96000, 44100}}) {
        for (bool isFloat : {false, true}) {
            PrintQuality("built-in", ThroughBuiltIn, from, to, isFloat);
            PrintQuality("soxr HQ", ThroughSoxr, from, to, isFloat);
            PrintQuality("module", ThroughModule, from, to, isFloat);
        }
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // The engine must run its own converter here even with the module beside it.
    setenv("QA_NO_FORMATCONV5", "1", 1);
    // --skip_quality leaves out the quality figures (they take a few seconds).
    bool quality = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--skip_quality") == 0) {
            quality = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (quality)
        PrintAllQuality();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
