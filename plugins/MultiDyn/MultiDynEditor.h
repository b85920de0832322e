// The four-band compressor's editor: four knobs and a switch per band, the
// Input and Output faders, the power switch, the band graph in which the
// crossovers and band levels are dragged, four level meters, the program
// menu, Save and the modified indicator.
#pragma once

#include <array>

#include "MultiDyn.h"
#include "framework/gui/EffectEditor.h"

namespace multidyn {

constexpr RECT kGraphRect = {101, 76, 617, 203};
constexpr RECT kPowerRect = {12, 12, 41, 32};
constexpr RECT kModifiedRect = {270, 17, 313, 33};
constexpr RECT kSaveRect = {324, 17, 367, 33};
constexpr int kMeterX[4] = {48, 57, 640, 649};
constexpr int kMeterTop = 76;
constexpr double kMeterFloorDb = -36.0;

// The graph's axes: a piecewise linear frequency scale and 4.2 pixels per dB.
int FrequencyX(double hz);
double XFrequency(int x);
int LevelY(double db);
double YLevel(int y);

// What a point of the graph would take: a band level, a crossover, or both.
struct GraphHit {
  int level = -1;      // parameter 11, 17, 23 or 29
  int crossover = -1;  // parameter 3, 4 or 5
  bool leftEdge = false;  // the crossover is the band's left edge
};

class PanelWindow : public framework::EditorWindow {
 public:
  explicit PanelWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  // per band: Threshold, AttackTime, ReleaseTime, Ratio
  std::array<std::array<framework::CQVTNewBitmapTumamiDC, 4>, 4> knobs;
  std::array<framework::CNewBitmapSwitch, 4> bandSwitches;
  framework::CNewBitmapSlider input, output;
  framework::CNewBitmapSwitch power, programButton;
  const std::array<double, 4>& MeterLevels() const { return meters_; }
  GraphHit HitGraph(CPoint point) const;
  // The levels' gains are typed in dB, as their texts show them.
  TypedRange TypedOf(int param) const override { return InUnit(UnitOf(param), EditorWindow::TypedOf(param)); }
  double RealFromTyped(int param, double typed) const override { return RealFromUnit(UnitOf(param), typed); }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  MultiDyn* Effect() const { return static_cast<MultiDyn*>(EditorWindow::Effect()); }
  static framework::TypedUnit UnitOf(int param) {
    return param == MultiDyn::kOutput || param == MultiDyn::kInput ? framework::kTypedDecibels : framework::kTypedReal;
  }
  void DrawGraph(CDC* dc);
  void DrawHandles(CDC* dc);
  // The cursor over the graph: a resize arrow where a drag would start.
  void ShowGraphCursor(CPoint point);
  // The band's left and right x and its top y in the graph.
  RECT BandArea(int band) const;

  framework::CQVTBitmap strip_, powerOn_, powerOff_, bandOn_, bandOff_, track_, thumb_, meter_, menuPressed_,
      menuReleased_, save_, modified_;
  std::array<double, 4> meters_{kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  int dragCrossover_ = -1;  // parameter 3, 4 or 5
  int dragLevel_ = -1;      // parameter 11, 17, 23 or 29
  std::array<double, 4> shownGraph_{};
};

class Editor : public framework::EffectEditor {
 public:
  explicit Editor(framework::EffectShell* effect);
  PanelWindow* Panel() const { return static_cast<PanelWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace multidyn

// The module's effect: the four-band compressor with its editor.
class MultiDynWithEditor : public MultiDyn {
 public:
  explicit MultiDynWithEditor(audioMasterCallback host);
  multidyn::Editor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  multidyn::Editor* editor_;
};
