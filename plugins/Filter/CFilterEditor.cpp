#include "CFilterEditor.h"

#include <algorithm>
#include <cmath>

#include "FilterArtwork.h"
#include "framework/gui/NormalFloatEdit.h"
#include "framework/gui/PeakMeters.h"
#include "winui/WinKeys.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace filter {
namespace {

void Describe(framework::CNewBitmapSwitch* sw, int id, CBitmap* off, CBitmap* on, const RECT& rect) {
  sw->id = id;
  sw->offBitmap = off;
  sw->onBitmap = on;
  sw->enabled = 1;
  sw->hitRect = rect;
}

}  // namespace

void FilterWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"ON/OFF", {4, 29, 56, 40}},
      {"PROGRAM", {56, 29, 104, 40}},
      {"MODIFIED", {150, 11, 209, 27}},
      {"SAVE", {310, 11, 346, 27}},
      {"Filter", {348, 4, 462, 32}, true},
      {"CutOff Hz", {150, 207, 234, 219}},
      {"HPF", {275, 113, 299, 127}},
      {"LPF", {275, 130, 299, 144}},
      {"Input dB", {4, 203, 58, 215}},
      {"Output dB", {392, 203, 456, 215}},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  powerOn_.LoadDIBResource(art, 5002);
  powerOff_.LoadDIBResource(art, 5003);
  radioOn_.LoadDIBResource(art, 5004);
  radioOff_.LoadDIBResource(art, 5005);
  cutTrack_.LoadDIBResource(art, 5007);
  cutThumb_.LoadDIBResource(art, 5008);
  levelTrack_.LoadDIBResource(art, 5009);
  levelThumb_.LoadDIBResource(art, 5010);
  meter_.LoadDIBResource(art, 5011);
  menuPressed_.LoadDIBResource(art, 5012);
  menuNormal_.LoadDIBResource(art, 5013);
  save_.LoadDIBResource(art, 5014);
  modified_.LoadDIBResource(art, 5015);

  // Thumb centres from the top: cut-off 113 (0) to 13 (1), linear in Hz;
  // the levels 120 to 13 on the logarithmic law.
  cutOffFader.Create(kCutOffFaderRect, kCutOffTextRect, this, &cutTrack_, &cutThumb_, 0.0f, 1.0f, POINT{1, 113},
                     POINT{1, 13}, 100, 1, 0, &ControlChanged, this);
  AddSlider(&cutOffFader, AFilter::kCutOff);
  AddValueText(kCutOffTextRect, AFilter::kCutOff, 1, 7, 120);
  inputFader.Create(kInputFaderRect, kInputTextRect, this, &levelTrack_, &levelThumb_, 0.0f, 1.0f, POINT{1, 120},
                    POINT{1, 13}, 104, 1, 1, &LevelMoved, this);
  AddSlider(&inputFader, AFilter::kInput);
  outputFader.Create(kOutputFaderRect, kOutputTextRect, this, &levelTrack_, &levelThumb_, 0.0f, 1.0f, POINT{1, 120},
                     POINT{1, 13}, 105, 1, 1, &LevelMoved, this);
  AddSlider(&outputFader, AFilter::kOutput);

  Describe(&power, 106, &powerOff_, &powerOn_, kPowerRect);
  Describe(&highPass, 101, &radioOff_, &radioOn_, kHighPassRect);
  Describe(&lowPass, 102, &radioOff_, &radioOn_, kLowPassRect);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  Describe(&programButton, 126, &menuNormal_, &menuPressed_, kProgramButtonRect);
  SetProgramMenuButton(&programButton, kProgramMenuAt);
  FollowEffect();
}

// The level texts are the window's own: they follow a drag at once.
void FilterWindow::LevelMoved(int id, float value, void* user) {
  ControlChanged(id, value, user);
  static_cast<FilterWindow*>(user)->FollowEffect();
}

void FilterWindow::FollowEffect() {
  AFilter* fx = Fx();
  auto show = [this](framework::CNewBitmapSwitch& sw, int state) {
    if (sw.state == state) return;
    sw.state = state;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&sw.hitRect, FALSE);
  };
  show(power, fx->getParameter(AFilter::kOnOff) == 1.0f ? 1 : 0);
  const bool low = AFilter::IsLowPass(fx->getParameter(AFilter::kType));
  show(highPass, low ? 0 : 1);
  show(lowPass, low ? 1 : 0);
  const int levels[2] = {AFilter::kInput, AFilter::kOutput};
  const RECT rects[2] = {kInputTextRect, kOutputTextRect};
  for (int i = 0; i < 2; ++i) {
    char text[32] = {};
    fx->getParameterDisplay(levels[i], text);
    if (levelText_[i] == text) continue;
    levelText_[i] = text;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&rects[i], FALSE);
  }
}

// What the effect changed is taken at idle or after our own actions, not
// here, so a paint never changes what the window shows.
void FilterWindow::PaintExtras(CDC* dc) {
  power.Draw(dc);
  highPass.Draw(dc);
  lowPass.Draw(dc);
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

void FilterWindow::RefreshMeters() {
  FollowEffect();
  const uint16_t counter = Fx()->ProcessCounter();
  const FilterPeaks p = Fx()->Unit().Peaks();
  const float peaks[4] = {p.inLeft, p.inRight, p.outLeft, p.outRight};
  const bool fresh = counter != lastCounter_;
  lastCounter_ = counter;
  framework::RefreshPeakMeters(*this, meter_, kMeterLook, kMeterX, peaks, fresh, meterDb, 4);
}

void FilterWindow::OpenLevelPopup(int param, const RECT& rect) {
  double lo = 0, hi = 0;
  Fx()->GetParamDisplayRange(param, &lo, &hi);
  ValuePopup().ShowOneDecimalAt(rect, Fx()->GetParameterReal(param), lo, hi, 5);
  levelEditing_ = param;
  SetOwnPopupId(param == AFilter::kInput ? 124 : 125);
}

bool FilterWindow::Press(POINT pt) {
  AFilter* fx = Fx();
  if (::PtInRect(&kInputTextRect, pt)) {
    OpenLevelPopup(AFilter::kInput, kInputTextRect);
    return true;
  }
  if (::PtInRect(&kOutputTextRect, pt)) {
    OpenLevelPopup(AFilter::kOutput, kOutputTextRect);
    return true;
  }
  if (power.Contains(pt)) {
    fx->beginEdit(AFilter::kOnOff);
    fx->SetParameterFromControl(AFilter::kOnOff, power.state != 0 ? 0.0f : 1.0f);
    fx->endEdit(AFilter::kOnOff);
    if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) fx->RestoreFactoryProgram();
  } else if (highPass.Contains(pt) || lowPass.Contains(pt)) {
    framework::CNewBitmapSwitch& pressed = highPass.Contains(pt) ? highPass : lowPass;
    // The lit button of the pair does nothing.
    if (pressed.state != 0) return true;
    fx->beginEdit(AFilter::kType);
    fx->SetParameterFromControl(AFilter::kType, &pressed == &lowPass ? 1.0f : 0.0f);
    fx->endEdit(AFilter::kType);
  } else {
    return false;
  }
  FollowEffect();
  InvalidateRect(&kModifiedRect, FALSE);
  return true;
}

LRESULT FilterWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    framework::CQVTFloatEditWnd& popup = ValuePopup();
    if (levelEditing_ >= 0 && popup.GetSafeHwnd() != nullptr && (popup.GetStyle() & WS_VISIBLE) != 0) {
      popup.ShowWindow(SW_HIDE);
      EndLevelEntry();
    }
    if (Press(pt)) return 0;
  }
  if (message == framework::kValueEntered && levelEditing_ >= 0) {
    char text[50] = {};
    ValuePopup().Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    double lo = 0, hi = 0;
    Fx()->GetParamDisplayRange(levelEditing_, &lo, &hi);
    Fx()->SetParameterFromTypedValue(levelEditing_, RealFromEnteredText(text, 1, lo, hi));
    EndLevelEntry();
    FollowEffect();
    Invalidate(FALSE);
    return 0;
  }
  if (message == framework::kValueCancelled) EndLevelEntry();
  return EditorWindow::WindowProc(message, wParam, lParam);
}

CFilterEditor::CFilterEditor(framework::EffectShell* effect) : EffectEditor(effect, kFilterArtwork) {}

std::unique_ptr<framework::EditorWindow> CFilterEditor::MakeWindow() { return std::make_unique<FilterWindow>(this); }

}  // namespace filter

AFilterWithEditor::AFilterWithEditor(audioMasterCallback host)
    : AFilter(host), editor_(new filter::CFilterEditor(this)) {}
