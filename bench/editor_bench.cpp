// Opening a PCM WAVE into the editor costs the same for 40 MiB and 4 GiB
// (only headers and chunk lists are read); the editing commands on a
// ten-hour document of 10,000 segments splice and snapshot lists only.
// BM_DeepSnapshot is what every edit's undo point cost while snapshots
// copied both lists whole: the figure cut and paste are measured against.
#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editor/OpenFile.h"
#include "editor/WaveEditorModel.h"
#include "playback/AudioFileMemoryCache.h"
#include "resource_document.h"
#include "winui/Session.h"
#include "winui/WinApp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr DWORD kRate = 44100;
constexpr std::int64_t kTenHours = 10LL * 3600 * kRate;

// A 16-bit stereo PCM WAVE whose data is a hole: the size costs no disk.
std::string SparseWave(std::uint64_t dataBytes)
{
    char pattern[] = "/tmp/editor-bench-XXXXXX.wav";
    const int fd = mkstemps(pattern, 4);
    if (fd < 0)
        std::abort();
    unsigned char header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                1,   0,   2,   0,   0, 0, 0, 0, 0,   0,   0,   0,   4,   0,   16,  0,   'd', 'a', 't', 'a'};
    auto put = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(4, static_cast<std::uint32_t>(36 + dataBytes));
    put(24, kRate);
    put(28, kRate * 4);
    put(40, static_cast<std::uint32_t>(dataBytes));
    if (write(fd, header, sizeof header) != static_cast<ssize_t>(sizeof header) ||
        ftruncate(fd, static_cast<off_t>(sizeof header + dataBytes)) != 0)
        std::abort();
    close(fd);
    return pattern;
}

void BM_OpenPcmWave(benchmark::State& state)
{
    winui::SetMessageBoxResponder([](const winui::MessageBoxRequest&) { return IDOK; });
    const std::uint64_t bytes = static_cast<std::uint64_t>(state.range(0)) << 20;
    const std::string path = SparseWave(bytes);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<WaveEditorModel>();
        state.ResumeTiming();
        if (OpenFileInEditor(*model, path.c_str(), OpenOptions{}) != 1)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(model->GetLength());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    state.counters["MiB"] = static_cast<double>(state.range(0));
}
// 40 MiB and just under 4 GiB (the classic RIFF limit).
BENCHMARK(BM_OpenPcmWave)->Arg(40)->Arg(4095)->Unit(benchmark::kMillisecond);

// Source files that exist, so that segments with a memory cache set take
// references on them as in the program (a placeholder each: no heap is set).
const std::string& TakePath(int i)
{
    static std::vector<std::string> paths;
    if (paths.empty()) {
        for (int n = 0; n < 50; ++n) {
            char pattern[] = "/tmp/editor-bench-take-XXXXXX.wav";
            const int fd = mkstemps(pattern, 4);
            if (fd < 0)
                std::abort();
            close(fd);
            paths.emplace_back(pattern);
        }
        std::atexit([] {
            for (const std::string& path : paths)
                std::remove(path.c_str());
        });
    }
    return paths[static_cast<std::size_t>(i % 50)];
}

// The memory cache of the benchmarks run with Arg(1).
void UseCache(benchmark::State& state)
{
    static CAudioFileMemoryCache cache;
    SetAppAudioFileMemoryCache(state.range(0) ? &cache : nullptr);
    state.SetLabel(state.range(0) ? "sources referenced in the cache" : "no cache");
}

// A ten-hour stereo document of 10,000 segments (no sample is read), opened.
std::unique_ptr<WaveEditorModel> TenHourModel()
{
    SetEditableSizeLimit(0x18FFFFFFFFLL);
    auto model = std::make_unique<WaveEditorModel>();
    WaveDocument& doc = model->Document();
    doc.Reset("ten-hours.wav", kRate, 16, 2);
    constexpr int kSegments = 10000;
    const std::int64_t piece = kTenHours / kSegments;
    for (int i = 0; i < kSegments; ++i)
        doc.AppendFileRange(TakePath(i).c_str(), piece * 2, kRate, piece / 2, piece / 2 + piece, 16, 2, true,
                            nullptr);
    model->PushUndo(IDS_UNDO_OPEN);
    return model;
}

void BM_DeepSnapshot(benchmark::State& state)
{
    UseCache(state);
    auto model = TenHourModel();
    const WaveDocument& doc = model->Document();
    for (auto _ : state) {
        WaveSegment* left = CopySegmentList(doc.GetList(DOC_CHANNEL_LEFT), true);
        WaveSegment* right = CopySegmentList(doc.GetList(DOC_CHANNEL_RIGHT), true);
        FreeSegmentList(left);
        FreeSegmentList(right);
    }
}
BENCHMARK(BM_DeepSnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(50);

// Each step is timed alone; the steps around it (paused) bring the document
// back, so every iteration edits the same ten hours of 10,000 segments.
void BM_Cut(benchmark::State& state)
{
    UseCache(state);
    auto model = TenHourModel();
    const std::int64_t middle = kTenHours / 2;
    for (auto _ : state) {
        model->SetSelection(middle, middle + kRate * 60, SELECT_BOTH);
        CutSelection(*model);
        state.PauseTiming();
        UndoEdits(*model, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Cut)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_Paste(benchmark::State& state)
{
    UseCache(state);
    auto model = TenHourModel();
    model->SetSelection(kTenHours / 2, kTenHours / 2 + kRate * 60, SELECT_BOTH);
    CopySelection(*model);
    for (auto _ : state) {
        model->SetSelection(-1, -1, SELECT_BOTH);
        model->SetCursorFrame(kRate * 600);
        PasteClipboard(*model, false);
        state.PauseTiming();
        UndoEdits(*model, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_UndoRedo(benchmark::State& state)
{
    SetAppAudioFileMemoryCache(nullptr);
    auto model = TenHourModel();
    model->SetSelection(kTenHours / 2, kTenHours / 2 + kRate * 60, SELECT_BOTH);
    CutSelection(*model);
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        if (undo) {
            UndoEdits(*model, 0);
            state.PauseTiming();
            RedoEdits(*model, 0);
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            UndoEdits(*model, 0);
            state.ResumeTiming();
            RedoEdits(*model, 0);
        }
    }
}
BENCHMARK(BM_UndoRedo)->ArgName("undo0_redo1")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
