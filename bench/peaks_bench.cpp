// Building the four peak levels of a one-hour 16-bit stereo WAV, against a
// plain sequential read of the same file through the engine in the same run:
// in 64 KiB blocks, and in the builder's own 2 MiB runs (the same read calls,
// so the difference is the scan, the folding and the peak file's writes).
#include "document/PeakFileBuilder.h"
#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"
#include "common/StereoWav.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFrames = 44100LL * 3600;

std::string Folder() { return bench::ScratchFolder("peaks_bench"); }

const std::string& Source()
{
    static const std::string path = [] {
        const std::string p = Folder() + "/hour.wav";
        bench::WriteStereo16Wav(p, kFrames, bench::NoiseFill(1));
        return p;
    }();
    return path;
}

struct Opened {
    HFILE_D file = 0;
    DWORD code = 0;
    std::int64_t frames = 0;
    WAVEFORMATEX format{};
};

Opened Open()
{
    Opened o;
    std::int64_t position = 0;
    o.file = wvOpenFileAndSeek_D(Source().c_str(), 0, &o.format, &o.frames, &position, 0, nullptr, nullptr, &o.code,
                                 nullptr);
    return o;
}

void BM_SequentialRead(benchmark::State& state)
{
    std::vector<unsigned char> buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Opened o = Open();
        int widened = 0;
        std::int64_t total = 0;
        for (std::int64_t got; (got = _wvRead_D(o.file, o.code, nullptr, buffer.data(), &widened,
                                                static_cast<std::int64_t>(buffer.size()))) > 0;)
            total += got;
        mmioClose_D(o.file, 0);
        benchmark::DoNotOptimize(total);
    }
}

void BM_BuildPeakLevels(benchmark::State& state)
{
    const std::string peakPath = Folder() + "/hour.pk5";
    for (auto _ : state) {
        Opened o = Open();
        PeakSourceInfo info{o.frames, o.format.nChannels, o.format.wBitsPerSample, {}};
        const PeakSampleRead read = [&](void* buffer, std::int64_t bytes) {
            int widened = 0;
            return _wvRead_D(o.file, o.code, nullptr, buffer, &widened, bytes);
        };
        if (!WritePeakFile(peakPath.c_str(), info, read, nullptr))
            state.SkipWithError("build failed");
        mmioClose_D(o.file, 0);
    }
    std::remove(peakPath.c_str());
}

BENCHMARK(BM_SequentialRead)->Arg(64 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BuildPeakLevels)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    Source();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::remove(Source().c_str());
    return 0;
}
