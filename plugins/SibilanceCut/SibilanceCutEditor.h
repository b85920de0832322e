// The de-esser's editor: six knobs, the Input and Output faders, the power,
// LISTEN, SIDE CHAIN and AUTO switches, the program menu, Save, the modified
// indicator, four level meters and the gain-reduction meter.
#pragma once

#include <array>

#include "SibilanceCut.h"
#include "framework/gui/EffectEditor.h"

namespace sibilancecut {

enum ControlId {
  kThresholdKnob = 100,
  kAttackKnob = 101,
  kReleaseKnob = 102,
  kRatioKnob = 103,
  kInputFader = 104,
  kOutputFader = 105,
  kAutoSwitch = 106,
  kPowerSwitch = 107,
  kLowFreqKnob = 108,
  kHiFreqKnob = 109,
  kListenSwitch = 111,
  kSideChainSwitch = 112,
  kProgramButton = 131,
};
constexpr RECT kListenRect = {168, 68, 182, 80};
constexpr RECT kSideChainRect = {168, 85, 182, 97};
constexpr RECT kAutoRect = {305, 56, 319, 68};
constexpr RECT kPowerRect = {23, 7, 52, 27};
constexpr RECT kModifiedRect = {141, 10, 184, 26};
constexpr RECT kSaveRect = {195, 10, 238, 26};
constexpr RECT kReductionRect = {198, 55, 208, 180};
constexpr int kMeterX[4] = {29, 38, 422, 431};
constexpr int kMeterTop = 45;
constexpr double kMeterFloorDb = -38.0;

class PanelWindow : public framework::EditorWindow {
 public:
  explicit PanelWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  // Threshold, AttackTime, ReleaseTime, Ratio, LowFreq, HiFreq
  std::array<framework::CQVTNewBitmapTumamiDC, 6> knobs;
  framework::CNewBitmapSlider input, output;
  framework::CNewBitmapSwitch power, listen, sideChain, autoThreshold, programButton;
  const std::array<double, 4>& MeterLevels() const { return meters_; }
  double ReductionDb() const { return reductionDb_; }
  // The levels' gains are typed in dB, as their texts show them.
  TypedRange TypedOf(int param) const override { return InUnit(UnitOf(param), EditorWindow::TypedOf(param)); }
  double RealFromTyped(int param, double typed) const override { return RealFromUnit(UnitOf(param), typed); }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  SibilanceCut* Effect() const { return static_cast<SibilanceCut*>(EditorWindow::Effect()); }
  static framework::TypedUnit UnitOf(int param) {
    return param == SibilanceCut::kOutput || param == SibilanceCut::kInput ? framework::kTypedDecibels
                                                                           : framework::kTypedReal;
  }

  framework::CQVTBitmap strip_, powerOn_, powerOff_, autoOn_, autoOff_, track_, thumb_, meter_, reduction_,
      listenOn_, listenOff_, sideOn_, sideOff_, menuPressed_, menuReleased_, save_, modified_;
  std::array<double, 4> meters_{kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  double reductionDb_ = 0.0;
  uint16_t lastCounter_ = 0xFFFF;
};

class Editor : public framework::EffectEditor {
 public:
  explicit Editor(framework::EffectShell* effect);
  PanelWindow* Panel() const { return static_cast<PanelWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace sibilancecut

// The module's effect: the de-esser with its editor.
class SibilanceCutWithEditor : public SibilanceCut {
 public:
  explicit SibilanceCutWithEditor(audioMasterCallback host);
  sibilancecut::Editor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  sibilancecut::Editor* editor_;
};
