// Save of a twenty-minute stereo 16-bit document holding one cut (two
// segments of one file) through the document writer, with the save dialog
// shown and served as Save serves it, beside sox converting the same file
// and a plain read/write copy of its bytes. All read the same warm file and
// write into the same folder.
#include "common/StereoWav.h"

#include "document/DocumentWriter.h"
#include "document/EditClipboard.h"
#include "document/WaveDocument.h"
#include "editorwindow/SaveProgressHost.h"
#include "winui/Session.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFrames = 20LL * 60 * 44100;

const std::string& Folder()
{
    static const std::string folder = bench::ScratchFolder("qa-save-bench");
    return folder;
}

const std::string& SourcePath()
{
    static const std::string path = [] {
        const std::string p = Folder() + "/twenty-minutes.wav";
        bench::WriteStereo16Wav(p, kFrames, bench::NoiseFill(4));
        return p;
    }();
    return path;
}

std::unique_ptr<WaveDocument> EditedDocument()
{
    SetEditableSizeLimit(0x18FFFFFFFFLL);
    auto document = std::make_unique<WaveDocument>("", 0, 44100, 16, 2);
    document->AppendFileRange(SourcePath().c_str(), kFrames, 44100, 0, kFrames, 16, 2, false, nullptr);
    DeleteDocumentRange(document.get(), kFrames / 2, kFrames / 2 + 44100, DOC_CHANNEL_BOTH);
    return document;
}

void BM_SaveWithDialog(benchmark::State& state)
{
    winui::UiSession session{winui::DisplayMode::Headless};
    const std::unique_ptr<WaveDocument> document = EditedDocument();
    const std::string out = Folder() + "/saved.wav";
    for (auto _ : state) {
        SaveProgressHost host;
        DocumentWriteSource source;
        source.document = document.get();
        source.host = &host;
        source.cancel = &host.cancel;
        if (FlattenDocumentToFile(source, out.c_str(), 0, document->GetLength(), 100.0, 0, 0, 0, -1, -1, 1, 1) !=
            FLATTEN_WRITTEN)
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * document->GetLength() * 4);
}

// User and system time of the waited-for child processes so far, in seconds.
double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The peer runs as a child process: its CPU time is counted apart, as
// peer_cpu_ms per run.
void BM_SoxConvert(benchmark::State& state)
{
    if (std::system("sox --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("sox is not installed");
        return;
    }
    const std::string command = "sox '" + SourcePath() + "' '" + Folder() + "/sox.wav'";
    const double before = ChildrenCpuSeconds();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("sox failed");
    state.counters["peer_cpu_ms"] = (ChildrenCpuSeconds() - before) * 1e3 / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFrames * 4);
}

void BM_PlainCopy(benchmark::State& state)
{
    const std::string out = Folder() + "/copy.wav";
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        const int in = ::open(SourcePath().c_str(), O_RDONLY);
        const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t got = 0;
        while ((got = ::read(in, block.data(), block.size())) > 0)
            if (::write(to, block.data(), static_cast<size_t>(got)) != got)
                state.SkipWithError("the copy failed");
        ::close(to);
        ::close(in);
    }
    state.SetBytesProcessed(state.iterations() * kFrames * 4);
}

} // namespace

// Wall time, and the CPU time of all threads of this process.
BENCHMARK(BM_SaveWithDialog)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SoxConvert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

BENCHMARK_MAIN();
