#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MidSideGainEQArtwork.h"
#include "MidSideGainEQEditor.h"
#include "MidSideParams.h"
#include "framework/gui/PresetSaveDialog.h"
#include "winui/WinKeys.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace midside {
namespace {

constexpr int kGroupX[2] = {181, 461};

double LevelOf(double peak) {
  if (!(peak > 0.0)) return kMeterFloorDb;
  return std::clamp(6.0 * std::log2(peak), kMeterFloorDb, 6.0);
}

int GainParam(int group, int band) { return 8 * group + 4 + 2 * band; }
int FreqParam(int group, int band) { return 8 * group + 5 + 2 * band; }

void Describe(framework::CNewBitmapSwitch* sw, int id, CBitmap* off, CBitmap* on, const RECT& rect) {
  sw->id = id;
  sw->offBitmap = off;
  sw->onBitmap = on;
  sw->enabled = 1;
  sw->hitRect = rect;
}

}  // namespace

void MidSideTexts::GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const {
  char shown[32] = {};
  effect_->GetParamDisplayText(param, shown);
  std::snprintf(text, capacity, "%s", shown);
}

int MidSideTexts::ListCount(int listIndex) const {
  return listIndex >= 0 && listIndex < 4 ? kValueLists[listIndex].count : 0;
}

const char* MidSideTexts::ListText(int listIndex, int k) const {
  if (k < 0 || k >= ListCount(listIndex)) return nullptr;
  return kValueLists[listIndex].texts[k];
}

MidSideWindow::MidSideWindow(framework::EffectEditor* editor)
    : EditorWindow(editor), texts_(static_cast<AMidSideGainEQ*>(editor->Effect())) {}

RECT KnobRect(int group, int band) {
  const int x = kGroupX[group] + 82 * band;
  return RECT{x, 93, x + 51, 144};
}
RECT GainTextRect(int group, int band) {
  const int x = kGroupX[group] + 82 * band - 1;
  return RECT{x, 164, x + 47, 181};
}
RECT FreqTextRect(int group, int band) {
  const int x = kGroupX[group] + 82 * band - 1;
  return RECT{x, 188, x + 47, 205};
}

void MidSideWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"ON/OFF", {22, 34, 74, 45}},
      {"PROGRAM", {68, 34, 118, 45}},
      {"MODIFIED", {160, 8, 220, 24}},
      {"SAVE", {318, 8, 354, 24}},
      {"MidSideGainEQ", {600, 6, 830, 34}, true},
      {"Center", {140, 34, 410, 47}},
      {"Side", {420, 34, 690, 47}},
      {"Vol dB", {258, 233, 340, 246}},
      {"Vol dB", {500, 233, 582, 246}},
      {"Input dB", {52, 70, 128, 83}},
      {"Output dB", {712, 70, 788, 83}},
      {"EQ ON/OFF", {173, 59, 243, 71}},
      {"Lo Gain dB", {169, 78, 244, 91}},
      {"Lo Freq Hz", {169, 207, 244, 219}},
      {"Mid Gain dB", {251, 78, 326, 91}},
      {"Mid Freq Hz", {251, 207, 326, 219}},
      {"Hi Gain dB", {333, 78, 408, 91}},
      {"Hi Freq Hz", {333, 207, 408, 219}},
      {"EQ ON/OFF", {453, 59, 523, 71}},
      {"Lo Gain dB", {449, 78, 524, 91}},
      {"Lo Freq Hz", {449, 207, 524, 219}},
      {"Mid Gain dB", {531, 78, 606, 91}},
      {"Mid Freq Hz", {531, 207, 606, 219}},
      {"Hi Gain dB", {613, 78, 688, 91}},
      {"Hi Freq Hz", {613, 207, 688, 219}},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  strip_.LoadDIBResource(art, 5011);
  powerOn_.LoadDIBResource(art, 5001);
  powerOff_.LoadDIBResource(art, 5002);
  levelMeter_.LoadDIBResource(art, 5003);
  menuPressed_.LoadDIBResource(art, 5004);
  menuNormal_.LoadDIBResource(art, 5005);
  save_.LoadDIBResource(art, 5006);
  modified_.LoadDIBResource(art, 5007);
  thumb_.LoadDIBResource(art, 5009);
  midSideMeter_.LoadDIBResource(art, 5010);
  eqOn_.LoadDIBResource(art, 5012);
  eqOff_.LoadDIBResource(art, 5013);
  shortTrack_.LoadDIBResource(art, 5014);
  longTrack_.LoadDIBResource(art, 5015);

  for (int g = 0; g < 2; ++g) {
    const RECT eqRect = {g == 0 ? 153 : 433, 58, g == 0 ? 169 : 449, 74};
    Describe(&eqSwitch[g], g == 0 ? AMidSideGainEQ::kCenterEq : AMidSideGainEQ::kSideEq, &eqOff_, &eqOn_, eqRect);
    eqSwitch[g].callback = &ControlChanged;
    eqSwitch[g].user = this;
    AddSwitch(&eqSwitch[g], eqSwitch[g].id);
    for (int b = 0; b < 3; ++b) {
      knobs[g][b].Create(KnobRect(g, b), GainTextRect(g, b), this, &strip_, 0.0f, 1.0f, GainParam(g, b), 30.0f,
                         330.0f, b == 0 ? &LoGainChanged : &ControlChanged, this);
      AddKnob(&knobs[g][b], GainParam(g, b));
      AddValueText(GainTextRect(g, b), GainParam(g, b), 1, 5);
      const RECT freq = FreqTextRect(g, b);
      framework::older::CStaticTextDC& text = freqTexts[g][b];
      text.Init(FreqParam(g, b), &freq, this, Background(), 0, RGB(255, 255, 255), &TextFont(), 2, 0,
                &FrequencyPicked, this, &texts_);
      // The text control only reads the record.
      text.AttachParam(const_cast<framework::CParamValue*>(&Eq()->Record(FreqParam(g, b))));
    }
  }
  // Faders drive the dB levels; the thumb's centre runs from the minimum end
  // up to 10 pixels below the top.
  struct FaderRow {
    framework::CNewBitmapSlider* fader;
    RECT rect, text;
    int param, minEnd;
    CBitmap* track;
  } faders[4] = {
      {&centerFader, {277, 248, 320, 442}, {272, 452, 319, 469}, AMidSideGainEQ::kCenterVol, 184, &shortTrack_},
      {&sideFader, {519, 248, 562, 442}, {514, 452, 561, 469}, AMidSideGainEQ::kSideVol, 184, &shortTrack_},
      {&inputFader, {68, 84, 111, 333}, {63, 343, 110, 360}, AMidSideGainEQ::kInputLevel, 239, &longTrack_},
      {&outputFader, {728, 84, 771, 333}, {723, 343, 770, 360}, AMidSideGainEQ::kOutputLevel, 239, &longTrack_},
  };
  for (FaderRow& f : faders) {
    f.fader->Create(f.rect, f.text, this, f.track, &thumb_, 0.0f, 1.0f, POINT{0, f.minEnd}, POINT{0, 10}, f.param, 1,
                    0, &ControlChanged, this);
    AddSlider(f.fader, f.param);
    AddValueText(f.text, f.param, 1, 5);
  }
  Describe(&power, AMidSideGainEQ::kOnOff, &powerOff_, &powerOn_, kPowerRect);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  Describe(&programButton, 180, &menuNormal_, &menuPressed_, kProgramButtonRect);
  SetProgramMenuButton(&programButton, kProgramMenuAt);
  FollowEffect();
}

void MidSideWindow::FollowEffect() {
  const int on = Eq()->getParameter(AMidSideGainEQ::kOnOff) == 1.0f ? 1 : 0;
  if (power.state == on) return;
  power.state = on;
  if (GetSafeHwnd() != nullptr) InvalidateRect(&kPowerRect, FALSE);
}

void MidSideWindow::DrawMeter(CDC* dc, int meter) {
  const bool level = meter < 4;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(level ? &levelMeter_ : &midSideMeter_);
  const int x = level ? kLevelMeterX[meter] : kMidSideMeterX[meter - 4];
  const int top = level ? kLevelMeterTop : kMidSideMeterTop;
  const int height = level ? kLevelMeterHeight : kMidSideMeterHeight;
  dc->BitBlt(x, top, 7, height, &source, 0, 0, SRCCOPY);
  // 0 dB at row 39 (6.4 rows per dB) on the level meters, at row 33 (202
  // rows for 39 dB) on the mid/side meters.
  const double d = meterDb[meter];
  const int lit = std::clamp(static_cast<int>(level ? d * -6.4 + 39 : 33 - d * 202 / 39), 0, height);
  if (lit < height) dc->BitBlt(x, top + lit, 7, height - lit, &source, 7, lit, SRCCOPY);
  source.SelectObject(old);
}

void MidSideWindow::PaintExtras(CDC* dc) {
  FollowEffect();
  power.Draw(dc);
  for (auto& row : freqTexts)
    for (framework::older::CStaticTextDC& text : row)
      if (!text.UpdateFromParam(dc)) text.Draw(dc);
  for (int m = 0; m < 6; ++m) DrawMeter(dc, m);
}

void MidSideWindow::RefreshMeters() {
  FollowEffect();
  if (GetSafeHwnd() != nullptr) {
    CClientDC dc(this);
    for (auto& row : freqTexts)
      for (framework::older::CStaticTextDC& text : row) text.UpdateFromParam(&dc);
  }
  const uint16_t counter = Eq()->ProcessCounter();
  double peaks[6] = {};
  Eq()->GetPeakLevels(&peaks[0], &peaks[1], &peaks[2], &peaks[3]);
  Eq()->GetMidSidePeaks(&peaks[4], &peaks[5]);
  const bool fresh = counter != lastCounter_;
  lastCounter_ = counter;
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  for (int m = 0; m < 6; ++m) {
    // Without a new block the meters fall a quarter dB per idle.
    const double target = fresh ? LevelOf(peaks[m]) : std::max(meterDb[m] - 0.25, kMeterFloorDb);
    if (target == meterDb[m]) continue;
    meterDb[m] = target;
    DrawMeter(&dc, m);
  }
}

bool MidSideWindow::Press(POINT pt) {
  AMidSideGainEQ* eq = Eq();
  if (power.Contains(pt)) {
    // Ctrl: nothing; Shift: the program's factory state.
    if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) return true;
    if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
      eq->RestoreFactoryProgram();
    } else {
      eq->SetParameterFromEditor(AMidSideGainEQ::kOnOff, power.state != 0 ? 0.0f : 1.0f);
    }
    FollowEffect();
    InvalidateRect(&kModifiedRect, FALSE);
    return true;
  }
  // A click on a frequency text opens its list; any other click closes an open one.
  bool opened = false;
  for (auto& row : freqTexts)
    for (framework::older::CStaticTextDC& text : row) {
      if (!opened && text.HitTest(pt)) {
        CClientDC dc(this);
        text.OnLButtonDown(&dc);
        opened = true;
      } else {
        text.Deactivate();
      }
    }
  if (opened) return true;
  return false;
}

void MidSideWindow::LoGainChanged(int id, float value, void* user) {
  auto* self = static_cast<MidSideWindow*>(user);
  const int group = id == GainParam(0, 0) ? 0 : 1;
  if (self->knobs[group][0].tracking == 0) {
    ControlChanged(id, value, user);
    return;
  }
  // While dragged the knob only shows its value; the release tells the effect.
  self->Eq()->PreviewParameterFromEditor(id, value);
  const RECT text = GainTextRect(group, 0);
  self->InvalidateRect(&text, FALSE);
}

void MidSideWindow::FrequencyPicked(int32_t id, float value, void* user, int32_t) {
  auto* self = static_cast<MidSideWindow*>(user);
  self->Eq()->SetParameterFromEditor(id, value);
  CClientDC dc(self);
  for (auto& row : self->freqTexts)
    for (framework::older::CStaticTextDC& text : row)
      if (text.id == id) text.UpdateFromParam(&dc);
  self->InvalidateRect(&kModifiedRect, FALSE);
}

LRESULT MidSideWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    if (Press(pt)) return 0;
  }
  return EditorWindow::WindowProc(message, wParam, lParam);
}

MidSideGainEQEditor::MidSideGainEQEditor(framework::EffectShell* effect) : EffectEditor(effect, kMidSideGainEQArtwork) {}

std::unique_ptr<framework::EditorWindow> MidSideGainEQEditor::MakeWindow() {
  return std::make_unique<MidSideWindow>(this);
}

}  // namespace midside

AMidSideGainEQWithEditor::AMidSideGainEQWithEditor(audioMasterCallback host)
    : AMidSideGainEQ(host), editor_(new midside::MidSideGainEQEditor(this)) {}

void AMidSideGainEQWithEditor::ShowMessage(int32_t id) {
  if (id != framework::kStringSaveFailed) return;
  midside::MidSideWindow* window = editor_->MsWindow();
  ::MessageBox(window != nullptr ? window->GetSafeHwnd() : nullptr,
               framework::SaveFailedText(framework::UserPresetSaveLanguage()), "MidSideGainEQ", MB_OK);
}
