#include <algorithm>
#include <cmath>

#include "MultiDynArtwork.h"
#include "MultiDynEditor.h"
#include "winui/Cursor.h"
#include "winui/WinGdiConst.h"

namespace multidyn {
namespace {

constexpr int kAxisX[10] = {101, 165, 192, 220, 264, 305, 354, 438, 518, 617};
constexpr double kAxisHz[10] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
constexpr double kDbPerPixel = 0.23809524;
constexpr int kGrabPixels = 5;

}  // namespace

int FrequencyX(double hz) {
  if (hz >= 20000.0) return 616;
  for (int i = 0; i < 9; ++i)
    if (hz < kAxisHz[i + 1])
      return static_cast<int>(kAxisX[i] + (std::max(hz, 20.0) - kAxisHz[i]) * (kAxisX[i + 1] - kAxisX[i]) /
                                              (kAxisHz[i + 1] - kAxisHz[i]));
  return 616;
}

double XFrequency(int x) {
  if (x >= 617) return 20000.0;
  for (int i = 0; i < 9; ++i)
    if (x < kAxisX[i + 1])
      return kAxisHz[i] + (std::max(x, 101) - kAxisX[i]) * (kAxisHz[i + 1] - kAxisHz[i]) / (kAxisX[i + 1] - kAxisX[i]);
  return 20000.0;
}

int LevelY(double db) { return static_cast<int>(139.0 - db / kDbPerPixel); }
double YLevel(int y) { return (139 - y) * kDbPerPixel; }

BEGIN_MESSAGE_MAP(PanelWindow, framework::EditorWindow)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void PanelWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"Threshold dB", {83, 316, 145, 328}},
      {"Release sec", {143, 316, 203, 328}},
      {"Attack ms", {85, 387, 143, 399}},
      {"Ratio", {143, 387, 201, 399}},
      {"ON", {68, 276, 96, 288}},
      {"Output1 dB", {104, 221, 172, 233}},
      {"Threshold dB", {225, 316, 287, 328}},
      {"Release sec", {285, 316, 345, 328}},
      {"Attack ms", {227, 387, 285, 399}},
      {"Ratio", {285, 387, 343, 399}},
      {"ON", {210, 276, 238, 288}},
      {"Output2 dB", {246, 221, 314, 233}},
      {"Threshold dB", {367, 316, 429, 328}},
      {"Release sec", {427, 316, 487, 328}},
      {"Attack ms", {369, 387, 427, 399}},
      {"Ratio", {427, 387, 485, 399}},
      {"ON", {352, 276, 380, 288}},
      {"Output3 dB", {388, 221, 456, 233}},
      {"Threshold dB", {509, 316, 571, 328}},
      {"Release sec", {569, 316, 629, 328}},
      {"Attack ms", {511, 387, 569, 399}},
      {"Ratio", {569, 387, 627, 399}},
      {"ON", {494, 276, 522, 288}},
      {"Output4 dB", {530, 221, 598, 233}},
      {"Low Freq Hz", {175, 221, 243, 233}},
      {"Mid Freq Hz", {317, 221, 385, 233}},
      {"Hi Freq Hz", {459, 221, 527, 233}},
      {"Input dB", {4, 388, 64, 400}},
      {"Output dB", {638, 389, 700, 401}},
      {"ON/OFF", {2, 34, 48, 45}},
      {"PROGRAM", {44, 34, 96, 45}},
      {"MODIFIED", {208, 17, 268, 33}},
      {"SAVE", {368, 17, 404, 33}},
      {"MultiDyn", {480, 8, 690, 40}, true},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216), "Verdana", -8);
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&strip_, 5001},  {&powerOn_, 5002},     {&powerOff_, 5003},    {&bandOn_, 5004},
               {&bandOff_, 5005}, {&track_, 5009},      {&thumb_, 5010},       {&meter_, 5011},
               {&menuPressed_, 5012}, {&menuReleased_, 5013}, {&save_, 5014},  {&modified_, 5015}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);

  const int knobIds[4][4] = {{100, 101, 102, 103}, {107, 108, 109, 110}, {114, 115, 116, 117}, {121, 122, 123, 124}};
  const int switchIds[4] = {104, 111, 118, 125};
  // Threshold and AttackTime in the left column, ReleaseTime and Ratio in the right
  const int kinds[4] = {MultiDyn::kThreshold, MultiDyn::kAttack, MultiDyn::kRelease, MultiDyn::kRatio};
  const POINT places[4] = {{0, 262}, {0, 333}, {58, 262}, {58, 333}};
  const int decimals[4] = {1, 1, 2, 1}, digits[4] = {5, 3, 3, 3};
  for (int b = 0; b < 4; ++b) {
    const int base = 97 + 142 * b;
    for (int k = 0; k < 4; ++k) {
      const int x = base + static_cast<int>(places[k].x), y = static_cast<int>(places[k].y);
      const RECT knob = {x, y, x + 34, y + 34}, text = {x - 7, y + 38, x + 41, y + 52};
      auto& control = knobs[static_cast<size_t>(b)][static_cast<size_t>(k)];
      control.Create(knob, text, this, &strip_, 0.0f, 1.0f, knobIds[b][k], 30.0f, 330.0f, &ControlChanged, this);
      AddKnob(&control, MultiDyn::BandIndex(b, kinds[k]));
      AddValueText(text, MultiDyn::BandIndex(b, kinds[k]), decimals[k], digits[k], 150 + 6 * b + k);
    }
    auto& sw = bandSwitches[static_cast<size_t>(b)];
    sw.id = switchIds[b];
    sw.offBitmap = &bandOff_;
    sw.onBitmap = &bandOn_;
    sw.enabled = 1;
    sw.hitRect = RECT{76 + 142 * b, 262, 90 + 142 * b, 274};
    sw.callback = &ControlChanged;
    sw.user = this;
    AddSwitch(&sw, MultiDyn::BandIndex(b, MultiDyn::kBandOn));
    AddValueText(RECT{114 + 142 * b, 239, 162 + 142 * b, 253}, MultiDyn::BandIndex(b, MultiDyn::kBandOutput), 1, 4,
                 b < 3 ? 155 + 6 * b : 173);
    if (b < 3) AddValueText(RECT{185 + 142 * b, 239, 233 + 142 * b, 253}, MultiDyn::kLowFreq + b, 1, 4 + b, 154 + 6 * b);
  }
  input.Create(RECT{24, 259, 40, 364}, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 92}, POINT{0, 13}, 128, 1, 1,
               &ControlChanged, this);
  AddSlider(&input, MultiDyn::kInput);
  AddValueText(RECT{17, 371, 51, 385}, MultiDyn::kInput, 1, 4, 174);
  output.Create(RECT{659, 259, 675, 364}, RECT{}, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 92}, POINT{0, 13}, 129,
                1, 1, &ControlChanged, this);
  AddSlider(&output, MultiDyn::kOutput);
  AddValueText(RECT{651, 372, 685, 386}, MultiDyn::kOutput, 1, 4, 175);

  power.id = 130;
  power.offBitmap = &powerOff_;
  power.onBitmap = &powerOn_;
  power.enabled = 1;
  power.hitRect = kPowerRect;
  power.callback = &ControlChanged;
  power.user = this;
  AddSwitch(&power, MultiDyn::kOnOff);
  programButton.id = 180;
  programButton.offBitmap = &menuReleased_;
  programButton.onBitmap = &menuPressed_;
  programButton.enabled = 1;
  programButton.hitRect = RECT{50, 17, 75, 32};
  SetProgramMenuButton(&programButton, POINT{75, 20});
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
}

RECT PanelWindow::BandArea(int band) const {
  const MultiDyn* fx = Effect();
  const int left = band == 0 ? 101 : FrequencyX(fx->GetParameterReal(MultiDyn::kLowFreq + band - 1));
  const int right = band == 3 ? 617 : FrequencyX(fx->GetParameterReal(MultiDyn::kLowFreq + band));
  return {left, LevelY(fx->GetParameterReal(MultiDyn::BandIndex(band, MultiDyn::kBandOutput))), right, 203};
}

void PanelWindow::DrawGraph(CDC* dc) {
  for (int band = 0; band < 4; ++band) {
    const RECT r = BandArea(band);
    dc->FillSolidRect(&r, band % 2 == 0 ? RGB(74, 97, 121) : RGB(90, 88, 136));
    shownGraph_[static_cast<size_t>(band)] = r.top * 100000.0 + r.right;
  }
  CPen grid;
  grid.CreatePen(PS_SOLID, 1, RGB(102, 108, 115));
  CPen* old = dc->SelectObject(&grid);
  for (int x : {101, 165, 192, 220, 264, 305, 354, 438, 518, 616}) {
    dc->MoveTo(x, 76);
    dc->LineTo(x, 203);
  }
  for (int y = 76; y <= 202; y += 21) {
    dc->MoveTo(101, y);
    dc->LineTo(617, y);
  }
  dc->SelectObject(old);
}

namespace {

// A triangle of lines 1, 3, 5 and 7 pixels long from its apex; vertical
// lines step along x (dir -1 or +1 from the apex), horizontal ones along y.
void Triangle(CDC* dc, int apexX, int apexY, int dir, bool alongX) {
  for (int i = 0; i < 4; ++i) {
    if (alongX) {
      dc->MoveTo(apexX + dir * i, apexY - i);
      dc->LineTo(apexX + dir * i, apexY + i + 1);
    } else {
      dc->MoveTo(apexX - i, apexY + dir * i);
      dc->LineTo(apexX + i + 1, apexY + dir * i);
    }
  }
}

}  // namespace

void PanelWindow::DrawHandles(CDC* dc) {
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(194, 206, 213));
  CPen* old = dc->SelectObject(&pen);
  std::array<RECT, 4> bands;
  for (int band = 0; band < 4; ++band) bands[static_cast<size_t>(band)] = BandArea(band);
  // crossovers: at the higher of the two bands' vertical middles
  for (size_t k = 0; k < 3; ++k) {
    const int x = bands[k].right;
    const int y = std::min((bands[k].top + 203) / 2, (bands[k + 1].top + 203) / 2);
    if (y - 3 < 76 || y + 4 > 203) continue;
    if (x - 5 >= 101) Triangle(dc, x - 5, y, 1, true);
    if (x + 4 <= 617) Triangle(dc, x + 4, y, -1, true);
  }
  // band levels: at the middle of each band's top
  for (const RECT& r : bands) {
    const int x = (r.left + r.right) / 2, y = r.top;
    if (x - 3 < 101 || x + 4 > 617) continue;
    if (y - 5 >= 76) Triangle(dc, x, y - 5, 1, false);
    if (y + 4 <= 203) Triangle(dc, x, y + 4, -1, false);
  }
  dc->SelectObject(old);
}

// 3 pixels per dB: 0 dB lights from row 19 down, -36 dB nothing.
void PanelWindow::PaintExtras(CDC* dc) {
  DrawGraph(dc);
  DrawHandles(dc);
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&meter_);
  for (size_t i = 0; i < 4; ++i) {
    dc->BitBlt(kMeterX[i], kMeterTop, 7, 127, &source, 0, 0, SRCCOPY);
    const int lit = std::clamp(static_cast<int>(19.0 - 3.0 * meters_[i]), 0, 127);
    if (lit < 127) dc->BitBlt(kMeterX[i], kMeterTop + lit, 7, 127 - lit, &source, 7, lit, SRCCOPY);
  }
  source.SelectObject(old);
}

// Peaks as 6 x log2 levels; a meter falls by 0.25 dB per idle at most. A
// graph that no longer shows the parameters is redrawn.
void PanelWindow::RefreshMeters() {
  const MultiDyn::Peaks p = Effect()->GetPeaks();
  const float peaks[4] = {p.inL, p.inR, p.outL, p.outR};
  bool changed = false;
  for (size_t i = 0; i < 4; ++i) {
    const double db = peaks[i] > 0.0f ? std::clamp(6.0 * std::log2(peaks[i]), kMeterFloorDb, 6.0) : kMeterFloorDb;
    const double shown = std::max(db, std::max(meters_[i] - 0.25, kMeterFloorDb));
    if (shown != meters_[i]) {
      meters_[i] = shown;
      changed = true;
    }
  }
  if (changed)
    for (int x : kMeterX) {
      RECT r = {x, kMeterTop, x + 7, kMeterTop + 127};
      InvalidateRect(&r, FALSE);
    }
  for (int band = 0; band < 4; ++band) {
    const RECT r = BandArea(band);
    if (shownGraph_[static_cast<size_t>(band)] != r.top * 100000.0 + r.right) {
      InvalidateRect(&kGraphRect, FALSE);
      break;
    }
  }
}

// In the graph a press near a band's level line takes that level, one near a
// crossover takes the crossover; elsewhere the shell's controls.
// A crossover is taken from its zone only from the higher of its two bands'
// tops (less 5 pixels) down.
GraphHit PanelWindow::HitGraph(CPoint point) const {
  GraphHit hit;
  if (!::PtInRect(&kGraphRect, point)) return hit;
  std::array<RECT, 4> bands;
  for (int band = 0; band < 4; ++band) bands[static_cast<size_t>(band)] = BandArea(band);
  bands[3].right = 616;
  const auto crossoverReach = [&bands, &point](size_t k) {
    const int top = std::max(std::min(bands[k].top, bands[k + 1].top) - kGrabPixels, 76);
    return point.y >= top && point.y < 204;
  };
  for (size_t band = 0; band < 4; ++band) {
    const RECT& r = bands[band];
    if (point.x < r.left || point.x >= r.right) continue;
    if (std::abs(point.y - r.top) <= kGrabPixels)
      hit.level = MultiDyn::BandIndex(static_cast<int>(band), MultiDyn::kBandOutput);
    if (band > 0 && point.x - r.left <= kGrabPixels && crossoverReach(band - 1)) {
      hit.crossover = MultiDyn::kLowFreq + static_cast<int>(band) - 1;
      hit.leftEdge = true;
    }
    if (band < 3 && r.right - point.x <= kGrabPixels && crossoverReach(band)) {
      hit.crossover = MultiDyn::kLowFreq + static_cast<int>(band);
      hit.leftEdge = false;
    }
    break;
  }
  return hit;
}

void PanelWindow::ShowGraphCursor(CPoint point) {
  const GraphHit hit = HitGraph(point);
  LPCSTR shape = IDC_ARROW;
  if (hit.level >= 0 && hit.crossover >= 0)
    shape = hit.leftEdge ? IDC_SIZENWSE : IDC_SIZENESW;
  else if (hit.level >= 0)
    shape = IDC_SIZENS;
  else if (hit.crossover >= 0)
    shape = IDC_SIZEWE;
  ::SetCursor(::LoadCursor(nullptr, shape));
}

void PanelWindow::OnLButtonDown(UINT flags, CPoint point) {
  if (!::PtInRect(&kGraphRect, point)) {
    EditorWindow::OnLButtonDown(flags, point);
    return;
  }
  const GraphHit hit = HitGraph(point);
  dragLevel_ = hit.level;
  dragCrossover_ = hit.crossover;
  // The whole drag is one edit of each parameter it takes.
  if (dragCrossover_ >= 0) Effect()->beginEdit(dragCrossover_);
  if (dragLevel_ >= 0) Effect()->beginEdit(dragLevel_);
  if (dragLevel_ >= 0 || dragCrossover_ >= 0) SetCapture();
}

void PanelWindow::OnMouseMove(UINT flags, CPoint point) {
  if (dragLevel_ < 0 && dragCrossover_ < 0) {
    if (::PtInRect(&kGraphRect, point)) ShowGraphCursor(point);
    EditorWindow::OnMouseMove(flags, point);
    return;
  }
  const int x = std::clamp(static_cast<int>(point.x), 101, 617), y = std::clamp(static_cast<int>(point.y), 76, 203);
  MultiDyn* fx = Effect();
  if (dragCrossover_ >= 0) {
    // a crossover stays between its neighbours
    const double lo = dragCrossover_ == MultiDyn::kLowFreq ? 20.0 : fx->GetParameterReal(dragCrossover_ - 1);
    const double hi = dragCrossover_ == MultiDyn::kHiFreq ? 20000.0 : fx->GetParameterReal(dragCrossover_ + 1);
    fx->SetParameterFromTextWithinEdit(dragCrossover_, std::clamp(XFrequency(x), lo, hi));
  }
  if (dragLevel_ >= 0) fx->SetParameterFromTextWithinEdit(dragLevel_, std::clamp(YLevel(y), -15.0, 15.0));
  InvalidateRect(&kGraphRect, FALSE);
}

void PanelWindow::OnLButtonUp(UINT flags, CPoint point) {
  if (dragLevel_ < 0 && dragCrossover_ < 0) {
    EditorWindow::OnLButtonUp(flags, point);
    return;
  }
  ::ReleaseCapture();
  if (dragCrossover_ >= 0) Effect()->endEdit(dragCrossover_);
  if (dragLevel_ >= 0) Effect()->endEdit(dragLevel_);
  dragLevel_ = dragCrossover_ = -1;
}

Editor::Editor(framework::EffectShell* effect) : EffectEditor(effect, kMultiDynArtwork) {}

std::unique_ptr<framework::EditorWindow> Editor::MakeWindow() { return std::make_unique<PanelWindow>(this); }

}  // namespace multidyn

MultiDynWithEditor::MultiDynWithEditor(audioMasterCallback host) : MultiDyn(host), editor_(new multidyn::Editor(this)) {}
