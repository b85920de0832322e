// The tap delay effect with its editor window, as the module hands it out:
// six tap rows (on/off, time slider, gain and pan knobs, filter on/off, type,
// cutoff, Q and gain), the Input and Output faders with their meters, the
// feedback and balance sliders, tempo sync with its note menu, the power
// switch, the program menu, Save and the program-state indicator, each at
// its place on the 804 x 375 panel.
#pragma once

#include <array>

#include "framework/gui/EffectEditor.h"
#include "tapdelay/TapDelayEffect.h"

namespace tapdelay {

// A tap row's bottom edge; its top edge is 16 pixels higher.
constexpr int RowBottom(int tap) { return 96 + 39 * tap; }
constexpr int RowTop(int tap) { return RowBottom(tap) - 16; }
// A tap row's knob of a column whose value text starts at textLeft.
constexpr RECT RowKnob(int left, int tap) { return RECT{left, RowBottom(tap) - 25, left + 34, RowBottom(tap) + 9}; }
constexpr RECT RowText(int left, int right, int tap) { return RECT{left, RowTop(tap), right, RowBottom(tap)}; }

constexpr RECT kPowerRect = {23, 7, 52, 27};
constexpr RECT kProgramButtonRect = {64, 10, 79, 27};
constexpr RECT kInputRect = {32, 190, 48, 323};
constexpr RECT kOutputRect = {754, 190, 770, 323};
constexpr RECT kFeedbackOnRect = {314, 336, 328, 348};
constexpr RECT kFeedbackRect = {390, 333, 488, 349};
constexpr RECT kBalanceRect = {597, 333, 695, 349};
constexpr RECT kTempoSyncRect = {149, 336, 163, 348};
constexpr RECT kSyncNoteRect = {175, 334, 230, 350};
constexpr RECT kModifiedRect = {216, 10, 259, 26};
constexpr RECT kSaveRect = {270, 10, 313, 26};
constexpr int kMeterX[4] = {32, 41, 754, 763};  // input left, right, output left, right
constexpr int kMeterTop = 50;
// The sync note menu's commands: Quarter, 8th, 16th, 32th.
constexpr unsigned kFirstNoteCommand = 1000;

RECT TimeRect(int tap);
RECT FilterTypeRect(int tap);
// The value text of a parameter with a typed value, or an empty rectangle.
RECT ValueTextRect(int32_t param);

class TapDelayWindow : public framework::EditorWindow {
 public:
  explicit TapDelayWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CNewBitmapSlider input, output, feedback, balance;
  std::array<framework::CNewBitmapSlider, kTaps> time;
  std::array<framework::CQVTNewBitmapTumamiDC, kTaps> gain, pan, cutoff, q, filterGain;
  std::array<framework::CNewBitmapSwitch, kTaps> tapOn, filterOn;
  framework::CNewBitmapSwitch power, feedbackOn, tempoSync, programButton;
  float MeterDb(int m) const { return meterDb_[static_cast<size_t>(m)]; }

  TypedRange TypedOf(int param) const override { return InUnit(UnitOf(param), EditorWindow::TypedOf(param)); }
  double RealFromTyped(int param, double typed) const override { return RealFromUnit(UnitOf(param), typed); }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
  DECLARE_MESSAGE_MAP()

 private:
  // The levels and tap gains are linear gains typed in dB.
  static framework::TypedUnit UnitOf(int param);
  TapDelayEffect* Taps() const { return static_cast<TapDelayEffect*>(Effect()); }
  void StepFilterType(int tap);
  void OpenNoteMenu();
  void SetFromEditor(int32_t param, float value);

  framework::CQVTBitmap strip_, powerOff_, powerOn_, sliderTrack_, faderTrack_, faderThumb_, sliderThumb_, meter_,
      tapOff_, tapOn_, filterOff_, filterOn_, smallOff_, smallOn_, programUp_, programDown_, save_, modified_;
  std::array<float, 4> meterDb_{-38.0f, -38.0f, -38.0f, -38.0f};
  uint16_t lastCounter_ = 0xFFFF;
};

class TapDelayEditor : public framework::EffectEditor {
 public:
  explicit TapDelayEditor(framework::EffectShell* effect);
  TapDelayWindow* Panel() const { return static_cast<TapDelayWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override { return std::make_unique<TapDelayWindow>(this); }
};

class TapDelayWithEditor : public TapDelayEffect {
 public:
  explicit TapDelayWithEditor(audioMasterCallback host);
  TapDelayEditor* Editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(getParameter(kOnOff)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  TapDelayEditor* editor_;  // owned by the effect as its editor
};

}  // namespace tapdelay
