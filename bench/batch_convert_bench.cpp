// The batch run converting twenty one-minute stereo 16-bit wave files to
// MP3 at 192 kb/s, beside the lame command line run over the same files one
// after the other. Both sides encode with the same LAME library, so the
// ratio is the batch's own overhead (reading, stepping, writing), not a
// comparison of encoders. Both read the same warm files and write into folders of
// their own. Wall time counts; beside it each reports the processor time
// its encoding took (lame's in its child processes), which a loaded machine
// disturbs less.
#include "common/StereoWav.h"

#include "dialogs/BatchRun.h"
#include "dialogs/BatchStep.h"
#include "dialogs/ConvertFormats.h"
#include "winui/Session.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 20;
constexpr std::int64_t kFrames = 60LL * 44100;

const std::string& Folder()
{
    static const std::string folder = bench::ScratchFolder("qa-batch-convert-bench");
    return folder;
}

// A chord over quiet noise, so the encoder sees something like music.
void MusicLike(std::int16_t* block, std::int64_t first, std::int64_t n)
{
    std::uint32_t seed = static_cast<std::uint32_t>(first) * 2654435761u + 1u;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>((first + i) / 2) / 44100.0;
        seed = seed * 1664525u + 1013904223u;
        const double tone = 5000.0 * (std::sin(2 * M_PI * 220.0 * t) + std::sin(2 * M_PI * 277.2 * t) +
                                      std::sin(2 * M_PI * 329.6 * t));
        block[i] = static_cast<std::int16_t>(tone + static_cast<std::int16_t>(seed >> 16) / 16);
    }
}

const std::string& Sources()
{
    static const std::string folder = [] {
        const std::string f = Folder() + "/in";
        std::filesystem::create_directories(f);
        for (int i = 0; i < kFiles; ++i)
            bench::WriteStereo16Wav(f + "/take" + std::to_string(i) + ".wav", kFrames, MusicLike);
        return f;
    }();
    return folder;
}

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Processor seconds of this process, or of its ended children.
double ProcessorSeconds(int who)
{
    if (who == RUSAGE_SELF) {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    rusage usage{};
    ::getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

std::string FreshFolder(const char* name)
{
    const std::string folder = Folder() + "/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_BatchToMp3(benchmark::State& state)
{
    winui::UiSession session{winui::DisplayMode::Headless};
    BatchStep step;
    step.name = BatchStepKindNames()[6];
    step.intCount = 2;
    step.ints[0] = CONVERT_MP3;
    step.ints[1] = 192;
    const BatchChain chain{step};
    const std::string& sources = Sources();
    const double before = ProcessorSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string out = FreshFolder("batch");
        state.ResumeTiming();
        const BatchRunResult result = RunBatch(chain, BatchStepKindNames(), sources, out, [](const std::string&) {});
        if (result.written != kFiles)
            state.SkipWithError("the batch did not write every file");
    }
    state.counters["cpu_s"] = (ProcessorSeconds(RUSAGE_SELF) - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFiles * kFrames * 4);
    state.SetLabel("same LAME as the peer: the figure is the batch's overhead");
}

void BM_LameCommandLine(benchmark::State& state)
{
    if (std::system("lame --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("lame is not installed");
        return;
    }
    const std::string& sources = Sources();
    const double before = ProcessorSeconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string out = FreshFolder("lame");
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "take" + std::to_string(i);
            const std::string command = "lame --quiet -b 192 '" + sources + "/" + name + ".wav' '" + out + "/" +
                                        name + ".mp3'";
            if (std::system(command.c_str()) != 0)
                state.SkipWithError("lame failed");
        }
    }
    state.counters["cpu_s"] = (ProcessorSeconds(RUSAGE_CHILDREN) - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFiles * kFrames * 4);
}

} // namespace

BENCHMARK(BM_BatchToMp3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LameCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
