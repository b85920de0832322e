#include "TestGainEditor.h"

#include "TestGainArtwork.h"

namespace testgain {

void GainWindow::SetupControls() {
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
  AddSwitch(&power, 0);

  knob.Create(kKnobRect, kKnobLabelRect, this, &strip_, 0.0f, 1.0f, kGainKnob, 30.0f, 330.0f, &ControlChanged, this);
  AddKnob(&knob, 1);
  AddValueText(kKnobLabelRect, 1, 1, 6, kGainPopupId);

  const int th = thumb_.GetHeight();
  slider.Create(kSliderRect, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, track_.GetHeight() - th / 2},
                POINT{0, th / 2}, kGainSlider, 1, 0, &ControlChanged, this);
  AddSlider(&slider, 1);

  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);

  programButton.offBitmap = &switchOff_;
  programButton.onBitmap = &switchOn_;
  programButton.enabled = 1;
  programButton.hitRect = kProgramButtonRect;
  SetProgramMenuButton(&programButton, kProgramMenuAt);
}

Editor::Editor(framework::EffectShell* effect) : EffectEditor(effect, kTestGainArtwork) {}

std::unique_ptr<framework::EditorWindow> Editor::MakeWindow() { return std::make_unique<GainWindow>(this); }

}  // namespace testgain

ShellTestGainWithEditor::ShellTestGainWithEditor(audioMasterCallback host)
    : ShellTestGain(host), editor_(new testgain::Editor(this)) {}
