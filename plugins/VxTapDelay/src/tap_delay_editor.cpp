#include <mutex>

#include "TapDelayArtwork.h"
#include "framework/gui/PeakMeters.h"
#include "tapdelay/TapDelayWithEditor.h"
#include "winui/Menu.h"
#include "winui/WinGdiConst.h"

namespace tapdelay {

namespace {

constexpr framework::PeakMeterLook kMeterLook{kMeterTop, 133, -38.0f, 0.25f};

struct Column {
  int32_t first;  // the tap 0 parameter
  int textLeft, textRight, knobLeft;
  int digits, firstPopupId, firstId;
};
// The knob columns of a tap row, each with its value text on its left.
constexpr Column kKnobColumns[] = {
    {kDelayGain, 242, 290, 291, 4, 230, 130},    {kDelayPan, 330, 378, 379, 4, 240, 140},
    {kFilterCutoff, 474, 522, 523, 6, 250, 170}, {kFilterQ, 561, 609, 610, 3, 260, 180},
    {kFilterGain, 648, 696, 697, 4, 270, 190},
};

struct Caption {
  const char* text;
  RECT rect;
};
constexpr Caption kCaptions[] = {
    {"ON", {64, 58, 94, 70}},           {"TIME", {88, 58, 236, 70}},      {"GAIN", {242, 58, 325, 70}},
    {"PAN", {330, 58, 413, 70}},        {"FILTER", {412, 58, 470, 70}},
    {"FREQ", {474, 58, 557, 70}},       {"Q", {561, 58, 644, 70}},        {"GAIN", {648, 58, 731, 70}},
    {"INPUT", {8, 347, 56, 359}},       {"OUTPUT", {748, 347, 796, 359}}, {"FEEDBACK", {340, 351, 488, 363}},
    {"BALANCE", {546, 351, 695, 363}},  {"SYNC", {130, 351, 180, 363}},   {"NOTE", {175, 351, 230, 363}},
    {"TAP DELAY", {560, 10, 740, 26}},
};

}  // namespace

RECT TimeRect(int tap) { return RECT{138, RowTop(tap), 236, RowBottom(tap)}; }
RECT FilterTypeRect(int tap) { return RowText(433, 469, tap); }

RECT ValueTextRect(int32_t param) {
  if (param == kInput) return RECT{13, 329, 47, 345};
  if (param == kOutput) return RECT{755, 329, 789, 345};
  if (param == kFeedback) return RECT{340, 333, 388, 349};
  if (param == kBalance) return RECT{546, 333, 594, 349};
  if (param >= kDelayTime && param < kDelayTime + kTaps) return RowText(88, 136, param - kDelayTime);
  for (const Column& c : kKnobColumns)
    if (param >= c.first && param < c.first + kTaps) return RowText(c.textLeft, c.textRight, param - c.first);
  return RECT{};
}

BEGIN_MESSAGE_MAP(TapDelayWindow, framework::EditorWindow)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

framework::TypedUnit TapDelayWindow::UnitOf(int param) {
  if (param == kInput || param == kOutput || (param >= kDelayGain && param < kDelayGain + kTaps))
    return framework::kTypedDecibels;
  return framework::kTypedReal;
}

void TapDelayWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&strip_, 3004},       {&powerOff_, 3002},  {&powerOn_, 3003},   {&sliderTrack_, 3006},
               {&faderTrack_, 3016},  {&faderThumb_, 3007}, {&sliderThumb_, 3015}, {&meter_, 3008},
               {&tapOff_, 3010},      {&tapOn_, 3009},     {&filterOff_, 3018}, {&filterOn_, 3017},
               {&smallOff_, 3020},    {&smallOn_, 3019},   {&programUp_, 3012}, {&programDown_, 3011},
               {&save_, 5016},        {&modified_, 5017}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  SetValueTextColour(RGB(0, 0, 0));

  const auto fader = [this](framework::CNewBitmapSlider& s, const RECT& rect, int id, int32_t param) {
    // the thumb's centre 122 pixels below the top at the minimum, 11 at the maximum
    s.Create(rect, ValueTextRect(param), this, &faderTrack_, &faderThumb_, 0.0f, 1.0f, POINT{1, 122}, POINT{1, 11}, id,
             1, 0, &ControlChanged, this);
    AddSlider(&s, param);
  };
  const auto slider = [this](framework::CNewBitmapSlider& s, const RECT& rect, int id, int32_t param) {
    // half a thumb in from either end: 6 pixels from the left is 0, 92 is 1
    s.Create(rect, ValueTextRect(param), this, &sliderTrack_, &sliderThumb_, 0.0f, 1.0f, POINT{6, 1}, POINT{92, 1}, id,
             0, 0, &ControlChanged, this);
    AddSlider(&s, param);
  };
  const auto button = [this](framework::CNewBitmapSwitch& sw, int id, const RECT& rect, CBitmap* off, CBitmap* on,
                             int32_t param) {
    sw.Set(id, rect, off, on, &ControlChanged, this);
    if (param >= 0) AddSwitch(&sw, param);
  };

  fader(input, kInputRect, 106, kInput);
  fader(output, kOutputRect, 107, kOutput);
  slider(feedback, kFeedbackRect, 201, kFeedback);
  slider(balance, kBalanceRect, 202, kBalance);
  button(feedbackOn, 200, kFeedbackOnRect, &smallOff_, &smallOn_, kFeedbackOn);
  button(power, 108, kPowerRect, &powerOff_, &powerOn_, kOnOff);
  button(tempoSync, 301, kTempoSyncRect, &smallOff_, &smallOn_, kTempoSync);
  button(programButton, 300, kProgramButtonRect, &programUp_, &programDown_, -1);
  SetProgramMenuButton(&programButton, POINT{kProgramButtonRect.right, kProgramButtonRect.top + 3});
  std::array<framework::CQVTNewBitmapTumamiDC, kTaps>* knobs[] = {&gain, &pan, &cutoff, &q, &filterGain};
  for (int r = 0; r < kTaps; ++r) {
    slider(time[r], TimeRect(r), 120 + r, kDelayTime + r);
    for (size_t c = 0; c < 5; ++c) {
      const Column& col = kKnobColumns[c];
      framework::CQVTNewBitmapTumamiDC& k = (*knobs[c])[static_cast<size_t>(r)];
      k.Create(RowKnob(col.knobLeft, r), ValueTextRect(col.first + r), this, &strip_, 0.0f, 1.0f,
               col.firstId + r, 30.0f, 330.0f, &ControlChanged, this);
      AddKnob(&k, col.first + r);
    }
    button(tapOn[r], 109 + r, RowText(74, 84, r), &tapOff_, &tapOn_, kDelayOn + r);
    button(filterOn[r], 150 + r, RowText(419, 429, r), &filterOff_, &filterOn_, kFilterOn + r);
  }

  AddValueText(ValueTextRect(kInput), kInput, 1, 4, 210);
  AddValueText(ValueTextRect(kOutput), kOutput, 1, 4, 211);
  for (int r = 0; r < kTaps; ++r) {
    AddValueText(ValueTextRect(kDelayTime + r), kDelayTime + r, 1, 5, 220 + r);
    for (const Column& col : kKnobColumns)
      AddValueText(ValueTextRect(col.first + r), col.first + r, 1, col.digits, col.firstPopupId + r);
    // shown, not typed: a click steps the type on
    AddValueText(FilterTypeRect(r), kFilterType + r);
    SetValueText(FilterTypeRect(r), kFilterType + r, false);
  }
  AddValueText(ValueTextRect(kFeedback), kFeedback, 1, 4, 280);
  AddValueText(ValueTextRect(kBalance), kBalance, 1, 4, 281);
  AddValueText(kSyncNoteRect, kSyncNote);
  SetValueText(kSyncNoteRect, kSyncNote, false);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
}

void TapDelayWindow::PaintExtras(CDC* dc) {
  CFont* old = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(16, 24, 32));
  for (const Caption& c : kCaptions) {
    RECT r = c.rect;
    dc->DrawText(c.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  for (int r = 0; r < kTaps; ++r) {
    const char number[2] = {static_cast<char>('1' + r), 0};
    RECT at{58, RowTop(r), 72, RowBottom(r)};
    dc->DrawText(number, -1, &at, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SelectObject(old);
  for (size_t m = 0; m < 4; ++m) framework::DrawPeakMeter(dc, meter_, kMeterLook, kMeterX[m], meterDb_[m]);
}

void TapDelayWindow::RefreshMeters() {
  float peaks[4];
  const bool fresh = framework::ReadInOutPeaks(*Taps(), peaks, lastCounter_);
  framework::RefreshPeakMeters(*this, meter_, kMeterLook, kMeterX, peaks, fresh, meterDb_.data(), 4);
}

void TapDelayWindow::SetFromEditor(int32_t param, float value) {
  framework::EffectShell* effect = Effect();
  effect->beginEdit(param);
  effect->SetParameterFromControl(param, value);
  effect->endEdit(param);
  InvalidateRect(&kModifiedRect, FALSE);
}

// L-SH, PK, H-SH, then L-SH again.
void TapDelayWindow::StepFilterType(int tap) {
  const int32_t param = kFilterType + tap;
  const int type = static_cast<int>(Effect()->getParameter(param) * 2.0f + 0.5f);
  SetFromEditor(param, static_cast<float>((type + 1) % 3) / 2.0f);
  const RECT r = FilterTypeRect(tap);
  InvalidateRect(&r, FALSE);
}

void TapDelayWindow::OpenNoteMenu() {
  const int current = static_cast<int>(Effect()->getParameter(kSyncNote) * 3.0f + 0.5f);
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < 4; ++i)
    menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0u), kFirstNoteCommand + static_cast<UINT>(i),
                    kSyncNoteNames[i]);
  POINT at{kSyncNoteRect.left, kSyncNoteRect.top + 3};
  ClientToScreen(&at);
  const auto chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  if (chosen < kFirstNoteCommand || chosen > kFirstNoteCommand + 3) return;
  SetFromEditor(kSyncNote, static_cast<float>(chosen - kFirstNoteCommand) / 3.0f);
  InvalidateRect(&kSyncNoteRect, FALSE);
}

// The filter type texts and the sync note are the window's own; the rest is
// the shell's.
void TapDelayWindow::OnLButtonDown(UINT flags, CPoint point) {
  for (int r = 0; r < kTaps; ++r) {
    const RECT type = FilterTypeRect(r);
    if (::PtInRect(&type, point)) {
      StepFilterType(r);
      return;
    }
  }
  if (::PtInRect(&kSyncNoteRect, point)) {
    // the note is the host's to follow only while Sync is on
    if (Effect()->getParameter(kTempoSync) == 1.0f) OpenNoteMenu();
    return;
  }
  EditorWindow::OnLButtonDown(flags, point);
}

TapDelayEditor::TapDelayEditor(framework::EffectShell* effect) : EffectEditor(effect, kTapDelayArtwork) {}

TapDelayWithEditor::TapDelayWithEditor(audioMasterCallback host)
    : TapDelayEffect(host), editor_(new TapDelayEditor(this)) {}

}  // namespace tapdelay
