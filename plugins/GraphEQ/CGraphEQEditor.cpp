#include "CGraphEQEditor.h"

#include <algorithm>
#include <cmath>

#include "GraphEQArtwork.h"
#include "framework/gui/NormalFloatEdit.h"
#include "framework/gui/PeakMeters.h"
#include "winui/WinKeys.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace grapheq {
namespace {

void Describe(framework::CNewBitmapSwitch* sw, int id, CBitmap* off, CBitmap* on, const RECT& rect) {
  sw->id = id;
  sw->offBitmap = off;
  sw->onBitmap = on;
  sw->enabled = 1;
  sw->hitRect = rect;
}

}  // namespace

RECT GainFaderRect(int band) {
  const int x = 97 + 36 * band;
  return RECT{x, 56, x + 16, 151};
}
RECT QFaderRect(int band) {
  const int x = 97 + 36 * band;
  return RECT{x, 189, x + 16, 284};
}
RECT GainTextRect(int band) {
  const int x = 97 + 36 * band;
  return RECT{x - 7, 154, x + 23, 170};
}
RECT QTextRect(int band) {
  const int x = 97 + 36 * band;
  return RECT{x - 7, 287, x + 23, 303};
}

void GraphEQWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"25Hz", {87, 173, 123, 186}},
      {"39Hz", {123, 173, 159, 186}},
      {"63Hz", {159, 173, 195, 186}},
      {"99Hz", {195, 173, 231, 186}},
      {"158Hz", {231, 173, 267, 186}},
      {"250Hz", {267, 173, 303, 186}},
      {"397Hz", {303, 173, 339, 186}},
      {"630Hz", {339, 173, 375, 186}},
      {"1.0KHz", {375, 173, 411, 186}},
      {"1.6KHz", {411, 173, 447, 186}},
      {"2.5KHz", {447, 173, 483, 186}},
      {"4.0KHz", {483, 173, 519, 186}},
      {"6.3KHz", {519, 173, 555, 186}},
      {"10.0KHz", {555, 173, 591, 186}},
      {"16.0KHz", {591, 173, 627, 186}},
      {"Gain dB", {97, 41, 617, 53}},
      {"Q", {97, 305, 617, 317}},
      {"Input dB", {4, 304, 60, 316}},
      {"Output dB", {640, 304, 708, 316}},
      {"ON/OFF", {10, 29, 64, 40}},
      {"PROGRAM", {60, 29, 110, 40}},
      {"MODIFIED", {154, 11, 214, 27}},
      {"SAVE", {315, 11, 351, 27}},
      {"GraphEQ", {480, 4, 640, 32}, true},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216), "Arial", -8);
  powerOn_.LoadDIBResource(art, 5002);
  powerOff_.LoadDIBResource(art, 5003);
  bandTrack_.LoadDIBResource(art, 5007);
  bandThumb_.LoadDIBResource(art, 5008);
  levelTrack_.LoadDIBResource(art, 5009);
  levelThumb_.LoadDIBResource(art, 5010);
  meter_.LoadDIBResource(art, 5011);
  menuPressed_.LoadDIBResource(art, 5012);
  menuNormal_.LoadDIBResource(art, 5013);
  save_.LoadDIBResource(art, 5014);
  modified_.LoadDIBResource(art, 5015);

  // Band faders are linear, the thumb centre from 82 pixels below the top
  // (0) to 13 (1); the level faders logarithmic, 210 to 13.
  for (int k = 0; k < CGraphEQ::kBands; ++k) {
    gainFaders[k].Create(GainFaderRect(k), GainTextRect(k), this, &bandTrack_, &bandThumb_, 0.0f, 1.0f, POINT{1, 82},
                         POINT{1, 13}, 100 + k, 1, 0, &ControlChanged, this);
    AddSlider(&gainFaders[k], AGraphEQ::kFirstGain + k);
    AddValueText(GainTextRect(k), AGraphEQ::kFirstGain + k, 1, 4, 100 + k);
    qFaders[k].Create(QFaderRect(k), QTextRect(k), this, &bandTrack_, &bandThumb_, 0.0f, 1.0f, POINT{1, 82},
                      POINT{1, 13}, 115 + k, 1, 0, &ControlChanged, this);
    AddSlider(&qFaders[k], AGraphEQ::kFirstQ + k);
    AddValueText(QTextRect(k), AGraphEQ::kFirstQ + k, 1, 3, 115 + k);
  }
  inputFader.Create(kInputFaderRect, kInputTextRect, this, &levelTrack_, &levelThumb_, 0.0f, 1.0f, POINT{1, 210},
                    POINT{1, 13}, 151, 1, 1, &LevelMoved, this);
  AddSlider(&inputFader, AGraphEQ::kInput);
  outputFader.Create(kOutputFaderRect, kOutputTextRect, this, &levelTrack_, &levelThumb_, 0.0f, 1.0f, POINT{1, 210},
                     POINT{1, 13}, 150, 1, 1, &LevelMoved, this);
  AddSlider(&outputFader, AGraphEQ::kOutput);

  Describe(&power, 152, &powerOff_, &powerOn_, kPowerRect);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  Describe(&programButton, 300, &menuNormal_, &menuPressed_, kProgramButtonRect);
  SetProgramMenuButton(&programButton, kProgramMenuAt);
  FollowEffect();
}

// The level texts are the window's own: they follow a drag at once.
void GraphEQWindow::LevelMoved(int id, float value, void* user) {
  ControlChanged(id, value, user);
  static_cast<GraphEQWindow*>(user)->FollowEffect();
}

void GraphEQWindow::FollowEffect() {
  AGraphEQ* fx = Eq();
  auto show = [this](framework::CNewBitmapSwitch& sw, int state) {
    if (sw.state == state) return;
    sw.state = state;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&sw.hitRect, FALSE);
  };
  show(power, fx->getParameter(AGraphEQ::kOnOff) == 1.0f ? 1 : 0);
  const int levels[2] = {AGraphEQ::kInput, AGraphEQ::kOutput};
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
void GraphEQWindow::PaintExtras(CDC* dc) {
  power.Draw(dc);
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

void GraphEQWindow::RefreshMeters() {
  FollowEffect();
  const uint16_t counter = Eq()->ProcessCounter();
  const GraphPeaks p = Eq()->Peaks();
  const float peaks[4] = {p.inLeft, p.inRight, p.outLeft, p.outRight};
  const bool fresh = counter != lastCounter_;
  lastCounter_ = counter;
  framework::RefreshPeakMeters(*this, meter_, kMeterLook, kMeterX, peaks, fresh, meterDb, 4);
}

void GraphEQWindow::OpenLevelPopup(int param, const RECT& rect) {
  double lo = 0, hi = 0;
  Eq()->GetParamDisplayRange(param, &lo, &hi);
  ValuePopup().ShowOneDecimalAt(rect, Eq()->GetParameterReal(param), lo, hi, 4);
  levelEditing_ = param;
  SetOwnPopupId(param == AGraphEQ::kInput ? 250 : 251);
}

bool GraphEQWindow::Press(POINT pt) {
  AGraphEQ* fx = Eq();
  if (::PtInRect(&kInputTextRect, pt)) {
    OpenLevelPopup(AGraphEQ::kInput, kInputTextRect);
    return true;
  }
  if (::PtInRect(&kOutputTextRect, pt)) {
    OpenLevelPopup(AGraphEQ::kOutput, kOutputTextRect);
    return true;
  }
  if (!power.Contains(pt)) return false;
  fx->beginEdit(AGraphEQ::kOnOff);
  fx->SetParameterFromControl(AGraphEQ::kOnOff, power.state != 0 ? 0.0f : 1.0f);
  fx->endEdit(AGraphEQ::kOnOff);
  if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) fx->RestoreFactoryProgram();
  FollowEffect();
  InvalidateRect(&kModifiedRect, FALSE);
  return true;
}

LRESULT GraphEQWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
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

CGraphEQEditor::CGraphEQEditor(framework::EffectShell* effect) : EffectEditor(effect, kGraphEQArtwork) {}

std::unique_ptr<framework::EditorWindow> CGraphEQEditor::MakeWindow() { return std::make_unique<GraphEQWindow>(this); }

}  // namespace grapheq

AGraphEQWithEditor::AGraphEQWithEditor(audioMasterCallback host)
    : AGraphEQ(host), editor_(new grapheq::CGraphEQEditor(this)) {}
