// Reading a 16-bit stereo WAV into normalised float and writing it back:
// the engine side by side with libsndfile doing the same on the same file,
// and with plain read()/write() of the same bytes as the floor.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/WaveFile.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kBlockFrames = 16384;

std::string TempPath(const char* name)
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".wav";
}

// One source file for every benchmark, written once.
const std::string& SourceFile()
{
    static const std::string path = [] {
        std::string p = TempPath("bench-src");
        CQVTWAVEFORMATEX format(2, kRate, 16, 0);
        MMCKINFO_D container, chunk;
        HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, p.c_str(), &format,
                                             MMIO_CREATE | MMIO_READWRITE, 1, 0, nullptr, nullptr);
        std::vector<short> block(kBlockFrames * 2);
        long long frame = 0;
        for (int b = 0; b < kRate * kSeconds / kBlockFrames; ++b) {
            for (int i = 0; i < kBlockFrames; ++i, ++frame) {
                short v = static_cast<short>(20000 * std::sin(frame * 0.0627));
                block[2 * i] = v;
                block[2 * i + 1] = static_cast<short>(-v);
            }
            mmioWrite_D(file, block.data(), static_cast<std::int64_t>(block.size() * sizeof(short)));
        }
        wvClose_D(nullptr, file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);
        return p;
    }();
    return path;
}

void EngineReadFloatWrite(benchmark::State& state)
{
    const std::string out = TempPath("bench-engine");
    std::vector<unsigned char> raw(kBlockFrames * 4);
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    std::vector<unsigned char> back(kBlockFrames * 4);
    for (auto _ : state) {
        WAVEFORMATEX format;
        std::int64_t total = 0;
        DWORD code = 0;
        HFILE_D in = wvOpenFileAndSeek_D(SourceFile().c_str(), 0, &format, &total, nullptr, MMIO_READ, nullptr,
                                         nullptr, &code, nullptr);
        MMCKINFO_D container, chunk;
        HFILE_D dst = wvMakeEmptyWaveFile_D(&container, &chunk, out.c_str(), &format,
                                            MMIO_CREATE | MMIO_READWRITE, 1, 0, nullptr, nullptr);
        for (;;) {
            int bits = 0;
            std::int64_t got = _wvRead_D(in, code, nullptr, raw.data(), &bits, static_cast<std::int64_t>(raw.size()));
            int frames = static_cast<int>(got / 4);
            if (frames <= 0)
                break;
            ChangeIntToAsioFloat(left.data(), right.data(), raw.data(), 2, 16, frames, 0);
            ChangeAsioFloatToInt(back.data(), 2, 16, left.data(), right.data(), frames);
            mmioWrite_D(dst, back.data(), frames * 4LL);
        }
        mmioClose_D(in, 0);
        wvClose_D(nullptr, dst, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kRate) * kSeconds * 4);
    std::remove(out.c_str());
}

void SndfileReadFloatWrite(benchmark::State& state)
{
    const std::string out = TempPath("bench-sndfile");
    std::vector<float> frames(kBlockFrames * 2);
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* in = sf_open(SourceFile().c_str(), SFM_READ, &info);
        SF_INFO outInfo = info;
        outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* dst = sf_open(out.c_str(), SFM_WRITE, &outInfo);
        for (;;) {
            sf_count_t got = sf_readf_float(in, frames.data(), kBlockFrames);
            if (got <= 0)
                break;
            sf_writef_float(dst, frames.data(), got);
        }
        sf_close(in);
        sf_close(dst);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kRate) * kSeconds * 4);
    std::remove(out.c_str());
}

void PlainReadWrite(benchmark::State& state)
{
    const std::string out = TempPath("bench-plain");
    std::vector<char> buffer(kBlockFrames * 4);
    for (auto _ : state) {
        int in = open(SourceFile().c_str(), O_RDONLY);
        int dst = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (;;) {
            ssize_t got = read(in, buffer.data(), buffer.size());
            if (got <= 0)
                break;
            benchmark::DoNotOptimize(write(dst, buffer.data(), static_cast<size_t>(got)));
        }
        close(in);
        close(dst);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kRate) * kSeconds * 4);
    std::remove(out.c_str());
}

void EngineReadFloat(benchmark::State& state)
{
    std::vector<unsigned char> raw(kBlockFrames * 4);
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    for (auto _ : state) {
        DWORD code = 0;
        HFILE_D in = wvOpenFileAndSeek_D(SourceFile().c_str(), 0, nullptr, nullptr, nullptr, MMIO_READ, nullptr,
                                         nullptr, &code, nullptr);
        for (;;) {
            int bits = 0;
            std::int64_t got = _wvRead_D(in, code, nullptr, raw.data(), &bits, static_cast<std::int64_t>(raw.size()));
            int frames = static_cast<int>(got / 4);
            if (frames <= 0)
                break;
            ChangeIntToAsioFloat(left.data(), right.data(), raw.data(), 2, 16, frames, 0);
            benchmark::DoNotOptimize(left.data());
        }
        mmioClose_D(in, 0);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kRate) * kSeconds * 4);
}

void SndfileReadFloat(benchmark::State& state)
{
    std::vector<float> frames(kBlockFrames * 2);
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* in = sf_open(SourceFile().c_str(), SFM_READ, &info);
        while (sf_readf_float(in, frames.data(), kBlockFrames) > 0)
            benchmark::DoNotOptimize(frames.data());
        sf_close(in);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kRate) * kSeconds * 4);
}

void PlainRead(benchmark::State& state)
{
    std::vector<char> buffer(kBlockFrames * 4);
    for (auto _ : state) {
        int in = open(SourceFile().c_str(), O_RDONLY);
        while (read(in, buffer.data(), buffer.size()) > 0)
            benchmark::DoNotOptimize(buffer.data());
        close(in);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kRate) * kSeconds * 4);
}

} // namespace

BENCHMARK(EngineReadFloatWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(SndfileReadFloatWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineReadFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(SndfileReadFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
