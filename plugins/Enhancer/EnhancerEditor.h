// The enhancer's editor: four sliders and two faders with their values, the
// power switch, the program menu, Save, the modified indicator and four peak
// meters.
#pragma once

#include <array>

#include "Enhancer.h"
#include "framework/gui/EffectEditor.h"

namespace enhancer {

enum ControlId {
  kFrequencySlider = 100,
  kLowBoostSlider = 101,
  kDepthSlider = 102,
  kMixSlider = 103,
  kInputFader = 104,
  kOutputFader = 105,
  kPowerSwitch = 106,
  kProgramButton = 126,
};
constexpr RECT kSliderRects[4] = {{120, 50, 144, 176}, {188, 50, 212, 176}, {256, 50, 280, 176}, {323, 50, 347, 176}};
constexpr RECT kSliderTexts[4] = {{109, 181, 157, 197}, {177, 181, 225, 197}, {245, 181, 293, 197}, {312, 181, 360, 197}};
constexpr RECT kInputRect = {48, 45, 64, 178};
constexpr RECT kOutputRect = {403, 45, 419, 178};
constexpr RECT kPowerRect = {23, 8, 52, 28};
constexpr RECT kProgramButtonRect = {64, 11, 93, 28};
constexpr RECT kModifiedRect = {211, 11, 254, 27};
constexpr RECT kSaveRect = {265, 11, 308, 27};
constexpr int kMeterX[4] = {29, 38, 422, 431};  // input left, right, output left, right
constexpr int kMeterTop = 45;
constexpr double kMeterFloorDb = -38.0;

class PanelWindow : public framework::EditorWindow {
 public:
  explicit PanelWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  std::array<framework::CNewBitmapSlider, 4> sliders;  // Frequency, LowBoost, Depth, Mix
  framework::CNewBitmapSlider input, output;
  framework::CNewBitmapSwitch power, programButton;
  const std::array<double, 4>& MeterLevels() const { return meters_; }
  // The levels' gains are typed in dB, as their texts show them.
  TypedRange TypedOf(int param) const override { return InUnit(UnitOf(param), EditorWindow::TypedOf(param)); }
  double RealFromTyped(int param, double typed) const override { return RealFromUnit(UnitOf(param), typed); }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;

 private:
  Enhancer* Effect() const { return static_cast<Enhancer*>(EditorWindow::Effect()); }
  static framework::TypedUnit UnitOf(int param) {
    return param == Enhancer::kOutput || param == Enhancer::kInput ? framework::kTypedDecibels : framework::kTypedReal;
  }

  framework::CQVTBitmap powerOn_, powerOff_, sliderTrack_, sliderThumb_, faderTrack_, faderThumb_, meter_,
      menuPressed_, menuReleased_, save_, modified_;
  std::array<double, 4> meters_{kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
};

class Editor : public framework::EffectEditor {
 public:
  explicit Editor(framework::EffectShell* effect);
  PanelWindow* Panel() const { return static_cast<PanelWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace enhancer

// The module's effect: the enhancer with its editor.
class EnhancerWithEditor : public Enhancer {
 public:
  explicit EnhancerWithEditor(audioMasterCallback host);
  enhancer::Editor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  enhancer::Editor* editor_;
};
