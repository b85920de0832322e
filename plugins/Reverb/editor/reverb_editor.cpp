#include "ReverbArtwork.h"
#include "ReverbEditor.h"

namespace reverb {
namespace ui {

void ReverbWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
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
