// Building the four peak levels of a one-hour 16-bit stereo WAV, against a
// plain sequential read of the same file through the engine in the same run.
#include "document/PeakFileBuilder.h"
#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/WaveFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFrames = 44100LL * 3600;

std::string Folder()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp");
}

const std::string& Source()
{
    static const std::string path = [] {
        const std::string p = Folder() + "/peaks_bench_hour.wav";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        const std::uint32_t data = static_cast<std::uint32_t>(kFrames * 4);
        unsigned char header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                    16,  0,   0,   0,   1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 0x02, 0,
                                    4,   0,   16,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
        const std::uint32_t riff = data + 36;
        std::memcpy(header + 4, &riff, 4);
        std::memcpy(header + 40, &data, 4);
        std::fwrite(header, 1, sizeof(header), f);
        std::vector<std::int16_t> block(1 << 20);
        std::uint32_t seed = 1;
        for (auto& s : block) {
            seed = seed * 1664525u + 1013904223u;
            s = static_cast<std::int16_t>(seed >> 16);
        }
        for (std::int64_t done = 0; done < kFrames * 2; done += static_cast<std::int64_t>(block.size())) {
            const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(block.size()), kFrames * 2 - done);
            std::fwrite(block.data(), 2, static_cast<std::size_t>(n), f);
        }
        std::fclose(f);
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
    std::vector<unsigned char> buffer(16384 * 4);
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
    const std::string peakPath = Folder() + "/peaks_bench_hour.pk5";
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

BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond)->Iterations(5);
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
