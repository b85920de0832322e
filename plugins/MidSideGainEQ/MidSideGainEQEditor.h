// The mid/side equaliser's editor: per group (Center, Side) an EQ switch,
// gain knobs and frequency texts for Lo, Mid and Hi and a volume fader;
// input and output faders, the power switch, the program menu, the Save
// button, the modified indicator, four level meters and the mid/side meters.
#pragma once

#include "AMidSideGainEQ.h"
#include "framework/gui/EffectEditor.h"
#include "framework/gui/ParamTextSource.h"
#include "framework/gui/StaticText.h"

namespace midside {

constexpr RECT kPowerRect = {29, 8, 66, 33};
constexpr RECT kProgramButtonRect = {73, 8, 110, 33};
constexpr POINT kProgramMenuAt = {110, 11};
constexpr RECT kModifiedRect = {222, 8, 265, 24};
constexpr RECT kSaveRect = {273, 8, 316, 24};
constexpr int kLevelMeterTop = 84, kLevelMeterHeight = 249;
constexpr int kLevelMeterX[4] = {35, 47, 782, 794};  // input left, right, output left, right
constexpr int kMidSideMeterTop = 248, kMidSideMeterHeight = 194;
constexpr int kMidSideMeterX[2] = {253, 576};
constexpr double kMeterFloorDb = -38.0;

// Knob of group g (0 Center, 1 Side), band b (0 Lo, 1 Mid, 2 Hi), its gain
// text and its frequency text.
RECT KnobRect(int group, int band);
RECT GainTextRect(int group, int band);
RECT FreqTextRect(int group, int band);

// The effect's display texts and frequency lists, as the text controls ask for them.
class MidSideTexts : public framework::older::ParamTextSource {
 public:
  explicit MidSideTexts(const AMidSideGainEQ* effect) : effect_(effect) {}
  void GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const override;
  int ListCount(int listIndex) const override;
  const char* ListText(int listIndex, int k) const override;

 private:
  const AMidSideGainEQ* effect_;
};

class MidSideWindow : public framework::EditorWindow {
 public:
  explicit MidSideWindow(framework::EffectEditor* editor);

  framework::CQVTNewBitmapTumamiDC knobs[2][3];
  // A click opens the list of the band's frequencies.
  framework::older::CStaticTextDC freqTexts[2][3];
  framework::CNewBitmapSlider centerFader, sideFader, inputFader, outputFader;
  framework::CNewBitmapSwitch eqSwitch[2], power, programButton;
  // input left, input right, output left, output right, mid, side
  double meterDb[6] = {kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};

 protected:
  void SetupControls() override;
  void PaintExtras(CDC* dc) override;
  void RefreshMeters() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AMidSideGainEQ* Eq() const { return static_cast<AMidSideGainEQ*>(Effect()); }
  void FollowEffect();
  bool Press(POINT pt);
  static void LoGainChanged(int id, float value, void* user);
  static void FrequencyPicked(int32_t id, float value, void* user, int32_t fromText);
  void DrawMeter(CDC* dc, int meter);

  framework::CQVTBitmap strip_, powerOn_, powerOff_, levelMeter_, menuPressed_, menuNormal_, save_, modified_,
      thumb_, midSideMeter_, eqOn_, eqOff_, shortTrack_, longTrack_;
  uint16_t lastCounter_ = 0xFFFF;
  MidSideTexts texts_;
};

class MidSideGainEQEditor : public framework::EffectEditor {
 public:
  explicit MidSideGainEQEditor(framework::EffectShell* effect);
  MidSideWindow* MsWindow() const { return static_cast<MidSideWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override;
};

}  // namespace midside

// The deliverable: the mid/side equaliser with its editor.
class AMidSideGainEQWithEditor : public AMidSideGainEQ {
 public:
  explicit AMidSideGainEQWithEditor(audioMasterCallback host);
  midside::MidSideGainEQEditor* editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(Live(0)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }
  void ShowMessage(int32_t id) override;

 private:
  midside::MidSideGainEQEditor* editor_;
};
