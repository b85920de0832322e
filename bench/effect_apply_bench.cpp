// Applying the preview slot's gain to a one-hour stereo 16-bit selection
// (render into a work file, undo record, splice), beside the offline render
// of the same range through the same slot into a file and nothing more.
// Run with TMPDIR on a tmpfs, or the disk's own noise outweighs the splice.
#include "common/StereoWav.h"

#include "editor/WaveEditorModel.h"
#include "pluginhost/EngineHost.h"
#include "pluginhost/PluginHost.h"
#include "pluginhostui/EffectApply.h"
#include "shell/WorkFolder.h"
#include "VxWaveCore/FormatRecord.h"
#include "winui/Session.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr DWORD kRate = 44100;
constexpr std::int64_t kHour = 3600LL * kRate;
const std::string kGain = QA_GAIN_MODULE;

std::string Folder()
{
    static const std::string folder = bench::ScratchFolder("qa-effect-apply-bench");
    return folder;
}

const std::string& HourFile()
{
    static const std::string path = [] {
        const std::string file = Folder() + "/hour.wav";
        bench::WriteStereo16Wav(file, kHour, [](std::int16_t* block, std::int64_t first, std::int64_t n) {
            for (std::int64_t i = 0; i < n; ++i)
                block[i] = static_cast<std::int16_t>(((first + i) / 2) & 0x7FFF);
        });
        return file;
    }();
    return path;
}

void OpenHour(WaveEditorModel& model)
{
    SetEditableSizeLimit(0x18FFFFFFFFLL);
    WaveDocument& doc = model.Document();
    doc.Reset(HourFile().c_str(), kRate, 16, 2);
    doc.AppendFileRange(HourFile().c_str(), kHour, kRate, 0, kHour, 16, 2, false, nullptr);
    model.PushUndo(0);
}

// The gain in the preview slot, the engine and its controller, the work folder.
struct Bench {
    Bench()
    {
        char folder[MAX_PATH] = {};
        std::strncpy(folder, (Folder() + "/").c_str(), MAX_PATH - 1);
        AppWorkFolder().Set(folder);
        SetPluginHost(&host);
        PluginListEntry entry;
        entry.name = "Gain";
        entry.path = kGain;
        host.PluginList().push_back(entry);
        loaded = host.LoadPreviewPlugin(kGain, "Gain", kRate) == 1;
        SetOperationPluginHost(&engine);
        controller.SetMainEffect(GUID{});
    }
    ~Bench()
    {
        SetOperationPluginHost(nullptr);
        SetPluginHost(nullptr);
    }
    winui::UiSession session{winui::DisplayMode::Headless};
    PluginHost host;
    EngineHost engine{host};
    CWaveOperationController controller;
    bool loaded = false;
};

void RemoveWorkFiles()
{
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.path().filename().string().rfind("QR_", 0) == 0 || entry.path().filename() == "render.wav")
            std::filesystem::remove(entry.path());
}

void BM_ApplyToAnHourSelection(benchmark::State& state)
{
    Bench bench;
    if (!bench.loaded)
        state.SkipWithError("the gain did not load");
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<WaveEditorModel>();
        OpenHour(*model);
        state.ResumeTiming();
        EffectApplyRequest request;
        request.pluginName = "Gain";
        if (ApplyPreviewEffect(*model, bench.controller, request) != 1)
            state.SkipWithError("apply failed");
        state.PauseTiming();
        model.reset();
        RemoveWorkFiles();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kHour * 4);
}
BENCHMARK(BM_ApplyToAnHourSelection)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

// The same render call the apply makes, into a file of its own.
void BM_OfflineRenderOfTheSameSelection(benchmark::State& state)
{
    Bench bench;
    if (!bench.loaded)
        state.SkipWithError("the gain did not load");
    WaveEditorModel model;
    OpenHour(model);
    WaveDocument& doc = model.Document();
    const CQVTWAVEFORMATEX format(2, kRate, 16, 0);
    const std::string target = Folder() + "/render.wav";
    for (auto _ : state) {
        bench.host.StartPreviewProcessing();
        bench.host.SetPreviewTotalSamples(kHour);
        const int result = bench.controller.RenderDocument(target.c_str(), &format, &doc, 1, 1, 0, kHour, 204, 204,
                                                           nullptr, 204, 204, 2, 1, nullptr, nullptr, nullptr, 0, 0,
                                                           1, 0, 0);
        if (result != kOperationStarted)
            state.SkipWithError("render failed");
        state.PauseTiming();
        RemoveWorkFiles();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kHour * 4);
}
BENCHMARK(BM_OfflineRenderOfTheSameSelection)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
