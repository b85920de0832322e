#include <algorithm>
#include <cmath>

#include "MidSideGainEQArtwork.h"
#include "MidSideGainEQEditor.h"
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
                         330.0f, &ControlChanged, this);
      AddKnob(&knobs[g][b], GainParam(g, b));
      AddValueText(GainTextRect(g, b), GainParam(g, b), 1, 5);
      AddValueText(FreqTextRect(g, b), FreqParam(g, b), 0, 5);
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
  for (int m = 0; m < 6; ++m) DrawMeter(dc, m);
}

void MidSideWindow::RefreshMeters() {
  FollowEffect();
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
  // A frequency text steps to the next frequency of its list.
  for (int g = 0; g < 2; ++g)
    for (int b = 0; b < 3; ++b) {
      const RECT r = FreqTextRect(g, b);
      if (!::PtInRect(&r, pt)) continue;
      const framework::CParamValue& record = eq->Record(FreqParam(g, b));
      const int next = record.GetIntValue() >= record.max ? record.min : record.GetIntValue() + 1;
      eq->SetParameterFromEditor(FreqParam(g, b), record.Normalize(next));
      InvalidateRect(&r, FALSE);
      InvalidateRect(&kModifiedRect, FALSE);
      return true;
    }
  return false;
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
