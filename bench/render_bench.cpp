// Offline renders through the audio controller. A one-hour stereo 16-bit
// document of 1000 segments from 10 files rendered to a wave file, beside dd
// copying a file of the same bytes in the blocks the render moves unchanged
// bytes in (1 MiB), and beside cp; and the block pipeline's cost per block
// without effects, beside memcpy of the block (both in cache). Beside wall
// time, cpu_s is the processor time of every thread of this process for the
// render and of the child process for dd and cp.
#include "document/WaveDocument.h"
#include "playback/WaveOperationController.h"
#include "common/CacheFloor.h"
#include "common/ProcessCpu.h"
#include "common/StereoWav.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD kRate = 44100;
constexpr std::int64_t kHour = 3600LL * kRate;
constexpr int kFiles = 10;
constexpr int kSegments = 1000;

std::string Folder()
{
    static const std::string folder = bench::ScratchFolder("qa-render-bench");
    return folder;
}

// A 16-bit stereo wave file of frames frames of a slow ramp.
void WriteSource(const std::string& path, std::int64_t frames)
{
    bench::WriteStereo16Wav(path, frames, [](std::int16_t* block, std::int64_t first, std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i)
            block[i] = static_cast<std::int16_t>(((first + i) / 2) & 0x7FFF);
    });
}

// One hour in 1000 segments taken in turn from 10 files of 6 minutes each.
std::unique_ptr<WaveDocument> HourDocument()
{
    const std::int64_t fileFrames = kHour / kFiles;
    for (int f = 0; f < kFiles; ++f)
        WriteSource(Folder() + "/source" + std::to_string(f) + ".wav", fileFrames);
    SetEditableSizeLimit(0x18FFFFFFFFLL);
    auto document = std::make_unique<WaveDocument>("", 0, kRate, 16, 2);
    const std::int64_t piece = kHour / kSegments;
    for (int s = 0; s < kSegments; ++s) {
        const int f = s % kFiles;
        const std::int64_t start = (s / kFiles) * piece;
        const std::string path = Folder() + "/source" + std::to_string(f) + ".wav";
        document->AppendFileRange(path.c_str(), fileFrames, kRate, start, start + piece, 16, 2, false, nullptr);
    }
    return document;
}

WAVEFORMATEX Stereo16()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = kRate * 4;
    return format;
}

void BM_RenderHourDocumentToWave(benchmark::State& state)
{
    auto document = HourDocument();
    CWaveOperationController controller;
    const WAVEFORMATEX format = Stereo16();
    const std::string target = Folder() + "/render.wav";
    const double before = bench::ProcessCpuSeconds();
    for (auto _ : state) {
        const int result = controller.RenderDocument(target.c_str(), &format, document.get(), 0, 1, 0, kOpenEnd, 204,
                                                     204, nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0,
                                                     0, 0, 0);
        if (result != kOperationStarted)
            state.SkipWithError("render failed");
    }
    state.counters["cpu_s"] = (bench::ProcessCpuSeconds() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kHour * 4);
}
BENCHMARK(BM_RenderHourDocumentToWave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void CopySameBytes(benchmark::State& state, const std::string& program)
{
    WriteSource(Folder() + "/hour.wav", kHour);
    const std::string from = "'" + Folder() + "/hour.wav'";
    const std::string to = "'" + Folder() + "/copy.wav'";
    const std::string command =
        program == "dd" ? "dd bs=1M status=none if=" + from + " of=" + to : "cp " + from + " " + to;
    const double before = bench::ChildrenCpuSeconds();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the copy failed");
    }
    state.counters["cpu_s"] = (bench::ChildrenCpuSeconds() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kHour * 4);
}
BENCHMARK_CAPTURE(CopySameBytes, dd_bs_1M, std::string("dd"))->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(CopySameBytes, cp, std::string("cp"))->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One 10240-frame block per callback; the looped source stays in the page cache.
void BM_PipelinePerBlockNoEffect(benchmark::State& state)
{
    constexpr int kBlock = 10240;
    constexpr int kLoops = 200;
    const std::string path = Folder() + "/loop.wav";
    WriteSource(path, kBlock * 4);
    WaveDocument document("", 0, kRate, 16, 2);
    document.AppendFileRange(path.c_str(), kBlock * 4, kRate, 0, kBlock * 4, 16, 2, false, nullptr);
    CWaveOperationController controller;
    const WAVEFORMATEX format = Stereo16();
    std::int64_t delivered = 0;
    const WaveBlockCallback block{[](void* user, const float*, int frames) { *static_cast<std::int64_t*>(user) += frames; },
                                  &delivered, kBlock};
    for (auto _ : state) {
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = &document;
        request.blockCallback = &block;
        request.format = &format;
        request.deviceIndex = kNoDevice;
        request.rangeEnd = kOpenEnd;
        request.loopCount = kLoops;
        request.waitUntilDone = 1;
        controller.StartOutputOperation(&request);
    }
    const double blocks = static_cast<double>(state.iterations()) * kLoops * 4;
    // Seconds per block.
    state.counters["per_block"] = benchmark::Counter(blocks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("source looped in the page cache");
}
BENCHMARK(BM_PipelinePerBlockNoEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyOfOneBlock(benchmark::State& state)
{
    std::vector<char> from(10240 * 4, 1);
    std::vector<char> to(10240 * 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    bench::LabelCacheFloor(state, from.size() + to.size());
}
BENCHMARK(BM_MemcpyOfOneBlock)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
