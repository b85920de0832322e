// The eight-band equaliser's editor: the response graph with the analyser
// and the band points, the level faders and meters, eight band columns of
// switches, selectors and knobs with their value texts, the power switch,
// the program menu, the Save button and the modified indicator.
#pragma once

#include <atomic>

#include "AEightVivaDA.h"
#include "EightBandGraph.h"
#include "framework/gui/EffectEditor.h"

namespace eightband {

RECT BandSwitchRect(int band);
RECT FreqKnobRect(int band);
RECT GainKnobRect(int band);
RECT QKnobRect(int band);
RECT SelectorRect(int band);
constexpr RECT kInputFaderRect = {56, 289, 81, 507};
constexpr RECT kOutputFaderRect = {615, 289, 640, 507};
constexpr RECT kInputTextRect = {17, 508, 61, 524};
constexpr RECT kOutputTextRect = {620, 508, 664, 524};
constexpr RECT kPowerRect = {20, 13, 53, 36};
constexpr RECT kProgramButtonRect = {59, 13, 92, 36};
constexpr RECT kSpectrumRect = {94, 287, 126, 303};
constexpr RECT kCompareRect = {209, 13, 252, 29};
constexpr RECT kSaveRect = {257, 13, 300, 29};
constexpr POINT kProgramMenuAt = {92, 16};
constexpr int kMeterX[4] = {37, 49, 640, 652};
constexpr int kMeterTop = 294;
constexpr float kMeterFloorDb = -38.0f;

class CEightVivaDAEditor;

class EightBandWindow : public framework::EditorWindow {
 public:
  explicit EightBandWindow(CEightVivaDAEditor* editor);

  framework::CQVTNewBitmapTumamiDC freqKnobs[8], gainKnobs[8], qKnobs[8];
  framework::CNewBitmapSlider inputFader, outputFader;
  framework::CNewBitmapSwitch power, programButton, bandSwitches[8];
  float meterDb[4] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  int dragPoint = -1;
  const EightBandGraph& Graph() const { return graph_; }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AEightVivaDA* Eq() const { return static_cast<AEightVivaDA*>(Effect()); }
  static void BandControlChanged(int id, float value, void* user);
  void RebuildAxis();
  bool Press(POINT pt);
  void StepSelector(int band);
  void Drag(POINT pt, bool switchOn);
  LRESULT Route(UINT message, WPARAM wParam, LPARAM lParam);
  void DrawMeter(CDC* dc, int meter);
  void DrawResponse(CDC* dc);
  void DrawSpectrum(CDC* dc);
  void DrawSelectors(CDC* dc);

  framework::CQVTBitmap powerOn_, powerOff_, knob_, track_, thumb_, meter_, menuPressed_, menuNormal_, save_,
      modified_, typeStrip_, slopeStrip_, spectrumOn_, spectrumOff_, bandOn_[8], bandOff_[8];
  CEightVivaDAEditor* owner_;
  EightBandGraph graph_;
  POINT pressedAt_{-1, -1};
  int pressedSelector_ = -1;
  uint16_t lastProcessCount_ = 0xFFFF, lastSpectrumCount_ = 0xFFFF;
};

class CEightVivaDAEditor : public framework::EffectEditor {
 public:
  explicit CEightVivaDAEditor(framework::EffectShell* effect);
  EightBandWindow* EqWindow() const { return static_cast<EightBandWindow*>(Window()); }

  // Marks set from any thread; the window acts on them at its next idle.
  // They live here, with the effect's lifetime, not in the window that the
  // host may close meanwhile.
  std::atomic<bool> rateChanged{false}, graphChanged{false};

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace eightband

// The deliverable: the eight-band equaliser with its editor.
class AEightVivaDAWithEditor : public AEightVivaDA {
 public:
  explicit AEightVivaDAWithEditor(audioMasterCallback host);
  eightband::CEightVivaDAEditor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }
  void OnGraphChanged() override { editor_->graphChanged.store(true); }
  void OnRateChanged() override { editor_->rateChanged.store(true); }
  void ShowMessage(int32_t id) override;

 private:
  eightband::CEightVivaDAEditor* editor_;
};
