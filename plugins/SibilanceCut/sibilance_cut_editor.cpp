#include <algorithm>
#include <cmath>

#include "SibilanceCutArtwork.h"
#include "SibilanceCutEditor.h"
#include "winui/WinGdiConst.h"

namespace sibilancecut {

BEGIN_MESSAGE_MAP(PanelWindow, framework::EditorWindow)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void PanelWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"ON/OFF", {10, 28, 64, 39}},
      {"PROGRAM", {60, 28, 110, 39}},
      {"MODIFIED", {132, 27, 193, 38}},
      {"SAVE", {193, 27, 240, 38}},
      {"SibilanceCut", {290, 4, 464, 32}, true},
      {"FREQUENCY Hz", {80, 108, 152, 120}},
      {"FREQUENCY Hz", {80, 192, 152, 204}},
      {"LISTEN", {140, 56, 190, 67}},
      {"SIDE CHAIN", {130, 98, 196, 109}},
      {"GAIN REDUCTION", {150, 183, 256, 195}},
      {"AUTO", {320, 56, 352, 68}},
      {"COMP", {246, 36, 296, 48}},
      {"THRESHOLD dB", {238, 120, 316, 132}},
      {"RELEASE sec", {316, 120, 388, 132}},
      {"ATTACK ms", {244, 195, 314, 207}},
      {"RATIO", {314, 195, 386, 207}},
      {"INPUT dB", {4, 202, 58, 214}},
      {"OUTPUT dB", {392, 202, 456, 214}},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&strip_, 5001},      {&powerOn_, 5002},   {&powerOff_, 5003},    {&autoOn_, 5004},
               {&autoOff_, 5005},    {&track_, 5009},     {&thumb_, 5010},       {&meter_, 5011},
               {&reduction_, 5012},  {&listenOn_, 5013},  {&listenOff_, 5014},   {&sideOn_, 5015},
               {&sideOff_, 5016},    {&menuPressed_, 5017}, {&menuReleased_, 5018}, {&save_, 5019},
               {&modified_, 5020}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);

  struct KnobRow {
    int id, param;
    RECT knob, text;
    int decimals, digits, popupId;
  } rows[6] = {{kThresholdKnob, SibilanceCut::kThreshold, {262, 66, 296, 100}, {255, 104, 303, 118}, 1, 5, 120},
               {kAttackKnob, SibilanceCut::kAttack, {262, 141, 296, 175}, {255, 179, 303, 193}, 1, 3, 121},
               {kReleaseKnob, SibilanceCut::kRelease, {333, 66, 367, 100}, {326, 104, 374, 118}, 2, 3, 122},
               {kRatioKnob, SibilanceCut::kRatio, {333, 141, 367, 175}, {326, 179, 374, 193}, 1, 3, 123},
               {kLowFreqKnob, SibilanceCut::kLowFreq, {99, 54, 133, 88}, {92, 92, 140, 106}, 1, 6, 126},
               {kHiFreqKnob, SibilanceCut::kHiFreq, {99, 139, 133, 173}, {92, 177, 140, 191}, 1, 6, 127}};
  for (size_t i = 0; i < 6; ++i) {
    knobs[i].Create(rows[i].knob, rows[i].text, this, &strip_, 0.0f, 1.0f, rows[i].id, 30.0f, 330.0f,
                    &ControlChanged, this);
    AddKnob(&knobs[i], rows[i].param);
    AddValueText(rows[i].text, rows[i].param, rows[i].decimals, rows[i].digits, rows[i].popupId);
  }
  input.Create(RECT{48, 45, 64, 178}, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, POINT{1, 122}, POINT{1, 11},
               kInputFader, 1, 1, &ControlChanged, this);
  AddSlider(&input, SibilanceCut::kInput);
  AddValueText(RECT{14, 185, 48, 199}, SibilanceCut::kInput, 1, 4, 124);
  output.Create(RECT{403, 45, 419, 178}, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, POINT{1, 122}, POINT{1, 11},
                kOutputFader, 1, 1, &ControlChanged, this);
  AddSlider(&output, SibilanceCut::kOutput);
  AddValueText(RECT{404, 185, 438, 199}, SibilanceCut::kOutput, 1, 4, 125);

  const auto button = [this](framework::CNewBitmapSwitch& sw, int id, const RECT& rect, CBitmap* off, CBitmap* on) {
    sw.Set(id, rect, off, on, &ControlChanged, this);
  };
  button(power, kPowerSwitch, kPowerRect, &powerOff_, &powerOn_);
  AddSwitch(&power, SibilanceCut::kOnOff);
  button(sideChain, kSideChainSwitch, kSideChainRect, &sideOff_, &sideOn_);
  AddSwitch(&sideChain, SibilanceCut::kSideChain);
  button(autoThreshold, kAutoSwitch, kAutoRect, &autoOff_, &autoOn_);
  AddSwitch(&autoThreshold, SibilanceCut::kAutoThreshold);
  button(listen, kListenSwitch, kListenRect, &listenOff_, &listenOn_);
  listen.state = Effect()->Listening() ? 1 : 0;
  button(programButton, kProgramButton, RECT{64, 10, 89, 27}, &menuReleased_, &menuPressed_);
  SetProgramMenuButton(&programButton, POINT{89, 13});
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
}

// LISTEN belongs to no program: it sets the effect's listen flag only, and
// the host is not told.
void PanelWindow::OnLButtonDown(UINT flags, CPoint point) {
  if (listen.Contains(point)) {
    listen.state = listen.state != 0 ? 0 : 1;
    Effect()->SetListen(listen.state != 0);
    InvalidateRect(&kListenRect, FALSE);
    return;
  }
  EditorWindow::OnLButtonDown(flags, point);
}

void PanelWindow::PaintExtras(CDC* dc) {
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&meter_);
  // 3 pixels per dB: 0 dB lights from row 19 down, -38 dB nothing
  for (size_t i = 0; i < 4; ++i) {
    dc->BitBlt(kMeterX[i], kMeterTop, 7, 133, &source, 0, 0, SRCCOPY);
    const int lit = std::clamp(static_cast<int>(19.0 - 3.0 * meters_[i]), 0, 133);
    if (lit < 133) dc->BitBlt(kMeterX[i], kMeterTop + lit, 7, 133 - lit, &source, 7, lit, SRCCOPY);
  }
  // the reduction grows down from the top, full at -40 dB
  source.SelectObject(&reduction_);
  dc->BitBlt(kReductionRect.left, kReductionRect.top, 10, 125, &source, 0, 0, SRCCOPY);
  const int rows = std::clamp(static_cast<int>(125.0 * reductionDb_ / -40.0), 0, 125);
  if (rows > 0) dc->BitBlt(kReductionRect.left, kReductionRect.top, 10, rows, &source, 10, 0, SRCCOPY);
  source.SelectObject(old);
  listen.Draw(dc);
}

// Level meters fall by 0.25 dB per idle at most; without new blocks the
// reduction returns by 1 dB per idle.
void PanelWindow::RefreshMeters() {
  const SibilanceCut::Peaks p = Effect()->GetPeaks();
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
  if (changed)
    for (int x : kMeterX) {
      RECT r = {x, kMeterTop, x + 7, kMeterTop + 133};
      InvalidateRect(&r, FALSE);
    }
  const uint16_t counter = Effect()->ReductionCounter();
  double reduction = reductionDb_;
  if (counter == lastCounter_) {
    reduction = std::min(0.0, reduction + 1.0);
  } else {
    lastCounter_ = counter;
    reduction = std::clamp(6.0 * std::log2(Effect()->GetGainMeter()), -40.0, 0.0);
  }
  if (reduction != reductionDb_) {
    reductionDb_ = reduction;
    InvalidateRect(&kReductionRect, FALSE);
  }
}

Editor::Editor(framework::EffectShell* effect) : EffectEditor(effect, kSibilanceCutArtwork) {}

std::unique_ptr<framework::EditorWindow> Editor::MakeWindow() { return std::make_unique<PanelWindow>(this); }

}  // namespace sibilancecut

SibilanceCutWithEditor::SibilanceCutWithEditor(audioMasterCallback host)
    : SibilanceCut(host), editor_(new sibilancecut::Editor(this)) {}
