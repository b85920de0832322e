#include "ReverbArtwork.h"
#include "ReverbEditor.h"

namespace reverb {
namespace ui {

void ReverbWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"RoomSize", {11, 110, 69, 121}},
      {"m", {11, 122, 69, 133}},
      {"ReverbTime", {69, 110, 127, 121}},
      {"sec", {69, 122, 127, 133}},
      {"PreDelay", {127, 110, 185, 121}},
      {"ms", {127, 122, 185, 133}},
      {"Density", {185, 110, 243, 121}},
      {"%", {185, 122, 243, 133}},
      {"HFDump", {243, 110, 301, 121}},
      {"Hz", {243, 122, 301, 133}},
      {"Balance", {301, 110, 359, 121}},
      {"%", {301, 122, 359, 133}},
      {"Input dB", {350, 27, 406, 38}},
      {"Output dB", {376, 162, 430, 173}},
      {"ON/OFF", {44, 12, 100, 24}},
      {"PROGRAM", {22, 167, 68, 178}},
      {"SAVE", {68, 167, 115, 178}},
      {"MODIFIED", {0, 136, 56, 147}},
      {"Reverb", {120, 140, 360, 172}, true},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  strip_.LoadDIBResource(art, 5001);
  switchOff_.LoadDIBResource(art, 5002);
  switchOn_.LoadDIBResource(art, 5003);
  track_.LoadDIBResource(art, 5004);
  thumb_.LoadDIBResource(art, 5005);
  modified_.LoadDIBResource(art, 5006);
  save_.LoadDIBResource(art, 5007);

  power.id = kPowerSwitch;
  power.offBitmap = &switchOff_;
  power.onBitmap = &switchOn_;
  power.enabled = 1;
  power.hitRect = kPowerRect;
  power.callback = &ControlChanged;
  power.user = this;
  AddSwitch(&power, kOnOff);

  for (int32_t k = 0; k < kKnobCount; ++k) {
    knobs[k].Create(KnobRect(k), KnobTextRect(k), this, &strip_, 0.0f, 1.0f, kFirstKnob + k, 30.0f, 330.0f,
                    &ControlChanged, this);
    AddKnob(&knobs[k], kRoomSize + k);
    AddValueText(KnobTextRect(k), kRoomSize + k, kRoomSize + k == kReverbTime ? 2 : 1);
  }

  const int th = thumb_.GetHeight();
  const POINT travelStart{0, track_.GetHeight() - th / 2}, travelEnd{0, th / 2};
  output.Create(kOutputRect, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, travelStart, travelEnd, kOutputFader, 1, 0,
                &ControlChanged, this);
  AddSlider(&output, kOutput);
  input.Create(kInputRect, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, travelStart, travelEnd, kInputFader, 1, 0,
               &ControlChanged, this);
  AddSlider(&input, kInput);

  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  programButton.offBitmap = &switchOff_;
  programButton.onBitmap = &switchOn_;
  programButton.enabled = 1;
  programButton.hitRect = kProgramButtonRect;
  SetProgramMenuButton(&programButton, kProgramMenuAt);
}

Editor::Editor(framework::EffectShell* effect) : EffectEditor(effect, kReverbArtwork) {}

std::unique_ptr<framework::EditorWindow> Editor::MakeWindow() { return std::make_unique<ReverbWindow>(this); }

}  // namespace ui

AReverbWithEditor::AReverbWithEditor(audioMasterCallback host) : AReverb(host), editor_(new ui::Editor(this)) {}

}  // namespace reverb
