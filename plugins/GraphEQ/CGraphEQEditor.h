// The graphic equaliser's editor: a gain and a Q fader per band with their
// texts, the level faders with their dB texts, the power switch, four
// meters, the program menu, the Save button and the modified indicator.
#pragma once

#include "framework/gui/PeakMeters.h"

#include <string>

#include "AGraphEQ.h"
#include "framework/gui/EffectEditor.h"

namespace grapheq {

// Band k's faders stand at x = 97 + 36 k.
RECT GainFaderRect(int band);
RECT QFaderRect(int band);
RECT GainTextRect(int band);
RECT QTextRect(int band);
constexpr RECT kInputFaderRect = {48, 56, 64, 279};
constexpr RECT kOutputFaderRect = {650, 56, 666, 279};
constexpr RECT kInputTextRect = {14, 285, 48, 301};
constexpr RECT kOutputTextRect = {651, 285, 685, 301};
constexpr RECT kPowerRect = {23, 8, 52, 28};
constexpr RECT kModifiedRect = {216, 11, 259, 27};
constexpr RECT kSaveRect = {270, 11, 313, 27};
constexpr RECT kProgramButtonRect = {64, 11, 93, 28};
constexpr POINT kProgramMenuAt = {93, 14};
constexpr int kMeterTop = 56;
constexpr int kMeterHeight = 223;
constexpr int kMeterX[4] = {29, 38, 669, 678};
constexpr float kMeterFloorDb = -69.0f;
constexpr framework::PeakMeterLook kMeterLook{kMeterTop, kMeterHeight, kMeterFloorDb, 0.5f};

class GraphEQWindow : public framework::EditorWindow {
 public:
  explicit GraphEQWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CNewBitmapSlider gainFaders[CGraphEQ::kBands], qFaders[CGraphEQ::kBands];
  framework::CNewBitmapSlider inputFader, outputFader;
  framework::CNewBitmapSwitch power, programButton;
  float meterDb[4] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AGraphEQ* Eq() const { return static_cast<AGraphEQ*>(Effect()); }
  void FollowEffect();
  static void LevelMoved(int id, float value, void* user);
  bool Press(POINT pt);
  void OpenLevelPopup(int param, const RECT& rect);

  framework::CQVTBitmap powerOn_, powerOff_, bandTrack_, bandThumb_, levelTrack_, levelThumb_, meter_, menuPressed_,
      menuNormal_, save_, modified_;
  int levelEditing_ = -1;
  void EndLevelEntry() {
    levelEditing_ = -1;
    SetOwnPopupId(-1);
  }
  std::string levelText_[2];
  uint16_t lastCounter_ = 0xFFFF;
};

class CGraphEQEditor : public framework::EffectEditor {
 public:
  explicit CGraphEQEditor(framework::EffectShell* effect);
  GraphEQWindow* EqWindow() const { return static_cast<GraphEQWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace grapheq

// The deliverable: the graphic equaliser with its editor.
class AGraphEQWithEditor : public AGraphEQ {
 public:
  explicit AGraphEQWithEditor(audioMasterCallback host);
  grapheq::CGraphEQEditor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  grapheq::CGraphEQEditor* editor_;
};
