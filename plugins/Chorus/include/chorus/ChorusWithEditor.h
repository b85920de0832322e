// The chorus effect with its editor window, as the module hands it out: five
// knobs, the Input and Output faders with their meters, the power and
// PhaseSync switches, the preset menu button, Save and the program-state
// indicator, each at its place on the 467 x 227 panel.
#pragma once

#include <array>

#include "chorus/ChorusEffect.h"
#include "framework/gui/EffectEditor.h"

namespace chorus {

enum ControlId {
  kDepthKnob = 100,
  kRateKnob = 101,
  kPreDelayKnob = 102,
  kFeedbackKnob = 103,
  kInputFader = 104,
  kOutputFader = 105,
  kPowerSwitch = 106,
  kPhaseSyncSwitch = 107,
  kWetKnob = 108,
  kPresetButton = 127,
};

constexpr RECT kDepthRect = {134, 54, 168, 88};
constexpr RECT kRateRect = {214, 54, 248, 88};
constexpr RECT kPreDelayRect = {215, 138, 249, 172};
constexpr RECT kFeedbackRect = {296, 138, 330, 172};
constexpr RECT kWetRect = {296, 54, 330, 88};
constexpr RECT kInputRect = {48, 45, 64, 178};
constexpr RECT kOutputRect = {403, 45, 419, 178};
constexpr RECT kPowerRect = {23, 8, 52, 28};
constexpr RECT kPhaseSyncRect = {144, 149, 158, 161};
constexpr RECT kPresetButtonRect = {64, 11, 93, 28};
constexpr RECT kSaveRect = {265, 11, 308, 27};
constexpr RECT kModifiedRect = {211, 11, 254, 27};

struct ValueField {
  int32_t param;
  RECT rect;
  int digits;
  int popupId;
};
// In the order they are drawn.
constexpr ValueField kValueFields[] = {
    {kDepth, {127, 91, 175, 107}, 5, 120},    {kRate, {208, 91, 256, 107}, 4, 121},
    {kPreDelay, {208, 175, 256, 191}, 6, 122}, {kFeedback, {289, 175, 337, 191}, 5, 123},
    {kWetLevel, {289, 91, 337, 107}, 5, 126}, {kOutput, {404, 184, 438, 200}, 5, 125},
    {kInput, {14, 184, 48, 200}, 5, 124},
};
constexpr int kMeterX[4] = {29, 38, 422, 431};  // input left, right, output left, right
constexpr int kMeterTop = 45;

class ChorusWindow : public framework::EditorWindow {
 public:
  explicit ChorusWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CQVTNewBitmapTumamiDC depth, rate, preDelay, feedback, wet;
  framework::CNewBitmapSlider input, output;
  framework::CNewBitmapSwitch power, phaseSync, presetButton;
  float MeterDb(int m) const { return meterDb_[static_cast<size_t>(m)]; }

  // The levels are typed in dB, FeedBack and WetLevel in percent, as their texts show them.
  TypedRange TypedOf(int param) const override { return InUnit(UnitOf(param), EditorWindow::TypedOf(param)); }
  double RealFromTyped(int param, double typed) const override { return RealFromUnit(UnitOf(param), typed); }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;

 private:
  static framework::TypedUnit UnitOf(int param);
  ChorusEffect* Chorus() const { return static_cast<ChorusEffect*>(Effect()); }

  framework::CQVTBitmap strip_, powerOn_, powerOff_, syncOn_, syncOff_, track_, thumb_, meter_, presetPressed_,
      presetReleased_, save_, modified_;
  std::array<float, 4> meterDb_{-38.0f, -38.0f, -38.0f, -38.0f};
  uint16_t lastCounter_ = 0xFFFF;
};

class ChorusEditor : public framework::EffectEditor {
 public:
  explicit ChorusEditor(framework::EffectShell* effect);
  ChorusWindow* Panel() const { return static_cast<ChorusWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override { return std::make_unique<ChorusWindow>(this); }
};

class ChorusWithEditor : public ChorusEffect {
 public:
  explicit ChorusWithEditor(audioMasterCallback host);
  ChorusEditor* Editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(getParameter(kOnOff)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  ChorusEditor* editor_;  // owned by the effect as its editor
};

}  // namespace chorus
