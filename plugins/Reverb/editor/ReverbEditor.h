// The algorithmic reverb's editor: the power switch, six knobs (room size,
// reverb time, pre-delay, density, damping, balance) with their values, the
// output and input faders, the modified mark, the program menu and Save.
#pragma once

#include "framework/gui/EffectEditor.h"
#include "reverb/ReverbEffect.h"

namespace reverb {

namespace ui {

enum ControlId { kPowerSwitch = 1, kFirstKnob = 10, kOutputFader = 20, kInputFader = 21 };
constexpr int32_t kKnobCount = 6;  // parameters kRoomSize .. kBalance
constexpr RECT kPowerRect = {10, 8, 40, 28};
constexpr RECT KnobRect(int32_t k) { return RECT{20 + 58 * k, 42, 60 + 58 * k, 82}; }
constexpr RECT KnobTextRect(int32_t k) { return RECT{12 + 58 * k, 86, 68 + 58 * k, 102}; }
constexpr RECT kOutputRect = {400, 40, 420, 160};
constexpr RECT kInputRect = {376, 40, 396, 160};
constexpr RECT kModifiedRect = {10, 150, 22, 162};
constexpr RECT kProgramButtonRect = {30, 146, 60, 166};
constexpr POINT kProgramMenuAt = {60, 150};
constexpr RECT kSaveRect = {70, 146, 113, 162};

class ReverbWindow : public framework::EditorWindow {
 public:
  explicit ReverbWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CNewBitmapSwitch power;
  framework::CQVTNewBitmapTumamiDC knobs[kKnobCount];
  framework::CNewBitmapSlider output, input;
  framework::CNewBitmapSwitch programButton;

 protected:
  void SetupControls() override;

 private:
  framework::CQVTBitmap strip_, switchOff_, switchOn_, track_, thumb_, modified_, save_;
};

class Editor : public framework::EffectEditor {
 public:
  explicit Editor(framework::EffectShell* effect);
  ReverbWindow* Panel() const { return static_cast<ReverbWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace ui

// The effect with its editor, as the module delivers it. Every control
// change reaches the core through the effect, under the effect lock.
class AReverbWithEditor : public AReverb {
 public:
  explicit AReverbWithEditor(audioMasterCallback host);
  ui::Editor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(kOnOff)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  ui::Editor* editor_;
};

}  // namespace reverb
