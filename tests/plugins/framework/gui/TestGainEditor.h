// The test gain plug-in with an editor made of the kit's controls: a power
// switch, a gain knob and a gain fader sharing the gain, the gain's value
// text and the modified indicator.
#pragma once

#include "ShellTestGain.h"
#include "framework/gui/EffectEditor.h"

namespace testgain {

// Control ids and layout, for the tests.
enum ControlId { kPowerSwitch = 1, kGainKnob = 2, kGainSlider = 3 };
constexpr RECT kPowerRect = {10, 10, 40, 30};
constexpr RECT kKnobRect = {60, 30, 100, 70};
constexpr RECT kKnobLabelRect = {50, 74, 110, 90};
constexpr int kGainPopupId = 210;
constexpr RECT kSliderRect = {150, 10, 170, 130};
constexpr RECT kModifiedRect = {10, 118, 22, 130};
constexpr RECT kProgramButtonRect = {30, 96, 60, 116};
constexpr POINT kProgramMenuAt = {60, 100};
constexpr RECT kSaveRect = {70, 96, 113, 112};

class GainWindow : public framework::EditorWindow {
 public:
  explicit GainWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CNewBitmapSwitch power;
  framework::CQVTNewBitmapTumamiDC knob;
  framework::CNewBitmapSlider slider;
  framework::CNewBitmapSwitch programButton;

 protected:
  void SetupControls() override;

 private:
  framework::CQVTBitmap strip_, switchOff_, switchOn_, track_, thumb_, modified_, save_;
};

class Editor : public framework::EffectEditor {
 public:
  explicit Editor(framework::EffectShell* effect);
  GainWindow* TestWindow() const { return static_cast<GainWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace testgain

class ShellTestGainWithEditor : public ShellTestGain {
 public:
  explicit ShellTestGainWithEditor(audioMasterCallback host);
  testgain::Editor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  testgain::Editor* editor_;
};
