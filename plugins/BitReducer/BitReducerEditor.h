// The bit reducer's editor: four faders with their values, the power and
// MONO switches, the hold and ramp mode buttons, the program menu, Save,
// the modified indicator and four peak meters.
#pragma once

#include <array>

#include "BitReducer.h"
#include "framework/gui/EffectEditor.h"
#include "framework/gui/SpinEditWnd.h"

namespace bitreducer {

enum ControlId {
  kSampleDivideFader = 100,
  kBitWidthFader = 101,
  kInputFader = 103,
  kOutputFader = 104,
  kMonoSwitch = 105,
  kHoldButton = 107,
  kRampButton = 108,
  kPowerSwitch = 109,
  kProgramButton = 126,
};
constexpr RECT kSampleDivideRect = {118, 48, 142, 179};
constexpr RECT kBitWidthRect = {189, 48, 213, 179};
constexpr RECT kInputRect = {48, 48, 64, 181};
constexpr RECT kOutputRect = {403, 48, 419, 181};
constexpr RECT kMonoRect = {346, 99, 360, 111};
constexpr RECT kHoldRect = {257, 99, 271, 111};
constexpr RECT kRampRect = {289, 99, 303, 111};
constexpr RECT kPowerRect = {24, 7, 49, 28};
constexpr RECT kProgramButtonRect = {63, 10, 90, 29};
constexpr RECT kModifiedRect = {216, 10, 259, 26};
constexpr RECT kSaveRect = {270, 10, 313, 26};
constexpr int kMeterX[4] = {29, 38, 422, 431};  // input left, right, output left, right
constexpr int kMeterTop = 48;
constexpr double kMeterFloorDb = -38.0;
constexpr RECT kSampleDivideTextRect = {106, 185, 154, 201};
constexpr RECT kBitWidthTextRect = {177, 185, 225, 201};

class PanelWindow : public framework::EditorWindow {
 public:
  explicit PanelWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CNewBitmapSlider sampleDivide, bitWidth, input, output;
  framework::CNewBitmapSwitch power, mono, hold, ramp, programButton;
  // The meters' levels in dB as last drawn.
  const std::array<double, 4>& MeterLevels() const { return meters_; }
  // The whole-number popup of the two step counts.
  framework::CQVTSpinEditWnd& StepPopup() { return steps_; }
  // The levels' gains are typed in dB, as their texts show them.
  TypedRange TypedOf(int param) const override { return InUnit(UnitOf(param), EditorWindow::TypedOf(param)); }
  double RealFromTyped(int param, double typed) const override { return RealFromUnit(UnitOf(param), typed); }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  BitReducer* Effect() const;
  static framework::TypedUnit UnitOf(int param) {
    return param == BitReducer::kOutput || param == BitReducer::kInput ? framework::kTypedDecibels
                                                                       : framework::kTypedReal;
  }
  void DrawMeter(CDC* dc, int x, double db);
  // Opens the step popup when the point is on a step count's text.
  bool OpenStepPopup(CPoint point);
  void EndStepEntry();

  framework::CQVTBitmap powerOn_, powerOff_, buttonOn_, buttonOff_, divideTrack_, widthTrack_, stepThumb_,
      inputTrack_, outputTrack_, levelThumb_, meter_, menuPressed_, menuReleased_, save_, modified_;
  std::array<double, 4> meters_{kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  int holdShown_ = -1;
  framework::CQVTSpinEditWnd steps_;
  int stepsParam_ = -1;
};

class Editor : public framework::EffectEditor {
 public:
  explicit Editor(framework::EffectShell* effect);
  PanelWindow* Panel() const { return static_cast<PanelWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace bitreducer

// The module's effect: the bit reducer with its editor.
class BitReducerWithEditor : public BitReducer {
 public:
  explicit BitReducerWithEditor(audioMasterCallback host);
  bitreducer::Editor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  bitreducer::Editor* editor_;
};
