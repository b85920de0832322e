// A whole-panel repaint of the eight-band equaliser's editor (698 x 557, 34
// controls, 22 value texts, graph and meters) and of the mid/side
// equaliser's (839 x 482, 30 controls, 18 value texts, 6 meters), each
// beside one plain copy of a bitmap of the panel's size onto the same
// window: what a repaint costs over the copy it ends with.
#include <benchmark/benchmark.h>

#include <memory>

#include "CEightVivaDAEditor.h"
#include "MidSideGainEQEditor.h"
#include "TestHost.h"
#include "winui/Dc.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinUser.h"

namespace {

AEffect* EightBand(audioMasterCallback host) { return framework::CreateEffect<AEightVivaDAWithEditor>(host); }
AEffect* MidSide(audioMasterCallback host) { return framework::CreateEffect<AMidSideGainEQWithEditor>(host); }

// The plug-in's editor open in the scripted host, its first paint done.
struct OpenEditor {
  explicit OpenEditor(VstPluginEntry entry) {
    if (!host.Create(entry)) return;
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    if (host.Dispatch(effEditOpen, 0, 0, nullptr) != 1) return;
    ERect* rect = nullptr;
    host.Dispatch(effEditGetRect, 0, 0, &rect);
    auto* effect = static_cast<framework::EffectShell*>(static_cast<AudioEffect*>(host.effect()->object));
    window = static_cast<framework::EffectEditor*>(effect->getEditor())->Window();
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    winui::RenderWindow(window->GetSafeHwnd());
  }
  ~OpenEditor() {
    if (window != nullptr) host.Dispatch(effEditClose);
  }
  TestHost host;
  framework::EditorWindow* window = nullptr;
  int width = 0, height = 0;
};

void Repaint(benchmark::State& state, VstPluginEntry entry) {
  OpenEditor editor(entry);
  if (editor.window == nullptr) {
    state.SkipWithError("editor not opened");
    return;
  }
  for (auto _ : state) {
    editor.window->Invalidate(FALSE);
    editor.window->SendMessage(WM_PAINT);
  }
  state.counters["pixels"] = editor.width * editor.height;
}

void Copy(benchmark::State& state, VstPluginEntry entry) {
  OpenEditor editor(entry);
  if (editor.window == nullptr) {
    state.SkipWithError("editor not opened");
    return;
  }
  CClientDC dc(editor.window);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, editor.width, editor.height);
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, editor.width, editor.height, RGB(40, 50, 60));
  for (auto _ : state) {
    dc.BitBlt(0, 0, editor.width, editor.height, &memory, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  memory.SelectObject(old);
}

void BM_EightBandEditorRepaint(benchmark::State& state) { Repaint(state, &EightBand); }
void BM_EightBandPanelCopy(benchmark::State& state) { Copy(state, &EightBand); }
void BM_MidSideEditorRepaint(benchmark::State& state) { Repaint(state, &MidSide); }
void BM_MidSidePanelCopy(benchmark::State& state) { Copy(state, &MidSide); }
BENCHMARK(BM_EightBandEditorRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBandPanelCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidSideEditorRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidSidePanelCopy)->Unit(benchmark::kMillisecond);

}  // namespace

// The layer's session spans the run and ends before the process does.
int main(int argc, char** argv) {
  winui::UiSession session(winui::DisplayMode::Headless);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
