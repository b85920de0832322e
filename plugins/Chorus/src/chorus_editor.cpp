#include <mutex>

#include "ChorusArtwork.h"
#include "chorus/ChorusWithEditor.h"
#include "framework/gui/PeakMeters.h"
#include "winui/WinGdiConst.h"

namespace chorus {

namespace {

constexpr framework::PeakMeterLook kMeterLook{kMeterTop, 133, -38.0f, 0.25f};

struct Caption {
  const char* text;
  RECT rect;
};
// The panel's names, drawn over the background in the value texts' font.
constexpr Caption kCaptions[] = {
    {"DEPTH", {121, 40, 181, 52}},       {"RATE", {201, 40, 261, 52}},     {"WET", {283, 40, 343, 52}},
    {"PRE DELAY", {202, 124, 262, 136}}, {"FEEDBACK", {283, 124, 343, 136}}, {"PHASE", {121, 136, 181, 148}},
    {"INPUT", {8, 202, 56, 214}},        {"OUTPUT", {398, 202, 446, 214}}, {"CHORUS", {330, 11, 440, 27}},
};

}  // namespace

framework::TypedUnit ChorusWindow::UnitOf(int param) {
  switch (param) {
    case kInput:
    case kOutput: return framework::kTypedDecibels;
    case kFeedback:
    case kWetLevel: return framework::kTypedPercent;
    default: return framework::kTypedReal;
  }
}

void ChorusWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&strip_, 5001},         {&powerOn_, 5002}, {&powerOff_, 5003}, {&syncOn_, 5004},
               {&syncOff_, 5005},       {&track_, 5007},   {&thumb_, 5008},    {&meter_, 5009},
               {&presetPressed_, 5010}, {&presetReleased_, 5011}, {&save_, 5012}, {&modified_, 5013}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  SetValueTextColour(RGB(0, 0, 0));

  const auto knob = [this](framework::CQVTNewBitmapTumamiDC& k, const RECT& rect, int id, int32_t param) {
    RECT label{};
    for (const ValueField& f : kValueFields)
      if (f.param == param) label = f.rect;
    k.Create(rect, label, this, &strip_, 0.0f, 1.0f, id, 30.0f, 330.0f, &ControlChanged, this);
    AddKnob(&k, param);
  };
  knob(depth, kDepthRect, kDepthKnob, kDepth);
  knob(rate, kRateRect, kRateKnob, kRate);
  knob(preDelay, kPreDelayRect, kPreDelayKnob, kPreDelay);
  knob(feedback, kFeedbackRect, kFeedbackKnob, kFeedback);
  knob(wet, kWetRect, kWetKnob, kWetLevel);
  // thumb centre 120 pixels below the track's top at 0, 13 at 1, logarithmic
  input.Create(kInputRect, kValueFields[6].rect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 120}, POINT{0, 13},
               kInputFader, 1, 1, &ControlChanged, this);
  AddSlider(&input, kInput);
  output.Create(kOutputRect, kValueFields[5].rect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 120}, POINT{0, 13},
                kOutputFader, 1, 1, &ControlChanged, this);
  AddSlider(&output, kOutput);

  const auto button = [this](framework::CNewBitmapSwitch& sw, int id, const RECT& rect, CBitmap* off, CBitmap* on) {
    sw.Set(id, rect, off, on, &ControlChanged, this);
  };
  button(power, kPowerSwitch, kPowerRect, &powerOff_, &powerOn_);
  AddSwitch(&power, kOnOff);
  button(phaseSync, kPhaseSyncSwitch, kPhaseSyncRect, &syncOff_, &syncOn_);
  AddSwitch(&phaseSync, kPhaseSync);
  button(presetButton, kPresetButton, kPresetButtonRect, &presetReleased_, &presetPressed_);
  SetProgramMenuButton(&presetButton, POINT{kPresetButtonRect.right, kPresetButtonRect.top + 3});

  for (const ValueField& f : kValueFields) AddValueText(f.rect, f.param, 1, f.digits, f.popupId);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  // Shift also restores the program's factory state, Ctrl every program's.
  SetPowerClickRule({.modifierDropsChange = false, .ctrlRestoresBank = true});
}

void ChorusWindow::PaintExtras(CDC* dc) {
  CFont* old = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(16, 24, 32));
  for (const Caption& c : kCaptions) {
    RECT r = c.rect;
    dc->DrawText(c.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SelectObject(old);
  for (size_t m = 0; m < 4; ++m) framework::DrawPeakMeter(dc, meter_, kMeterLook, kMeterX[m], meterDb_[m]);
}

void ChorusWindow::RefreshMeters() {
  float peaks[4];
  const bool fresh = framework::ReadInOutPeaks(*Chorus(), peaks, lastCounter_);
  framework::RefreshPeakMeters(*this, meter_, kMeterLook, kMeterX, peaks, fresh, meterDb_.data(), 4);
}

ChorusEditor::ChorusEditor(framework::EffectShell* effect) : EffectEditor(effect, kChorusArtwork) {}

ChorusWithEditor::ChorusWithEditor(audioMasterCallback host) : ChorusEffect(host), editor_(new ChorusEditor(this)) {}

}  // namespace chorus
