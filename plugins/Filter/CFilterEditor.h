// The filter's editor: the cut-off fader with its text, the HPF and LPF
// radio buttons, the level faders with their dB texts, the power switch, four
// meters, the program menu, the Save button and the modified indicator.
#pragma once

#include "framework/gui/PeakMeters.h"

#include <string>

#include "AFilter.h"
#include "framework/gui/EffectEditor.h"

namespace filter {

constexpr RECT kCutOffFaderRect = {180, 50, 204, 176};
constexpr RECT kCutOffTextRect = {169, 181, 217, 197};
constexpr RECT kHighPassRect = {258, 114, 272, 126};
constexpr RECT kLowPassRect = {258, 131, 272, 143};
constexpr RECT kInputFaderRect = {48, 45, 64, 178};
constexpr RECT kOutputFaderRect = {403, 45, 419, 178};
constexpr RECT kInputTextRect = {14, 184, 48, 200};
constexpr RECT kOutputTextRect = {404, 184, 438, 200};
constexpr RECT kPowerRect = {18, 8, 47, 28};
constexpr RECT kModifiedRect = {211, 11, 254, 27};
constexpr RECT kSaveRect = {265, 11, 308, 27};
constexpr RECT kProgramButtonRect = {59, 11, 88, 28};
constexpr POINT kProgramMenuAt = {88, 14};
constexpr int kMeterTop = 45;
constexpr int kMeterX[4] = {29, 38, 422, 431};
constexpr float kMeterFloorDb = -38.0f;
constexpr framework::PeakMeterLook kMeterLook{kMeterTop, 133, kMeterFloorDb, 0.25f};

class FilterWindow : public framework::EditorWindow {
 public:
  explicit FilterWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  framework::CNewBitmapSlider cutOffFader, inputFader, outputFader;
  framework::CNewBitmapSwitch power, highPass, lowPass, programButton;
  float meterDb[4] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AFilter* Fx() const { return static_cast<AFilter*>(Effect()); }
  void FollowEffect();
  static void LevelMoved(int id, float value, void* user);
  bool Press(POINT pt);
  void OpenLevelPopup(int param, const RECT& rect);

  framework::CQVTBitmap powerOn_, powerOff_, radioOn_, radioOff_, cutTrack_, cutThumb_, levelTrack_, levelThumb_,
      meter_, menuPressed_, menuNormal_, save_, modified_;
  int levelEditing_ = -1;
  void EndLevelEntry() {
    levelEditing_ = -1;
    SetOwnPopupId(-1);
  }
  std::string levelText_[2];
  uint16_t lastCounter_ = 0xFFFF;
};

class CFilterEditor : public framework::EffectEditor {
 public:
  explicit CFilterEditor(framework::EffectShell* effect);
  FilterWindow* FilterPanel() const { return static_cast<FilterWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace filter

// The deliverable: the filter with its editor.
class AFilterWithEditor : public AFilter {
 public:
  explicit AFilterWithEditor(audioMasterCallback host);
  filter::CFilterEditor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  filter::CFilterEditor* editor_;
};
