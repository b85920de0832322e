#include <algorithm>
#include <cmath>
#include <mutex>

#include "ModDelayArtwork.h"
#include "framework/gui/PeakMeters.h"
#include "moddelay/ModDelayWithEditor.h"
#include "winui/Menu.h"
#include "winui/WinGdiConst.h"

namespace moddelay {

namespace {

constexpr COLORREF kTextColour = RGB(101, 224, 254);
constexpr UINT kRightAligned = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr float kMeterFloorDb = -38.0f;

struct Field {
  int32_t param;
  RECT rect;
  int decimals;
};
// The value texts of the knobs, the levels and the time, as their records show them.
constexpr Field kFields[] = {
    {kDelayTime, kDelayTextRect, 0},         {kBpm, kBpmTextRect, 1},
    {kNote, kNoteTextRect, 0},               {kFeedback, {585, 105, 619, 119}, 1},
    {kBalance, {538, 188, 572, 202}, 1},     {kDepth, {190, 277, 224, 291}, 1},
    {kRate, {324, 277, 358, 291}, 1},        {kHpfFreq, {469, 277, 505, 291}, 0},
    {kLpfFreq, {603, 277, 639, 291}, 0},     {kInputLevel, {20, 222, 55, 236}, 1},
    {kOutputLevel, {676, 222, 711, 236}, 1},
};

struct Caption {
  const char* text;
  RECT rect;
};
// The panel's names, drawn over the background in the small texts' font.
constexpr Caption kCaptions[] = {
    {"TIME", {112, 62, 225, 76}},      {"FEEDBACK", {500, 56, 580, 68}}, {"BALANCE", {580, 140, 660, 152}},
    {"DEPTH", {104, 229, 184, 241}},  {"RATE", {238, 229, 318, 241}},   {"HPF", {384, 229, 464, 241}},
    {"LPF", {518, 229, 598, 241}},    {"INPUT", {6, 244, 86, 256}},     {"OUTPUT", {664, 244, 744, 256}},
    {"NOTE", {400, 126, 456, 138}},   {"TEMPO", {269, 126, 329, 138}},  {"MOD DELAY", {430, 14, 730, 41}},
};
const char* const kModeNames[3] = {"MS", "BPM", "HOST"};

}  // namespace

RECT ValueTextRect(int32_t param) {
  for (const Field& f : kFields)
    if (f.param == param) return f.rect;
  return RECT{};
}

BEGIN_MESSAGE_MAP(ModDelayWindow, framework::EditorWindow)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int ModDelayWindow::Mode() const {
  return std::clamp(static_cast<int>(std::lround(Effect()->getParameter(kTimeMode) * 2.0f)), 0, 2);
}

void ModDelayWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&bigStrip_, 5020},     {&strip_, 3004},      {&powerOff_, 3002}, {&powerOn_, 3003},
               {&presetNormal_, 3012}, {&presetOpen_, 3011}, {&filterOff_, 3010}, {&filterOn_, 3009},
               {&timeMode_, 5019},     {&meter_, 3008},      {&save_, 5016},     {&modified_, 5017}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  // Arial bold at 24 and 12 points on a 96 dpi screen
  delayFont_.CreateFont(-32, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  tempoFont_.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SetValueTextColour(kTextColour);

  const auto knob = [this](framework::CQVTNewBitmapTumamiDC& k, const RECT& rect, CBitmap* strip, int32_t param) {
    k.Create(rect, ValueTextRect(param), this, strip, 0.0f, 1.0f, param, 30.0f, 330.0f, &ControlChanged, this);
    AddKnob(&k, param);
  };
  knob(time, kTimeKnobRect, &bigStrip_, kDelayTime);
  knob(feedback, kFeedbackRect, &strip_, kFeedback);
  knob(balance, kBalanceRect, &strip_, kBalance);
  knob(depth, kDepthRect, &strip_, kDepth);
  knob(rate, kRateRect, &strip_, kRate);
  knob(hpfFreq, kHpfFreqRect, &strip_, kHpfFreq);
  knob(lpfFreq, kLpfFreqRect, &strip_, kLpfFreq);
  knob(input, kInputRect, &strip_, kInputLevel);
  knob(output, kOutputRect, &strip_, kOutputLevel);

  const auto button = [this](framework::CNewBitmapSwitch& sw, int id, const RECT& rect, CBitmap* off, CBitmap* on) {
    sw.Set(id, rect, off, on, &ControlChanged, this);
  };
  button(hpfOn, kHpfOn, kHpfOnRect, &filterOff_, &filterOn_);
  AddSwitch(&hpfOn, kHpfOn);
  button(lpfOn, kLpfOn, kLpfOnRect, &filterOff_, &filterOn_);
  AddSwitch(&lpfOn, kLpfOn);
  button(power, kOnOff, kPowerRect, &powerOff_, &powerOn_);
  AddSwitch(&power, kOnOff);
  button(presetButton, 140, kPresetButtonRect, &presetNormal_, &presetOpen_);
  SetProgramMenuButton(&presetButton, POINT{kPresetButtonRect.right, kPresetButtonRect.top + 3});

  for (const Field& f : kFields) {
    AddValueText(f.rect, f.param, f.decimals);
    SetValueTextLook(f.rect, f.param == kDelayTime ? &delayFont_ : f.param == kBpm || f.param == kNote ? &tempoFont_ : nullptr,
                     kRightAligned);
  }
  SetValueText(kNoteTextRect, kNote, false);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  // Shift restores the program, Ctrl does nothing; neither turns the power.
  SetPowerClickRule({.modifierDropsChange = true, .ctrlRestoresBank = false});
  ShowMode(Mode());
}

void ModDelayWindow::ShowMode(int mode) {
  const int param = mode == kModeBpm ? kBpm : kDelayTime;
  shownMode_ = mode;
  time.enabled = mode == kModeHost ? 0 : 1;
  Rebind(&time, param);
  time.SetValue(Effect()->getParameter(param));
  SetValueText(kDelayTextRect, kDelayTime, mode == kModeMs);
  SetValueText(kBpmTextRect, kBpm, mode == kModeBpm);
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(&kTimeKnobRect, FALSE);
  InvalidateRect(&kTimeModeRect, FALSE);
  InvalidateRect(&kNoteTextRect, FALSE);
}

void ModDelayWindow::DrawMeter(CDC* dc, int m) {
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&meter_);
  const int x = kMeterX[m];
  dc->BitBlt(x, kMeterTop, 8, kMeterHeight, &source, 0, 0, SRCCOPY);
  // 3.3 rows a decibel, 0 dB at row 19: all lit at +6 dB, none below about -34 dB
  const int lit = std::clamp(static_cast<int>(19.0f - meterDb_[static_cast<size_t>(m)] * 3.3f), 0, kMeterHeight);
  if (lit < kMeterHeight) dc->BitBlt(x, kMeterTop + lit, 8, kMeterHeight - lit, &source, 8, lit, SRCCOPY);
  source.SelectObject(old);
}

void ModDelayWindow::PaintExtras(CDC* dc) {
  {
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(&timeMode_);
    const int h = kTimeModeRect.bottom - kTimeModeRect.top;
    dc->BitBlt(kTimeModeRect.left, kTimeModeRect.top, kTimeModeRect.right - kTimeModeRect.left, h, &source, 0,
               Mode() * h, SRCCOPY);
    source.SelectObject(old);
  }
  CFont* oldFont = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(200, 210, 220));
  for (const Caption& c : kCaptions) {
    RECT r = c.rect;
    dc->DrawText(c.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  const int third = (kTimeModeRect.right - kTimeModeRect.left) / 3;
  for (int s = 0; s < 3; ++s) {
    RECT r{kTimeModeRect.left + s * third, kTimeModeRect.top, kTimeModeRect.left + (s + 1) * third, kTimeModeRect.bottom};
    dc->SetTextColor(s == Mode() ? RGB(255, 255, 255) : RGB(120, 140, 150));
    dc->DrawText(kModeNames[s], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SelectObject(&tempoFont_);
  dc->SetTextColor(kTextColour);
  dc->TextOut(422, 103, "ms", 2);
  dc->SelectObject(oldFont);
  for (int m = 0; m < 4; ++m) DrawMeter(dc, m);
}

void ModDelayWindow::RefreshMeters() {
  if (Mode() != shownMode_) ShowMode(Mode());
  float peaks[4];
  const bool fresh = framework::ReadInOutPeaks(*Delay(), peaks, lastCounter_);
  bool changed = false;
  for (size_t m = 0; m < 4; ++m) {
    // Without a new block the meters fall a quarter dB per idle.
    const float db = framework::NextPeakMeterDb(peaks[m], meterDb_[m], fresh, kMeterFloorDb, 0.25f);
    changed = changed || db != meterDb_[m];
    meterDb_[m] = db;
  }
  if (!changed || GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  for (int m = 0; m < 4; ++m) DrawMeter(&dc, m);
}

void ModDelayWindow::OpenNoteMenu() {
  const char* const* notes = ValueList(2);
  const int current = std::clamp(static_cast<int>(std::lround(Effect()->getParameter(kNote) * 9.0f)), 0, 9);
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < 10 && notes[i] != nullptr; ++i)
    menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0u), kFirstNoteCommand + static_cast<UINT>(i), notes[i]);
  POINT at{kNoteTextRect.left, kNoteTextRect.bottom + 3};
  ClientToScreen(&at);
  const auto chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  if (chosen < kFirstNoteCommand || chosen > kFirstNoteCommand + 9) return;
  framework::EffectShell* effect = Effect();
  effect->beginEdit(kNote);
  effect->SetParameterFromControl(kNote, static_cast<float>(chosen - kFirstNoteCommand) / 9.0f);
  effect->endEdit(kNote);
  InvalidateRect(&kNoteTextRect, FALSE);
  InvalidateRect(&kDelayTextRect, FALSE);
  InvalidateRect(&kModifiedRect, FALSE);
}

// The time-mode selector picks by the third clicked; the note text opens its
// menu in the tempo modes. The rest is the shell's.
void ModDelayWindow::OnLButtonDown(UINT flags, CPoint point) {
  if (::PtInRect(&kTimeModeRect, point)) {
    int s = (point.x - kTimeModeRect.left) / ((kTimeModeRect.right - kTimeModeRect.left) / 3);
    if (s > 2) s = 0;
    framework::EffectShell* effect = Effect();
    effect->beginEdit(kTimeMode);
    effect->SetParameterFromControl(kTimeMode, static_cast<float>(s) / 2.0f);
    effect->endEdit(kTimeMode);
    ShowMode(Mode());
    InvalidateRect(&kDelayTextRect, FALSE);
    InvalidateRect(&kModifiedRect, FALSE);
    return;
  }
  if (::PtInRect(&kNoteTextRect, point)) {
    if (Mode() != kModeMs) OpenNoteMenu();
    return;
  }
  EditorWindow::OnLButtonDown(flags, point);
}

ModDelayEditor::ModDelayEditor(framework::EffectShell* effect) : EffectEditor(effect, kModDelayArtwork) {}

ModDelayWithEditor::ModDelayWithEditor(audioMasterCallback host)
    : ModDelayEffect(host), editor_(new ModDelayEditor(this)) {}

}  // namespace moddelay
