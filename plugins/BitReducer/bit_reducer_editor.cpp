#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BitReducerArtwork.h"
#include "BitReducerEditor.h"
#include "winui/WinGdiConst.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace bitreducer {

BEGIN_MESSAGE_MAP(PanelWindow, framework::EditorWindow)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BitReducer* PanelWindow::Effect() const { return static_cast<BitReducer*>(EditorWindow::Effect()); }

void PanelWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"ON/OFF", {8, 30, 62, 41}},
      {"PROGRAM", {60, 30, 110, 41}},
      {"MODIFIED", {156, 10, 214, 26}},
      {"SAVE", {315, 10, 351, 26}},
      {"BitReducer", {352, 4, 464, 32}, true},
      {"SampleDivide", {94, 212, 166, 224}},
      {"BitWidth", {166, 212, 236, 224}},
      {"Hold", {248, 78, 280, 89}},
      {"Ramp", {280, 78, 312, 89}},
      {"Mode", {248, 122, 312, 134}},
      {"MONO", {333, 78, 373, 89}},
      {"Input dB", {4, 206, 58, 218}},
      {"Output dB", {392, 206, 456, 218}},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&powerOn_, 5002},    {&powerOff_, 5003},   {&buttonOn_, 5004},   {&buttonOff_, 5005},
               {&divideTrack_, 5007}, {&widthTrack_, 5008}, {&stepThumb_, 5009},  {&inputTrack_, 5010},
               {&levelThumb_, 5011},  {&outputTrack_, 5012}, {&meter_, 5013},     {&menuPressed_, 5014},
               {&menuReleased_, 5015}, {&save_, 5016},      {&modified_, 5017}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);

  // thumb centre 118 (or 120) pixels below the top at 0, 13 at 1
  sampleDivide.Create(kSampleDivideRect, RECT{}, this, &divideTrack_, &stepThumb_, 0.0f, 1.0f, POINT{0, 118},
                      POINT{0, 13}, kSampleDivideFader, 1, 0, &ControlChanged, this);
  AddSlider(&sampleDivide, BitReducer::kSampleDivide);
  // The step counts' texts take whole numbers in a popup of their own.
  AddValueText(kSampleDivideTextRect, BitReducer::kSampleDivide, 0, 2, 120);
  bitWidth.Create(kBitWidthRect, RECT{}, this, &widthTrack_, &stepThumb_, 0.0f, 1.0f, POINT{0, 118}, POINT{0, 13},
                  kBitWidthFader, 1, 0, &ControlChanged, this);
  AddSlider(&bitWidth, BitReducer::kBitWidth);
  AddValueText(kBitWidthTextRect, BitReducer::kBitWidth, 0, 2, 121);
  steps_.Create(this, this, CRect(0, 0, 0, 0), &TextFont());
  input.Create(kInputRect, RECT{}, this, &inputTrack_, &levelThumb_, 0.0f, 1.0f, POINT{0, 120}, POINT{0, 13},
               kInputFader, 1, 1, &ControlChanged, this);
  AddSlider(&input, BitReducer::kInput);
  AddValueText(RECT{14, 188, 48, 204}, BitReducer::kInput, 1, 4, 122);
  output.Create(kOutputRect, RECT{}, this, &outputTrack_, &levelThumb_, 0.0f, 1.0f, POINT{0, 120}, POINT{0, 13},
                kOutputFader, 1, 1, &ControlChanged, this);
  AddSlider(&output, BitReducer::kOutput);
  AddValueText(RECT{404, 188, 438, 204}, BitReducer::kOutput, 1, 4, 123);

  const auto button = [this](framework::CNewBitmapSwitch& sw, int id, const RECT& rect, CBitmap* off, CBitmap* on) {
    sw.Set(id, rect, off, on, &ControlChanged, this);
  };
  button(power, kPowerSwitch, kPowerRect, &powerOff_, &powerOn_);
  AddSwitch(&power, BitReducer::kOnOff);
  button(mono, kMonoSwitch, kMonoRect, &buttonOff_, &buttonOn_);
  AddSwitch(&mono, BitReducer::kMono);
  // a lit radio button does nothing when clicked
  button(ramp, kRampButton, kRampRect, &buttonOff_, &buttonOn_);
  ramp.oneWay = 1;
  AddSwitch(&ramp, BitReducer::kMode);
  button(hold, kHoldButton, kHoldRect, &buttonOff_, &buttonOn_);
  button(programButton, kProgramButton, kProgramButtonRect, &menuReleased_, &menuPressed_);
  SetProgramMenuButton(&programButton, POINT{90, 13});
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
}

// The hold button is lit exactly while Mode is 0; a click on it when unlit
// sets Mode to 0. The other controls are the shell's.
bool PanelWindow::OpenStepPopup(CPoint point) {
  const int param = ::PtInRect(&kSampleDivideTextRect, point) ? BitReducer::kSampleDivide
                    : ::PtInRect(&kBitWidthTextRect, point)   ? BitReducer::kBitWidth
                                                               : -1;
  if (param < 0) return false;
  const framework::ParamRange& row = Effect()->Identity().ranges.rows[param];
  const RECT& text = param == BitReducer::kSampleDivide ? kSampleDivideTextRect : kBitWidthTextRect;
  steps_.SetDigits(FALSE);
  const double real = Effect()->Identity().ranges.ParamToReal(param, Effect()->getParameter(param));
  steps_.SetRangeAndValue(static_cast<int>(real), static_cast<int>(row.min),
                          static_cast<int>(row.max));
  steps_.SetWindowPos(nullptr, text.left + 1, text.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  steps_.ShowWindow(SW_SHOW);
  stepsParam_ = param;
  SetOwnPopupId(param == BitReducer::kSampleDivide ? 120 : 121);
  return true;
}

void PanelWindow::EndStepEntry() {
  stepsParam_ = -1;
  SetOwnPopupId(-1);
}

LRESULT PanelWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == framework::kValueEntered && stepsParam_ >= 0) {
    char text[50] = {};
    steps_.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    const framework::ParamRange& row = Effect()->Identity().ranges.rows[stepsParam_];
    const long typed = std::strtol(text, nullptr, 10);
    Effect()->SetParameterFromText(
        stepsParam_, std::clamp(static_cast<double>(typed), static_cast<double>(row.min), static_cast<double>(row.max)));
    EndStepEntry();
    InvalidateRect(&kModifiedRect, FALSE);
    return 0;
  }
  if (message == framework::kValueCancelled && stepsParam_ >= 0) {
    EndStepEntry();
    return 0;
  }
  return EditorWindow::WindowProc(message, wParam, lParam);
}

void PanelWindow::OnLButtonDown(UINT flags, CPoint point) {
  if (steps_.GetSafeHwnd() != nullptr && (steps_.GetStyle() & WS_VISIBLE) != 0) {
    steps_.ShowWindow(SW_HIDE);
    EndStepEntry();
  }
  if (OpenStepPopup(point)) {
    if ((ValuePopup().GetStyle() & WS_VISIBLE) != 0) ValuePopup().ShowWindow(SW_HIDE);
    return;
  }
  if (hold.Contains(point)) {
    if (Effect()->getParameter(BitReducer::kMode) != 0.0f) {
      Effect()->beginEdit(BitReducer::kMode);
      Effect()->SetParameterFromControl(BitReducer::kMode, 0.0f);
      Effect()->endEdit(BitReducer::kMode);
      ramp.state = 0;
      Invalidate(FALSE);
    }
    return;
  }
  EditorWindow::OnLButtonDown(flags, point);
  // the ramp button may have moved Mode: the hold button follows at once
  if ((Effect()->getParameter(BitReducer::kMode) == 0.0f ? 1 : 0) != holdShown_) InvalidateRect(&kHoldRect, FALSE);
}

void PanelWindow::DrawMeter(CDC* dc, int x, double db) {
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&meter_);
  dc->BitBlt(x, kMeterTop, 7, 133, &source, 0, 0, SRCCOPY);
  const int lit = std::clamp(static_cast<int>(19.0 - 3.0 * db), 0, 133);
  if (lit < 133) dc->BitBlt(x, kMeterTop + lit, 7, 133 - lit, &source, 7, lit, SRCCOPY);
  source.SelectObject(old);
}

void PanelWindow::PaintExtras(CDC* dc) {
  hold.state = Effect()->getParameter(BitReducer::kMode) == 0.0f ? 1 : 0;
  holdShown_ = hold.state;
  hold.Draw(dc);
  for (size_t i = 0; i < 4; ++i) DrawMeter(dc, kMeterX[i], meters_[i]);
}

// Peaks of the last block; a meter falls by 0.25 dB per idle at most.
void PanelWindow::RefreshMeters() {
  const BitReduceUnit::Peaks p = Effect()->Unit().GetPeaks();
  const float peaks[4] = {p.inL, p.inR, p.outL, p.outR};
  bool changed = false;
  for (size_t i = 0; i < 4; ++i) {
    const double db = peaks[i] > 0.0f ? std::max(20.0 * std::log10(peaks[i]), kMeterFloorDb) : kMeterFloorDb;
    const double shown = std::max(db, std::max(meters_[i] - 0.25, kMeterFloorDb));
    if (shown != meters_[i]) {
      meters_[i] = shown;
      changed = true;
    }
  }
  if (changed)
    for (int x : kMeterX) {
      RECT r = {x, kMeterTop, x + 7, kMeterTop + 133};
      InvalidateRect(&r, FALSE);
    }
  const int holdState = Effect()->getParameter(BitReducer::kMode) == 0.0f ? 1 : 0;
  if (holdState != holdShown_) InvalidateRect(&kHoldRect, FALSE);
}

Editor::Editor(framework::EffectShell* effect) : EffectEditor(effect, kBitReducerArtwork) {}

std::unique_ptr<framework::EditorWindow> Editor::MakeWindow() { return std::make_unique<PanelWindow>(this); }

}  // namespace bitreducer

BitReducerWithEditor::BitReducerWithEditor(audioMasterCallback host)
    : BitReducer(host), editor_(new bitreducer::Editor(this)) {}
