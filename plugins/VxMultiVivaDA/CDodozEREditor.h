// The six-band equaliser's editor: level sliders and meters, per band an on
// switch, a type text that cycles the type and knobs for frequency, gain and
// Q with their value texts, the power and spectrum switches, the program
// menu, the Save button, the modified indicator, and the response graph with
// its band handles and the output spectrum.
#pragma once

#include <atomic>
#include <string>

#include "AMultiVivaDA.h"
#include "SixBandGraph.h"
#include "framework/EditGesture.h"
#include "framework/gui/EffectEditor.h"
#include "framework/gui/PeakMeters.h"

namespace sixvivada {

constexpr int kBands = AMultiVivaDA::kBands;
constexpr RECT kGraphRect = {SixBandGraph::kLeft, SixBandGraph::kTop, SixBandGraph::kRight, SixBandGraph::kBottom};
constexpr RECT kInputSliderRect = {48, 255, 64, 388};
constexpr RECT kOutputSliderRect = {512, 255, 528, 388};
constexpr RECT kInputTextRect = {14, 395, 48, 411};
constexpr RECT kOutputTextRect = {513, 395, 547, 411};
constexpr RECT kPowerRect = {23, 7, 52, 27};
constexpr RECT kSpectrumRect = {93, 219, 125, 235};
constexpr RECT kProgramButtonRect = {64, 10, 89, 27};
constexpr POINT kProgramMenuAt = {89, 13};
constexpr RECT kModifiedRect = {216, 10, 259, 26};
constexpr RECT kSaveRect = {270, 10, 313, 26};
constexpr int kMeterTop = 255;
constexpr int kMeterX[4] = {29, 38, 531, 540};  // input left, right, output left, right
constexpr float kMeterFloorDb = -38.0f;
constexpr framework::PeakMeterLook kMeterLook{kMeterTop, 133, kMeterFloorDb, 0.25f};
constexpr COLORREF kHandleColour[kBands] = {RGB(0, 0, 204),  RGB(0, 153, 204), RGB(41, 204, 102),
                                            RGB(153, 0, 51), RGB(255, 0, 0),   RGB(255, 204, 60)};

// Band b (0..5) is centred on x = 179 + 59 b.
RECT FreqKnobRect(int band);
RECT GainKnobRect(int band);
RECT QKnobRect(int band);
RECT FreqTextRect(int band);
RECT GainTextRect(int band);
RECT QTextRect(int band);
RECT BandSwitchRect(int band);
RECT TypeTextRect(int band);

class CDodozEREditor;

class SixBandWindow : public framework::EditorWindow {
 public:
  explicit SixBandWindow(CDodozEREditor* editor);

  framework::CBitmapFreqKnob freqKnobs[kBands];
  framework::CQVTNewBitmapTumamiDC gainKnobs[kBands], qKnobs[kBands];
  framework::CNewBitmapSlider inputSlider, outputSlider;
  framework::CNewBitmapSwitch power, spectrum, programButton, bandSwitches[kBands];
  float meterDb[4] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  int dragBand = -1;
  const SixBandGraph& Graph() const;
  // The parameter whose value popup is open, -1 when none.
  int editingParam() const { return editing_; }

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A handle drag: one edit of each parameter it takes until the release.
  framework::EditGesture dragEdit_;
  struct Field {
    RECT rect;
    int param;
    int digits;
    int popupId;
  };
  AMultiVivaDA* Eq() const { return static_cast<AMultiVivaDA*>(Effect()); }
  // A knob or slider moved: the kit's handling, then its text and the graph.
  static void ControlMoved(int id, float value, void* user);
  // A rate handed over by the effect: the axis is rebuilt here, on this thread.
  void TakeRate();
  // The switches and texts follow the effect's values by the rules its texts use.
  void FollowEffect();
  bool Press(POINT pt);
  void OpenPopup(const Field& field);
  void Drag(POINT pt, bool switchOn);
  void DrawTexts(CDC* dc);
  void DrawGraph(CDC* dc);
  void DrawCurve(CDC* dc);

  framework::CQVTBitmap knob_, powerOn_, powerOff_, track_, thumb_, meter_, menuPressed_, menuNormal_, save_,
      modified_, spectrumOn_, spectrumOff_, bandOn_[kBands], bandOff_[kBands];
  CDodozEREditor* owner_;
  // Popup fields in hit-test order, then the type texts.
  Field fields_[2 + 3 * kBands]{};
  std::string shown_[2 + 4 * kBands];
  int editing_ = -1;
  void EndEntry() {
    editing_ = -1;
    SetOwnPopupId(-1);
  }
  uint16_t lastProcessCount_ = 0xFFFF, lastAnalysisCount_ = 0xFFFF;
};

class CDodozEREditor : public framework::EffectEditor {
 public:
  explicit CDodozEREditor(framework::EffectShell* effect);
  SixBandWindow* EqWindow() const { return static_cast<SixBandWindow*>(Window()); }

  // Kept here, with the effect's lifetime, not in the window the host may
  // close: the effect hands the rate over from any thread.
  SixBandGraph graph;
  std::atomic<bool> graphChanged{false};

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace sixvivada

// The deliverable: the six-band equaliser with its editor.
class AMultiVivaDAWithEditor : public AMultiVivaDA {
 public:
  explicit AMultiVivaDAWithEditor(audioMasterCallback host);
  sixvivada::CDodozEREditor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }
  void OnGraphChanged() override { editor_->graphChanged.store(true); }
  void OnRateChanged(double rate) override { editor_->graph.RequestRate(rate); }
  void ShowMessage(int32_t id) override;

 private:
  sixvivada::CDodozEREditor* editor_;
};
