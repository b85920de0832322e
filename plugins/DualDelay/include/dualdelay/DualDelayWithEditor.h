// The dual delay effect with its editor window, as the module hands it out:
// per line an on/off LED, the input source, the time knob that serves the
// line's time mode, the delay, tempo and note texts, the three-position mode
// switch, the feedback, cross-feed, wet and pan knobs; the shared filters,
// Link, the level sliders, six meters, the power switch, the program menu,
// Save and the modified mark, each at its place on the 613 x 386 panel.
#pragma once

#include <array>

#include "dualdelay/DualDelayEffect.h"
#include "framework/gui/EffectEditor.h"

namespace dualdelay {

// What each line has at its own place; the right line's parameters are the
// left line's plus kLineParams.
struct LineLayout {
  RECT onLed, inputText, timeKnob, delayText, bpmText, noteText, modeSwitch;
  RECT feedbackKnob, feedbackText, crossKnob, crossText, wetKnob, wetText, panKnob, panText;
};
constexpr LineLayout kLines[2] = {
    {{84, 37, 96, 49},    {133, 57, 207, 71},   {103, 129, 140, 167}, {131, 82, 176, 98},   {103, 98, 144, 113},
     {163, 98, 200, 113}, {166, 127, 209, 163}, {103, 195, 140, 233}, {100, 238, 143, 252}, {167, 195, 204, 233},
     {164, 238, 207, 252}, {103, 295, 140, 333}, {100, 338, 143, 352}, {167, 295, 204, 333}, {164, 338, 207, 352}},
    {{518, 37, 530, 49},  {406, 57, 480, 71},   {473, 129, 510, 167}, {437, 82, 482, 98},   {409, 98, 450, 113},
     {469, 98, 506, 113}, {404, 127, 447, 163}, {473, 195, 510, 233}, {470, 238, 513, 252}, {409, 195, 446, 233},
     {406, 238, 449, 252}, {473, 295, 510, 333}, {470, 338, 513, 352}, {409, 295, 446, 333}, {406, 338, 449, 352}},
};
constexpr RECT kHpfOnRect = {236, 37, 248, 49};
constexpr RECT kHpfKnobRect = {256, 56, 293, 94};
constexpr RECT kHpfTextRect = {253, 99, 296, 113};
constexpr RECT kLpfOnRect = {365, 37, 377, 49};
constexpr RECT kLpfKnobRect = {320, 56, 357, 94};
constexpr RECT kLpfTextRect = {317, 99, 360, 113};
constexpr RECT kLinkRect = {290, 359, 323, 371};
constexpr RECT kInputSliderRect = {48, 57, 66, 211};
constexpr RECT kInputTextRect = {16, 218, 46, 232};
constexpr RECT kOutputSliderRect = {545, 57, 563, 211};
constexpr RECT kOutputTextRect = {548, 218, 578, 232};
constexpr RECT kPowerRect = {23, 6, 54, 27};
constexpr RECT kProgramButtonRect = {62, 6, 93, 27};
// The Save image's upper half, which is also where a click opens the dialog.
constexpr RECT kSaveRect = {260, 6, 303, 27};
constexpr RECT kModifiedRect = {212, 6, 255, 27};
constexpr int kLevelMeterX[4] = {28, 38, 566, 576};  // input left, right, output left, right
constexpr int kLevelMeterTop = 55;
constexpr int kMixMeterX[2] = {253, 342};
constexpr int kMixMeterTop = 158;
constexpr unsigned kFirstNoteCommand = 1200;
constexpr unsigned kFirstInputCommand = 1220;

class DualDelayWindow : public framework::EditorWindow {
 public:
  explicit DualDelayWindow(framework::EffectEditor* editor) : EditorWindow(editor) {}

  struct LineControls {
    framework::CQVTNewBitmapTumamiDC time, feedback, cross, wet, pan;
    framework::CNewBitmapSwitch on;
  };
  std::array<LineControls, 2> lines;
  framework::CBitmapFreqKnob hpf, lpf;
  framework::CNewBitmapSlider input, output;
  framework::CNewBitmapSwitch hpfOn, lpfOn, link, power, programButton;
  // input left, input right, output left, output right, mix left, mix right
  float MeterDb(int m) const { return meterDb_[static_cast<size_t>(m)]; }
  int ShownMode(int line) const { return shownMode_[static_cast<size_t>(line)]; }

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
  DualDelayEffect* Dual() const { return static_cast<DualDelayEffect*>(Effect()); }
  int Mode(int line) const;
  // MS and HOST: the knob serves the delay, BPM the tempo; in HOST it stands
  // still. The delay text is typed into in MS only, the tempo text in BPM only.
  void ShowMode(int line, int mode);
  // A menu of a list parameter's choices at the text's lower-left corner; the
  // current one is checked and cannot be picked.
  void PickFromList(int32_t param, int list, const RECT& text, unsigned firstCommand);
  void DrawMeter(CDC* dc, int m);

  framework::CQVTBitmap strip_, powerOn_, powerOff_, thumb_, track_, meter_, menuOn_, menuOff_, save_, modified_,
      mixMeter_, modeLeft_, modeRight_, ledOn_, ledOff_, linkOn_, linkOff_, led2On_, led2Off_;
  CFont delayFont_, tempoFont_, smallBoldFont_;
  std::array<float, 6> meterDb_{-38.0f, -38.0f, -38.0f, -38.0f, -38.0f, -38.0f};
  uint16_t lastCounter_ = 0xFFFF;
  std::array<int, 2> shownMode_{-1, -1};
};

class DualDelayEditor : public framework::EffectEditor {
 public:
  explicit DualDelayEditor(framework::EffectShell* effect);
  DualDelayWindow* Panel() const { return static_cast<DualDelayWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::EditorWindow> MakeWindow() override { return std::make_unique<DualDelayWindow>(this); }
};

class DualDelayWithEditor : public DualDelayEffect {
 public:
  explicit DualDelayWithEditor(audioMasterCallback host);
  DualDelayEditor* Editor() const { return editor_; }

 protected:
  void NotifyEditorParameter(int32_t index, float value) override { editor_->ParameterChanged(index, value); }
  void RefreshEditorPower() override { editor_->PowerChanged(getParameter(kOnOff)); }
  void InvalidateModifiedIndicator() override { editor_->ModifiedChanged(); }

 private:
  DualDelayEditor* editor_;  // owned by the effect as its editor
};

}  // namespace dualdelay
