// Painting a 1600 x 400 pixel waveform pane of a one-hour 16-bit stereo
// document from a warm peak cache, at full zoom-out, in between and at one
// frame a pixel, and the repaint after scrolling by one screen at one frame
// a pixel; beside them a plain copy of an image of the same size, the cost
// of merely touching the pixels.
#include "document/PeakCache.h"
#include "document/WaveDocument.h"
#include "editorviews/WaveEditorView.h"
#include "shell/WorkFolder.h"
#include "winui/Session.h"
#include "common/StereoWav.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFrames = 44100LL * 3600;
constexpr int kWidth = 1600;
constexpr int kHeight = 400;

std::string Folder() { return bench::ScratchFolder("views_bench"); }

std::string MakeHour()
{
    const std::string p = Folder() + "/hour.wav";
    bench::WriteStereo16Wav(p, kFrames, bench::NoiseFill(3));
    return p;
}

struct Scene {
    winui::UiSession session{winui::DisplayMode::Headless};
    PeakCache cache;
    std::string path;
    std::unique_ptr<WaveDocument> document;
    CQVTWaveEditor pane;
    CDC memory;
    CBitmap bitmap;
    CDC copyFrom;
    CBitmap copyBitmap;
    CBitmap* oldMemory = nullptr;
    CBitmap* oldCopy = nullptr;

    Scene()
    {
        std::string work = Folder() + "/";
        AppWorkFolder().Set(work.data());
        AppPeakCache() = &cache;
        path = MakeHour();
        if (!cache.ValidatePeakFile(path.c_str(), TRUE))
            cache.BuildPeakFileFromDisk(path.c_str(), nullptr, FALSE);
        cache.ValidatePeakFile(path.c_str(), TRUE); // held in memory: warm
        document = std::make_unique<WaveDocument>(path.c_str(), 0, 44100, 16, 2);
        document->AppendFileRange(path.c_str(), kFrames, 44100, 0, kFrames, 16, 2, false, nullptr);
        const int width = kWidth + ::GetSystemMetrics(SM_CXVSCROLL) + pane.rulerWidth();
        const int height = kHeight + ::GetSystemMetrics(SM_CYHSCROLL) + 3 * pane.charHeight();
        pane.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
        pane.AttachDocument(document.get());
        memory.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        oldMemory = memory.SelectObject(&bitmap);
        copyFrom.CreateCompatibleDC(nullptr);
        copyBitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        oldCopy = copyFrom.SelectObject(&copyBitmap);
    }
    ~Scene()
    {
        memory.SelectObject(oldMemory);
        copyFrom.SelectObject(oldCopy);
        pane.DestroyWindow();
        AppPeakCache() = nullptr;
    }

    void ShowAt(double framesPerPixel, std::int64_t first)
    {
        pane.SetFramesPerPixel(framesPerPixel);
        pane.UpdateHorizontalScrollRange();
        pane.ScrollToFrame(first, FALSE);
        pane.TakeScrollPositions();
    }
};

// Made on first use and ended before main returns, while the UI layer's
// own tables still exist.
std::unique_ptr<Scene>& SceneHolder()
{
    static std::unique_ptr<Scene> scene;
    return scene;
}

Scene& TheScene()
{
    if (!SceneHolder())
        SceneHolder() = std::make_unique<Scene>();
    return *SceneHolder();
}

void BM_PaintPane(benchmark::State& state)
{
    Scene& scene = TheScene();
    const double F = state.range(0) == 0 ? static_cast<double>(MaxFramesPerPixelFor(kFrames))
                                         : static_cast<double>(state.range(0));
    scene.ShowAt(F, state.range(0) == 0 ? 0 : kFrames / 3);
    for (auto _ : state) {
        scene.pane.RenderPane(&scene.memory);
        benchmark::ClobberMemory();
    }
    state.SetLabel("frames per pixel " + std::to_string(static_cast<long long>(F)));
}
BENCHMARK(BM_PaintPane)->Arg(0)->Arg(16384)->Arg(1024)->Arg(64)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScrollOneScreenAtOneFrameAPixel(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::int64_t first = kFrames / 4;
    scene.ShowAt(1, first);
    for (auto _ : state) {
        first += kWidth;
        scene.pane.ScrollToFrame(first, FALSE);
        scene.pane.TakeScrollPositions();
        scene.pane.RenderPane(&scene.memory);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScrollOneScreenAtOneFrameAPixel)->Unit(benchmark::kMillisecond);

// The yardstick: one copy of a 1600 x 400 image.
void BM_PlainImageCopy(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.memory.BitBlt(0, 0, kWidth, kHeight, &scene.copyFrom, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainImageCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    SceneHolder().reset();
    benchmark::Shutdown();
    return 0;
}
