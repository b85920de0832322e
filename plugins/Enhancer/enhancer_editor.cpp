#include <algorithm>
#include <cmath>

#include "EnhancerArtwork.h"
#include "EnhancerEditor.h"
#include "winui/WinGdiConst.h"

namespace enhancer {

void PanelWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"ON/OFF", {10, 29, 64, 40}},
      {"PROGRAM", {62, 29, 110, 40}},
      {"MODIFIED", {150, 11, 209, 27}},
      {"SAVE", {310, 11, 346, 27}},
      {"Enhancer", {348, 4, 462, 32}, true},
      {"Frequency Hz", {96, 207, 168, 219}},
      {"LowBoost dB", {166, 207, 234, 219}},
      {"Depth", {234, 207, 302, 219}},
      {"Mix %", {302, 207, 368, 219}},
      {"Input dB", {4, 203, 58, 215}},
      {"Output dB", {392, 203, 456, 215}},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&powerOn_, 5002},    {&powerOff_, 5003},    {&sliderTrack_, 5007}, {&sliderThumb_, 5008},
               {&faderTrack_, 5009}, {&faderThumb_, 5010},  {&meter_, 5011},       {&menuPressed_, 5012},
               {&menuReleased_, 5013}, {&save_, 5014},      {&modified_, 5015}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);

  // thumb centre from the bottom stop (value 0) to half the thumb's height (value 1)
  const int decimals[4] = {1, 1, 2, 1}, digits[4] = {5, 3, 4, 4};
  for (int i = 0; i < 4; ++i) {
    sliders[static_cast<size_t>(i)].Create(kSliderRects[i], RECT{}, this, &sliderTrack_, &sliderThumb_, 0.0f, 1.0f,
                                           POINT{1, 113}, POINT{1, 13}, kFrequencySlider + i, 1, 0, &ControlChanged,
                                           this);
    AddSlider(&sliders[static_cast<size_t>(i)], Enhancer::kFrequency + i);
    AddValueText(kSliderTexts[i], Enhancer::kFrequency + i, decimals[i], digits[i], 120 + i);
  }
  input.Create(kInputRect, RECT{}, this, &faderTrack_, &faderThumb_, 0.0f, 1.0f, POINT{1, 120}, POINT{1, 13},
               kInputFader, 1, 1, &ControlChanged, this);
  AddSlider(&input, Enhancer::kInput);
  AddValueText(RECT{14, 184, 48, 200}, Enhancer::kInput, 1, 4, 124);
  output.Create(kOutputRect, RECT{}, this, &faderTrack_, &faderThumb_, 0.0f, 1.0f, POINT{1, 120}, POINT{1, 13},
                kOutputFader, 1, 1, &ControlChanged, this);
  AddSlider(&output, Enhancer::kOutput);
  AddValueText(RECT{404, 184, 438, 200}, Enhancer::kOutput, 1, 4, 125);

  power.id = kPowerSwitch;
  power.offBitmap = &powerOff_;
  power.onBitmap = &powerOn_;
  power.enabled = 1;
  power.hitRect = kPowerRect;
  power.callback = &ControlChanged;
  power.user = this;
  AddSwitch(&power, Enhancer::kOnOff);
  programButton.id = kProgramButton;
  programButton.offBitmap = &menuReleased_;
  programButton.onBitmap = &menuPressed_;
  programButton.enabled = 1;
  programButton.hitRect = kProgramButtonRect;
  SetProgramMenuButton(&programButton, POINT{93, 14});
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
}

// 3 pixels per dB: 0 dB lights from row 19 down, +6 dB from row 1, -38 dB nothing.
void PanelWindow::PaintExtras(CDC* dc) {
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&meter_);
  for (size_t i = 0; i < 4; ++i) {
    dc->BitBlt(kMeterX[i], kMeterTop, 7, 133, &source, 0, 0, SRCCOPY);
    const int lit = std::clamp(static_cast<int>(19.0 - 3.0 * meters_[i]), 0, 133);
    if (lit < 133) dc->BitBlt(kMeterX[i], kMeterTop + lit, 7, 133 - lit, &source, 7, lit, SRCCOPY);
  }
  source.SelectObject(old);
}

// The engine's peaks of the last block, limited to -38..+6 dB; a meter
// falls by 0.25 dB per idle at most.
void PanelWindow::RefreshMeters() {
  const EnhancerEngine::Peaks p = Effect()->Engine().GetPeaks();
  const float peaks[4] = {p.inL, p.inR, p.outL, p.outR};
  bool changed = false;
  for (size_t i = 0; i < 4; ++i) {
    const double db = peaks[i] > 0.0f ? std::clamp(20.0 * std::log10(peaks[i]), kMeterFloorDb, 6.0) : kMeterFloorDb;
    const double shown = std::max(db, std::max(meters_[i] - 0.25, kMeterFloorDb));
    if (shown != meters_[i]) {
      meters_[i] = shown;
      changed = true;
    }
  }
  if (!changed) return;
  for (int x : kMeterX) {
    RECT r = {x, kMeterTop, x + 7, kMeterTop + 133};
    InvalidateRect(&r, FALSE);
  }
}

Editor::Editor(framework::EffectShell* effect) : EffectEditor(effect, kEnhancerArtwork) {}

std::unique_ptr<framework::EditorWindow> Editor::MakeWindow() { return std::make_unique<PanelWindow>(this); }

}  // namespace enhancer

EnhancerWithEditor::EnhancerWithEditor(audioMasterCallback host) : Enhancer(host), editor_(new enhancer::Editor(this)) {}
