#include "CEQ2BandEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TwoVivaDAArtwork.h"
#include "framework/GainLevel.h"
#include "framework/gui/NormalFloatEdit.h"
#include "framework/gui/PeakMeters.h"
#include "winui/WinKeys.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace twovivada {
namespace {

struct KnobRow {
  int id, param;
  RECT rect, text;
  int digits;
};

const KnobRow kKnobs[6] = {
    {100, AEQ2Band::kGain1, {172, 54, 206, 88}, {165, 91, 213, 107}, 4},
    {101, AEQ2Band::kFreq1, {243, 54, 277, 88}, {236, 91, 284, 107}, 6},
    {102, AEQ2Band::kQ1, {314, 54, 348, 88}, {307, 91, 355, 107}, 3},
    {103, AEQ2Band::kGain2, {172, 138, 206, 172}, {165, 175, 213, 191}, 4},
    {104, AEQ2Band::kFreq2, {243, 138, 277, 172}, {236, 175, 284, 191}, 6},
    {105, AEQ2Band::kQ2, {314, 138, 348, 172}, {307, 175, 355, 191}, 3},
};

constexpr int kTypeParam[2] = {AEQ2Band::kType1, AEQ2Band::kType2};

}  // namespace

RECT TypeRect(int band, int type) {
  const int top = (band == 0 ? 61 : 145) + 17 * type;
  return RECT{110, top, 124, top + 12};
}

void EQ2BandWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"ON/OFF", {4, 29, 56, 40}},
      {"PROGRAM", {56, 29, 104, 40}},
      {"MODIFIED", {150, 11, 209, 27}},
      {"SAVE", {310, 11, 346, 27}},
      {"TwoVivaDA", {348, 4, 462, 32}, true},
      {"Gain1 dB", {159, 31, 219, 43}},
      {"Freq1 Hz", {230, 31, 290, 43}},
      {"Q1", {301, 31, 361, 43}},
      {"Gain2 dB", {159, 114, 219, 127}},
      {"Freq2 Hz", {230, 114, 290, 127}},
      {"Q2", {301, 114, 361, 127}},
      {"LOW", {126, 61, 162, 73}},
      {"PEAK", {126, 78, 162, 90}},
      {"Hi", {126, 95, 162, 107}},
      {"LOW", {126, 145, 162, 157}},
      {"PEAK", {126, 162, 162, 174}},
      {"Hi", {126, 179, 162, 191}},
      {"Input dB", {4, 203, 58, 215}},
      {"Output dB", {392, 203, 456, 215}},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  strip_.LoadDIBResource(art, 5001);
  powerOn_.LoadDIBResource(art, 5002);
  powerOff_.LoadDIBResource(art, 5003);
  typeOn_.LoadDIBResource(art, 5004);
  typeOff_.LoadDIBResource(art, 5005);
  track_.LoadDIBResource(art, 5007);
  thumb_.LoadDIBResource(art, 5008);
  meter_.LoadDIBResource(art, 5009);
  menuPressed_.LoadDIBResource(art, 5010);
  menuNormal_.LoadDIBResource(art, 5011);
  save_.LoadDIBResource(art, 5012);
  modified_.LoadDIBResource(art, 5013);

  for (int i = 0; i < 6; ++i) {
    const KnobRow& k = kKnobs[i];
    knobs[i].Create(k.rect, k.text, this, &strip_, 0.0f, 1.0f, k.id, 30.0f, 330.0f, &ControlChanged, this);
    AddKnob(&knobs[i], k.param);
    AddValueText(k.text, k.param, 1, k.digits, 120 + i);
  }
  // The thumb's centre runs from 120 pixels below the top (0) to 13 (1).
  inputFader.Create(kInputFaderRect, kInputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{1, 120},
                    POINT{1, 13}, 106, 1, 1, &LevelMoved, this);
  AddSlider(&inputFader, AEQ2Band::kInput);
  outputFader.Create(kOutputFaderRect, kOutputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{1, 120},
                     POINT{1, 13}, 107, 1, 1, &LevelMoved, this);
  AddSlider(&outputFader, AEQ2Band::kOutput);

  power.id = 108;
  power.offBitmap = &powerOff_;
  power.onBitmap = &powerOn_;
  power.enabled = 1;
  power.hitRect = kPowerRect;
  for (int b = 0; b < 2; ++b)
    for (int t = 0; t < 3; ++t) {
      framework::CNewBitmapSwitch& sw = types[b][t];
      sw.id = 109 + 3 * b + t;
      sw.offBitmap = &typeOff_;
      sw.onBitmap = &typeOn_;
      sw.enabled = 1;
      sw.hitRect = TypeRect(b, t);
    }
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  programButton.id = 128;
  programButton.offBitmap = &menuNormal_;
  programButton.onBitmap = &menuPressed_;
  programButton.enabled = 1;
  programButton.hitRect = kProgramButtonRect;
  SetProgramMenuButton(&programButton, kProgramMenuAt);
  FollowEffect();
}

// The level texts are the window's own: they follow a drag at once.
void EQ2BandWindow::LevelMoved(int id, float value, void* user) {
  ControlChanged(id, value, user);
  static_cast<EQ2BandWindow*>(user)->FollowEffect();
}

void EQ2BandWindow::FollowEffect() {
  AEQ2Band* eq = Eq();
  const int on = eq->getParameter(AEQ2Band::kOnOff) == 1.0f ? 1 : 0;
  if (power.state != on) {
    power.state = on;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&kPowerRect, FALSE);
  }
  for (int b = 0; b < 2; ++b) {
    const int type = static_cast<int>(eq->GetParameterReal(kTypeParam[b]));
    for (int t = 0; t < 3; ++t) {
      const int want = t == type ? 1 : 0;
      if (types[b][t].state == want) continue;
      types[b][t].state = want;
      const RECT r = TypeRect(b, t);
      if (GetSafeHwnd() != nullptr) InvalidateRect(&r, FALSE);
    }
  }
  const int levels[2] = {AEQ2Band::kInput, AEQ2Band::kOutput};
  const RECT rects[2] = {kInputTextRect, kOutputTextRect};
  for (int i = 0; i < 2; ++i) {
    char text[32] = {};
    eq->getParameterDisplay(levels[i], text);
    if (levelText_[i] == text) continue;
    levelText_[i] = text;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&rects[i], FALSE);
  }
}

// What the effect changed is taken at idle or after our own actions, not
// here, so a paint never changes what the window shows.
void EQ2BandWindow::PaintExtras(CDC* dc) {
  power.Draw(dc);
  for (auto& band : types)
    for (auto& sw : band) sw.Draw(dc);
  CFont* oldFont = dc->SelectObject(&TextFont());
  dc->SetTextColor(RGB(255, 255, 255));
  const RECT rects[2] = {kInputTextRect, kOutputTextRect};
  for (int i = 0; i < 2; ++i) {
    RECT r = rects[i];
    dc->DrawText(levelText_[i].c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SelectObject(oldFont);
  for (int m = 0; m < 4; ++m) framework::DrawPeakMeter(dc, meter_, kMeterLook, kMeterX[m], meterDb[m]);
}

void EQ2BandWindow::RefreshMeters() {
  FollowEffect();
  const uint16_t counter = Eq()->ProcessCounter();
  const EqPeaks p = Eq()->Peaks();
  const float peaks[4] = {p.inLeft, p.inRight, p.outLeft, p.outRight};
  const bool fresh = counter != lastCounter_;
  lastCounter_ = counter;
  framework::RefreshPeakMeters(*this, meter_, kMeterLook, kMeterX, peaks, fresh, meterDb, 4);
}

void EQ2BandWindow::OpenLevelPopup(int param, const RECT& rect) {
  double lo = 0, hi = 0;
  Eq()->GetParamDisplayRange(param, &lo, &hi);
  ValuePopup().ShowOneDecimalAt(rect, Eq()->GetParameterReal(param), lo, hi, 4);
  levelEditing_ = param;
  SetOwnPopupId(param == AEQ2Band::kInput ? 126 : 127);
}

bool EQ2BandWindow::Press(POINT pt) {
  AEQ2Band* eq = Eq();
  if (::PtInRect(&kInputTextRect, pt) || ::PtInRect(&kOutputTextRect, pt)) {
    OpenLevelPopup(::PtInRect(&kInputTextRect, pt) ? AEQ2Band::kInput : AEQ2Band::kOutput,
                   ::PtInRect(&kInputTextRect, pt) ? kInputTextRect : kOutputTextRect);
    return true;
  }
  if (power.Contains(pt)) {
    const float next = power.state != 0 ? 0.0f : 1.0f;
    eq->beginEdit(AEQ2Band::kOnOff);
    eq->SetParameterFromControl(AEQ2Band::kOnOff, next);
    eq->endEdit(AEQ2Band::kOnOff);
    if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) eq->RestoreFactoryProgram();
    FollowEffect();
    InvalidateRect(&kModifiedRect, FALSE);
    return true;
  }
  for (int b = 0; b < 2; ++b)
    for (int t = 0; t < 3; ++t) {
      if (!types[b][t].Contains(pt)) continue;
      // A lit button of the group does nothing.
      if (types[b][t].state == 0) {
        eq->beginEdit(kTypeParam[b]);
        eq->SetParameterFromControl(kTypeParam[b], 0.5f * static_cast<float>(t));
        eq->endEdit(kTypeParam[b]);
        FollowEffect();
        InvalidateRect(&kModifiedRect, FALSE);
      }
      return true;
    }
  return false;
}

LRESULT EQ2BandWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    framework::CQVTFloatEditWnd& popup = ValuePopup();
    const bool popupShown = popup.GetSafeHwnd() != nullptr && (popup.GetStyle() & WS_VISIBLE) != 0;
    if (popupShown && levelEditing_ >= 0) {
      popup.ShowWindow(SW_HIDE);
      EndLevelEntry();
    }
    if (Press(pt)) return 0;
  }
  if (message == framework::kValueEntered && levelEditing_ >= 0) {
    char text[50] = {};
    ValuePopup().Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    double lo = 0, hi = 0;
    Eq()->GetParamDisplayRange(levelEditing_, &lo, &hi);
    Eq()->SetParameterFromTypedValue(levelEditing_, RealFromEnteredText(text, 1, lo, hi));
    EndLevelEntry();
    FollowEffect();
    Invalidate(FALSE);
    return 0;
  }
  if (message == framework::kValueCancelled) EndLevelEntry();
  return EditorWindow::WindowProc(message, wParam, lParam);
}

CEQ2BandEditor::CEQ2BandEditor(framework::EffectShell* effect) : EffectEditor(effect, kTwoVivaDAArtwork) {}

std::unique_ptr<framework::EditorWindow> CEQ2BandEditor::MakeWindow() { return std::make_unique<EQ2BandWindow>(this); }

}  // namespace twovivada

AEQ2BandWithEditor::AEQ2BandWithEditor(audioMasterCallback host)
    : AEQ2Band(host), editor_(new twovivada::CEQ2BandEditor(this)) {}
