// The modulation delay effect with its editor window, as the module hands it
// out: the large time knob that serves the time mode's own setting, the
// delay, tempo and note texts, the time-mode selector, six knobs with their
// values, the filter switches, the level knobs, four meters, the power
// switch, the preset menu, Save and the program-state indicator, each at its
// place on the 749 x 328 panel.
#pragma once

#include <array>

#include "framework/gui/EffectEditor.h"
#include "moddelay/ModDelayEffect.h"

namespace moddelay {

constexpr RECT kTimeKnobRect = {112, 78, 225, 191};
constexpr RECT kDelayTextRect = {330, 92, 416, 121};
constexpr RECT kBpmTextRect = {269, 140, 329, 167};
constexpr RECT kNoteTextRect = {400, 140, 456, 167};
constexpr RECT kFeedbackRect = {514, 71, 565, 122};
constexpr RECT kBalanceRect = {595, 154, 646, 205};
constexpr RECT kDepthRect = {119, 243, 170, 294};
constexpr RECT kRateRect = {253, 243, 304, 294};
constexpr RECT kHpfFreqRect = {399, 243, 450, 294};
constexpr RECT kLpfFreqRect = {533, 243, 584, 294};
constexpr RECT kHpfOnRect = {385, 302, 401, 318};
constexpr RECT kLpfOnRect = {519, 302, 535, 318};
constexpr RECT kPowerRect = {18, 12, 86, 43};
constexpr RECT kPresetButtonRect = {103, 12, 169, 43};
constexpr RECT kInputRect = {21, 261, 72, 312};
constexpr RECT kOutputRect = {678, 261, 729, 312};
constexpr RECT kTimeModeRect = {263, 185, 473, 214};
constexpr RECT kSaveRect = {352, 12, 418, 43};
constexpr RECT kModifiedRect = {275, 12, 343, 43};
constexpr int kMeterX[4] = {46, 55, 703, 712};  // input left, right, output left, right
constexpr int kMeterTop = 82;
constexpr int kMeterHeight = 132;
// The note menu's commands, one up per note from "1/64".
constexpr unsigned kFirstNoteCommand = 1200;

// A knob's value text: right of it or, for the balance, left of it.
RECT ValueTextRect(int32_t param);

class ModDelayWindow : public framework::EditorWindow {
 public:
  explicit ModDelayWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CQVTNewBitmapTumamiDC time, feedback, balance, depth, rate, input, output;
  framework::CBitmapFreqKnob hpfFreq, lpfFreq;
  framework::CNewBitmapSwitch power, presetButton, hpfOn, lpfOn;
  float MeterDb(int m) const { return meterDb_[static_cast<size_t>(m)]; }
  // The mode the time knob and texts were last set up for.
  int ShownMode() const { return shownMode_; }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  // A knob goes back to its default; the rest takes a second press.
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point) {
    if (!ResetKnobAt(point)) OnLButtonDown(flags, point);
  }
  DECLARE_MESSAGE_MAP()

 private:
  ModDelayEffect* Delay() const { return static_cast<ModDelayEffect*>(Effect()); }
  int Mode() const;
  // MS: the knob turns the delay and its text is typed into; BPM: the knob
  // and the tempo text serve the tempo; HOST: the knob stands still and no
  // time text is typed into. The note menu serves BPM and HOST.
  void ShowMode(int mode);
  void OpenNoteMenu();
  void DrawMeter(CDC* dc, int m);

  framework::CQVTBitmap bigStrip_, strip_, powerOff_, powerOn_, presetNormal_, presetOpen_, filterOff_, filterOn_,
      timeMode_, meter_, save_, modified_;
  CFont delayFont_, tempoFont_;
  std::array<float, 4> meterDb_{-38.0f, -38.0f, -38.0f, -38.0f};
  uint16_t lastCounter_ = 0xFFFF;
  int shownMode_ = -1;
};

class ModDelayEditor : public framework::EffectEditor {
 public:
  explicit ModDelayEditor(framework::EffectShell* effect);
  ModDelayWindow* Panel() const { return static_cast<ModDelayWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override { return std::make_unique<ModDelayWindow>(this); }
};

class ModDelayWithEditor : public ModDelayEffect {
 public:
  explicit ModDelayWithEditor(audioMasterCallback host);
  ModDelayEditor* Editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(getParameter(kOnOff)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }
  bool EditorWindowOpen() const override { return editor_->Window() != nullptr; }

 private:
  ModDelayEditor* editor_;  // owned by the effect as its editor
};

}  // namespace moddelay
