#include <algorithm>
#include <cmath>
#include <mutex>

#include "DualDelayArtwork.h"
#include "dualdelay/DualDelayWithEditor.h"
#include "framework/gui/PeakMeters.h"
#include "winui/Menu.h"
#include "winui/WinGdiConst.h"

namespace dualdelay {

namespace {

constexpr UINT kRightAligned = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kLeftAligned = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr float kMeterFloorDb = -38.0f;
constexpr int kLevelMeterHeight = 155, kMixMeterHeight = 147;

int32_t LineParam(int line, int32_t left) { return left + line * kLineParams; }

struct Caption {
  const char* text;
  RECT rect;
};
// The panel's names, drawn over the background in the small texts' font.
constexpr Caption kCaptions[] = {
    {"LEFT", {100, 36, 160, 50}},        {"RIGHT", {450, 36, 510, 50}},      {"FEEDBACK", {92, 181, 152, 193}},
    {"TO R", {156, 181, 216, 193}},      {"FEEDBACK", {462, 181, 522, 193}}, {"TO L", {398, 181, 458, 193}},
    {"WET", {92, 281, 152, 293}},        {"PAN", {156, 281, 216, 293}},      {"WET", {462, 281, 522, 293}},
    {"PAN", {398, 281, 458, 293}},       {"HPF", {250, 37, 300, 49}},        {"LPF", {314, 37, 364, 49}},
    {"LINK", {280, 345, 334, 357}},      {"INPUT", {4, 234, 64, 246}},       {"OUTPUT", {536, 234, 600, 246}},
    {"MIX", {262, 145, 352, 157}},       {"DUAL DELAY", {320, 8, 600, 26}},
};
const char* const kModeNames[3] = {"MS", "BPM", "HOST"};

}  // namespace

BEGIN_MESSAGE_MAP(DualDelayWindow, framework::EditorWindow)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int DualDelayWindow::Mode(int line) const {
  return std::clamp(static_cast<int>(std::lround(Effect()->getParameter(LineParam(line, kTimeModeL)) * 2.0f)), 0, 2);
}

void DualDelayWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&strip_, 5001},    {&powerOn_, 5002},  {&powerOff_, 5003}, {&thumb_, 5008},    {&track_, 5009},
               {&meter_, 5011},    {&menuOn_, 5012},   {&menuOff_, 5013},  {&save_, 5016},     {&modified_, 5017},
               {&mixMeter_, 5019}, {&modeLeft_, 5020}, {&ledOn_, 5023},    {&ledOff_, 5024},   {&linkOn_, 5025},
               {&linkOff_, 5026},  {&modeRight_, 5027}, {&led2On_, 5028},  {&led2Off_, 5029}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  // Arial bold at 12, 10 and 8 points on a 96 dpi screen
  delayFont_.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  tempoFont_.CreateFont(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  smallBoldFont_.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");

  const auto knob = [this](framework::CQVTNewBitmapTumamiDC& k, const RECT& rect, const RECT& text, int32_t param) {
    k.Create(rect, text, this, &strip_, 0.0f, 1.0f, param, 30.0f, 330.0f, &ControlChanged, this);
    AddKnob(&k, param);
  };
  const auto button = [this](framework::CNewBitmapSwitch& sw, int id, const RECT& rect, CBitmap* off, CBitmap* on) {
    sw.Set(id, rect, off, on, &ControlChanged, this);
    if (id != 180) AddSwitch(&sw, id);
  };
  const auto text = [this](const RECT& rect, int32_t param, int decimals, CFont* font, UINT format) {
    AddValueText(rect, param, decimals);
    SetValueTextLook(rect, font, format);
  };
  for (int line = 0; line < 2; ++line) {
    const LineLayout& at = kLines[line];
    LineControls& c = lines[static_cast<size_t>(line)];
    button(c.on, LineParam(line, kDelayOnL), at.onLed, line == 0 ? &ledOff_ : &led2Off_, line == 0 ? &ledOn_ : &led2On_);
    knob(c.time, at.timeKnob, at.delayText, LineParam(line, kDelayTimeL));
    knob(c.feedback, at.feedbackKnob, at.feedbackText, LineParam(line, kFeedbackL));
    knob(c.cross, at.crossKnob, at.crossText, LineParam(line, kFeedbackToRight));
    knob(c.wet, at.wetKnob, at.wetText, LineParam(line, kWetL));
    knob(c.pan, at.panKnob, at.panText, LineParam(line, kPanL));
    text(at.inputText, line == 0 ? kInputSelL : kInputSelR, 0, &smallBoldFont_, kLeftAligned);
    SetValueText(at.inputText, line == 0 ? kInputSelL : kInputSelR, false);
    text(at.delayText, LineParam(line, kDelayTimeL), 0, &delayFont_, kRightAligned);
    text(at.bpmText, LineParam(line, kBpmL), 1, &tempoFont_, kRightAligned);
    text(at.noteText, LineParam(line, kNoteL), 0, &tempoFont_, kRightAligned);
    SetValueText(at.noteText, LineParam(line, kNoteL), false);
    text(at.feedbackText, LineParam(line, kFeedbackL), 1, nullptr, kRightAligned);
    text(at.crossText, LineParam(line, kFeedbackToRight), 1, nullptr, kRightAligned);
    text(at.wetText, LineParam(line, kWetL), 1, nullptr, kRightAligned);
    text(at.panText, LineParam(line, kPanL), 1, nullptr, kRightAligned);
  }
  button(hpfOn, kHpfOn, kHpfOnRect, &ledOff_, &ledOn_);
  knob(hpf, kHpfKnobRect, kHpfTextRect, kHpfFreq);
  text(kHpfTextRect, kHpfFreq, 0, nullptr, kRightAligned);
  button(lpfOn, kLpfOn, kLpfOnRect, &led2Off_, &led2On_);
  knob(lpf, kLpfKnobRect, kLpfTextRect, kLpfFreq);
  text(kLpfTextRect, kLpfFreq, 0, nullptr, kRightAligned);
  button(link, kLink, kLinkRect, &linkOff_, &linkOn_);
  // the thumb's centre 13 pixels below the top at the maximum, 140 at the minimum
  input.Create(kInputSliderRect, kInputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 140}, POINT{0, 13},
               kInputLevel, 1, 0, &ControlChanged, this);
  AddSlider(&input, kInputLevel);
  text(kInputTextRect, kInputLevel, 1, nullptr, kRightAligned);
  output.Create(kOutputSliderRect, kOutputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 140}, POINT{0, 13},
                kOutputLevel, 1, 0, &ControlChanged, this);
  AddSlider(&output, kOutputLevel);
  text(kOutputTextRect, kOutputLevel, 1, nullptr, kRightAligned);
  button(power, kOnOff, kPowerRect, &powerOff_, &powerOn_);
  button(programButton, 180, kProgramButtonRect, &menuOff_, &menuOn_);
  SetProgramMenuButton(&programButton, POINT{kProgramButtonRect.right, kProgramButtonRect.top + 3});
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  // Shift restores the program, Ctrl the bank; neither turns the power.
  SetPowerClickRule({.modifierDropsChange = true, .ctrlRestoresBank = true});
  for (int line = 0; line < 2; ++line) ShowMode(line, Mode(line));
}

void DualDelayWindow::ShowMode(int line, int mode) {
  const LineLayout& at = kLines[line];
  framework::CQVTNewBitmapTumamiDC& knob = lines[static_cast<size_t>(line)].time;
  const int32_t param = LineParam(line, mode == kModeBpm ? kBpmL : kDelayTimeL);
  shownMode_[static_cast<size_t>(line)] = mode;
  knob.enabled = mode == kModeHost ? 0 : 1;
  Rebind(&knob, param);
  knob.SetValue(Effect()->getParameter(param));
  SetValueText(at.delayText, LineParam(line, kDelayTimeL), mode == kModeMs);
  SetValueText(at.bpmText, LineParam(line, kBpmL), mode == kModeBpm);
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(&at.timeKnob, FALSE);
  InvalidateRect(&at.modeSwitch, FALSE);
}

void DualDelayWindow::DrawMeter(CDC* dc, int m) {
  const bool level = m < 4;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(level ? &meter_ : &mixMeter_);
  const int x = level ? kLevelMeterX[m] : kMixMeterX[m - 4];
  const int top = level ? kLevelMeterTop : kMixMeterTop;
  const int w = level ? 9 : 16;
  const int h = level ? kLevelMeterHeight : kMixMeterHeight;
  dc->BitBlt(x, top, w, h, &source, 0, 0, SRCCOPY);
  // level meters 3.875 rows a dB with 0 dB at row 23, mix meters 3.675 with 0 dB at row 22
  const float db = meterDb_[static_cast<size_t>(m)];
  const int lit = std::clamp(static_cast<int>(level ? 23.0f - db * 3.875f : 22.0f - db * 3.675f), 0, h);
  if (lit < h) dc->BitBlt(x, top + lit, w, h - lit, &source, w, lit, SRCCOPY);
  source.SelectObject(old);
}

void DualDelayWindow::PaintExtras(CDC* dc) {
  CFont* oldFont = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(200, 208, 216));
  for (const Caption& c : kCaptions) {
    RECT r = c.rect;
    dc->DrawText(c.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  for (int line = 0; line < 2; ++line) {
    const RECT& r = kLines[line].modeSwitch;
    const int h = r.bottom - r.top;
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(line == 0 ? &modeLeft_ : &modeRight_);
    dc->BitBlt(r.left, r.top, r.right - r.left, h, &source, 0, Mode(line) * h, SRCCOPY);
    source.SelectObject(old);
    for (int s = 0; s < 3; ++s) {
      RECT row{r.left, r.top + s * h / 3, r.right, r.top + (s + 1) * h / 3};
      dc->SetTextColor(s == Mode(line) ? RGB(255, 255, 255) : RGB(120, 130, 140));
      dc->DrawText(kModeNames[s], -1, &row, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  dc->SelectObject(&smallBoldFont_);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->TextOut(180, 85, "ms", 2);
  dc->TextOut(486, 85, "ms", 2);
  dc->SelectObject(oldFont);
  for (int m = 0; m < 6; ++m) DrawMeter(dc, m);
}

void DualDelayWindow::RefreshMeters() {
  for (int line = 0; line < 2; ++line)
    if (Mode(line) != shownMode_[static_cast<size_t>(line)]) ShowMode(line, Mode(line));
  float peaks[6];
  bool fresh = false;
  {
    // The mix meters are read under the same hold, from the same block.
    std::lock_guard<std::recursive_mutex> hold(Dual()->EffectLock());
    fresh = framework::ReadInOutPeaks(*Dual(), peaks, lastCounter_);
    for (int c = 0; c < 2; ++c) peaks[4 + c] = Dual()->Engine().OutputPeak(c == 0 ? kLeft : kRight);
  }
  bool changed[6] = {};
  for (size_t m = 0; m < 6; ++m) {
    // Without a new block the meters fall a quarter dB per idle.
    const float db = framework::NextPeakMeterDb(peaks[m], meterDb_[m], fresh, kMeterFloorDb, 0.25f);
    changed[m] = db != meterDb_[m];
    meterDb_[m] = db;
  }
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  for (int m = 0; m < 6; ++m)
    if (changed[m]) DrawMeter(&dc, m);
}

void DualDelayWindow::PickFromList(int32_t param, int list, const RECT& text, unsigned firstCommand) {
  const char* const* names = ValueList(list);
  int count = 0;
  while (names[count] != nullptr) ++count;
  const int current =
      std::clamp(static_cast<int>(std::lround(Effect()->getParameter(param) * static_cast<float>(count - 1))), 0, count - 1);
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < count; ++i)
    menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED | MF_DISABLED | MF_GRAYED : 0u),
                    firstCommand + static_cast<UINT>(i), names[i]);
  POINT at{text.left, text.bottom + 3};
  ClientToScreen(&at);
  const auto chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  if (chosen < firstCommand || chosen >= firstCommand + static_cast<UINT>(count)) return;
  framework::EffectShell* effect = Effect();
  effect->beginEdit(param);
  effect->SetParameterFromControl(param, static_cast<float>(chosen - firstCommand) / static_cast<float>(count - 1));
  effect->endEdit(param);
  InvalidateRect(&text, FALSE);
  InvalidateRect(&kModifiedRect, FALSE);
}

// The mode switches pick by the third clicked, top MS to bottom HOST; the
// input and note texts open their menus, the note only in the tempo modes.
// The rest is the shell's.
void DualDelayWindow::OnLButtonDown(UINT flags, CPoint point) {
  for (int line = 0; line < 2; ++line) {
    const LineLayout& at = kLines[line];
    if (::PtInRect(&at.modeSwitch, point)) {
      const int s = std::clamp((point.y - at.modeSwitch.top) / ((at.modeSwitch.bottom - at.modeSwitch.top) / 3), 0, 2);
      const int32_t param = LineParam(line, kTimeModeL);
      framework::EffectShell* effect = Effect();
      effect->beginEdit(param);
      effect->SetParameterFromControl(param, static_cast<float>(s) / 2.0f);
      effect->endEdit(param);
      for (int l = 0; l < 2; ++l) ShowMode(l, Mode(l));  // Link may have moved the other line
      Invalidate(FALSE);
      return;
    }
    if (::PtInRect(&at.inputText, point)) {
      PickFromList(line == 0 ? kInputSelL : kInputSelR, 3, at.inputText, kFirstInputCommand);
      return;
    }
    if (::PtInRect(&at.noteText, point)) {
      if (Mode(line) != kModeMs) PickFromList(LineParam(line, kNoteL), 2, at.noteText, kFirstNoteCommand);
      return;
    }
  }
  EditorWindow::OnLButtonDown(flags, point);
}

DualDelayEditor::DualDelayEditor(framework::EffectShell* effect) : EffectEditor(effect, kDualDelayArtwork) {}

DualDelayWithEditor::DualDelayWithEditor(audioMasterCallback host)
    : DualDelayEffect(host), editor_(new DualDelayEditor(this)) {}

}  // namespace dualdelay
