// The two-band equaliser's editor: six knobs, the level faders with their
// dB texts, the power switch, a type radio group per band, four meters, the
// program menu, the Save button and the modified indicator.
#pragma once

#include "framework/gui/PeakMeters.h"

#include <string>

#include "AEQ2Band.h"
#include "framework/gui/EffectEditor.h"

namespace twovivada {

constexpr RECT kPowerRect = {18, 8, 47, 28};
constexpr RECT kInputFaderRect = {48, 45, 64, 178};
constexpr RECT kOutputFaderRect = {403, 45, 419, 178};
constexpr RECT kInputTextRect = {14, 184, 48, 200};
constexpr RECT kOutputTextRect = {404, 184, 438, 200};
constexpr RECT kModifiedRect = {211, 11, 254, 27};
constexpr RECT kSaveRect = {265, 11, 308, 27};
constexpr RECT kProgramButtonRect = {59, 11, 88, 28};
constexpr POINT kProgramMenuAt = {88, 14};
constexpr int kMeterTop = 45;
constexpr int kMeterX[4] = {29, 38, 422, 431};  // input left, right, output left, right
constexpr float kMeterFloorDb = -38.0f;
constexpr framework::PeakMeterLook kMeterLook{kMeterTop, 133, kMeterFloorDb, 0.25f};
// The type buttons of band b (0, 1), type t (LOW, PEAK, Hi).
RECT TypeRect(int band, int type);

class EQ2BandWindow : public framework::EditorWindow {
 public:
  explicit EQ2BandWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CQVTNewBitmapTumamiDC knobs[6];
  framework::CNewBitmapSlider inputFader, outputFader;
  framework::CNewBitmapSwitch power, programButton;
  framework::CNewBitmapSwitch types[2][3];
  float meterDb[4] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AEQ2Band* Eq() const { return static_cast<AEQ2Band*>(Effect()); }
  // The power switch, the type buttons and the level texts follow the
  // effect's values by the rules its texts use.
  void FollowEffect();
  static void LevelMoved(int id, float value, void* user);
  bool Press(POINT pt);
  void OpenLevelPopup(int param, const RECT& rect);

  framework::CQVTBitmap strip_, powerOn_, powerOff_, typeOn_, typeOff_, track_, thumb_, meter_, menuPressed_,
      menuNormal_, save_, modified_;
  int levelEditing_ = -1;
  void EndLevelEntry() {
    levelEditing_ = -1;
    SetOwnPopupId(-1);
  }
  std::string levelText_[2];
  uint16_t lastCounter_ = 0xFFFF;
};

class CEQ2BandEditor : public framework::EffectEditor {
 public:
  explicit CEQ2BandEditor(framework::EffectShell* effect);
  EQ2BandWindow* EqWindow() const { return static_cast<EQ2BandWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace twovivada

// The deliverable: the equaliser with its editor.
class AEQ2BandWithEditor : public AEQ2Band {
 public:
  explicit AEQ2BandWithEditor(audioMasterCallback host);
  twovivada::CEQ2BandEditor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  twovivada::CEQ2BandEditor* editor_;
};
