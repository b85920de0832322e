#include "CDodozEREditor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "SixVivaDAArtwork.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/WinKeys.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace sixvivada {
namespace {

constexpr int kFirstProgramCommand = 1010;
constexpr int kLastProgramCommand = 1110;

int CentreX(int band) { return 179 + 59 * band; }
RECT KnobAt(int band, int top) { return RECT{CentreX(band) - 34, top, CentreX(band), top + 34}; }
RECT TextAt(int band, int top) { return RECT{CentreX(band) - 41, top, CentreX(band) + 7, top + 14}; }

void Describe(framework::CNewBitmapSwitch* sw, int id, CBitmap* off, CBitmap* on, const RECT& rect) {
  sw->id = id;
  sw->offBitmap = off;
  sw->onBitmap = on;
  sw->enabled = 1;
  sw->hitRect = rect;
}

// "10", "400", "1k", "20k", "100k".
void LabelText(double hz, char* out, size_t size) {
  if (hz >= 1000)
    std::snprintf(out, size, "%dk", static_cast<int>(hz / 1000));
  else
    std::snprintf(out, size, "%d", static_cast<int>(hz));
}

bool PowerOfTen(double hz) { return hz == 10 || hz == 100 || hz == 1000 || hz == 10000 || hz == 100000; }

COLORREF Half(COLORREF under, int grey) {
  return RGB((GetRValue(under) + grey) / 2, (GetGValue(under) + grey) / 2, (GetBValue(under) + grey) / 2);
}

}  // namespace

RECT FreqKnobRect(int band) { return KnobAt(band, 265); }
RECT GainKnobRect(int band) { return KnobAt(band, 324); }
RECT QKnobRect(int band) { return KnobAt(band, 383); }
RECT FreqTextRect(int band) { return TextAt(band, 302); }
RECT GainTextRect(int band) { return TextAt(band, 361); }
RECT QTextRect(int band) { return TextAt(band, 420); }
RECT BandSwitchRect(int band) { return RECT{CentreX(band) - 41, 220, CentreX(band) + 9, 236}; }
RECT TypeTextRect(int band) { return RECT{CentreX(band) - 40, 244, CentreX(band) + 8, 258}; }

SixBandWindow::SixBandWindow(CDodozEREditor* editor) : EditorWindow(editor), owner_(editor) {}

const SixBandGraph& SixBandWindow::Graph() const { return owner_->graph; }

void SixBandWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"Band 1", {134, 201, 190, 213}},
      {"Band 2", {193, 201, 249, 213}},
      {"Band 3", {252, 201, 308, 213}},
      {"Band 4", {311, 201, 367, 213}},
      {"Band 5", {370, 201, 426, 213}},
      {"Band 6", {429, 201, 485, 213}},
      {"Freq Hz", {66, 275, 132, 289}},
      {"Gain dB", {66, 334, 132, 348}},
      {"Q", {66, 393, 132, 407}},
      {"Type", {66, 244, 132, 258}},
      {"Spectrum", {80, 201, 134, 213}},
      {"Input dB", {4, 414, 60, 426}},
      {"Output dB", {500, 414, 572, 426}},
      {"ON/OFF", {10, 28, 64, 39}},
      {"PROGRAM", {58, 28, 106, 39}},
      {"MODIFIED", {152, 10, 214, 26}},
      {"SAVE", {315, 10, 351, 26}},
      {"VxMultiVivaDA", {356, 4, 572, 32}, true},
  };
  Captions().Create(kCaptions, RGB(16, 20, 24));
  powerOff_.LoadDIBResource(art, 3002);
  powerOn_.LoadDIBResource(art, 3003);
  knob_.LoadDIBResource(art, 3004);
  thumb_.LoadDIBResource(art, 3007);
  meter_.LoadDIBResource(art, 3008);
  menuPressed_.LoadDIBResource(art, 3011);
  menuNormal_.LoadDIBResource(art, 3012);
  track_.LoadDIBResource(art, 3016);
  save_.LoadDIBResource(art, 5016);
  modified_.LoadDIBResource(art, 5017);
  spectrumOff_.LoadDIBResource(art, 5019);
  spectrumOn_.LoadDIBResource(art, 5020);

  // The thumb's centre runs from 122 pixels below the top (0) to 11 (1).
  inputSlider.Create(kInputSliderRect, kInputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{1, 122},
                     POINT{1, 11}, 106, 1, 1, &ControlMoved, this);
  AddSlider(&inputSlider, AMultiVivaDA::kInput);
  outputSlider.Create(kOutputSliderRect, kOutputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{1, 122},
                      POINT{1, 11}, 107, 1, 1, &ControlMoved, this);
  AddSlider(&outputSlider, AMultiVivaDA::kOutput);
  fields_[0] = {kInputTextRect, AMultiVivaDA::kInput, 4, 210};
  fields_[1] = {kOutputTextRect, AMultiVivaDA::kOutput, 4, 211};

  for (int b = 0; b < kBands; ++b) {
    freqKnobs[b].lowFrequency = 20.0f;
    freqKnobs[b].highFrequency = 20000.0f;
    freqKnobs[b].Create(FreqKnobRect(b), FreqTextRect(b), this, &knob_, 0.0f, 1.0f, 170 + b, 30.0f, 330.0f,
                        &ControlMoved, this);
    AddKnob(&freqKnobs[b], AMultiVivaDA::kFreq + b);
    qKnobs[b].Create(QKnobRect(b), QTextRect(b), this, &knob_, 0.0f, 1.0f, 180 + b, 30.0f, 330.0f,
                     &ControlMoved, this);
    AddKnob(&qKnobs[b], AMultiVivaDA::kQ + b);
    gainKnobs[b].Create(GainKnobRect(b), GainTextRect(b), this, &knob_, 0.0f, 1.0f, 190 + b, 30.0f, 330.0f,
                        &ControlMoved, this);
    AddKnob(&gainKnobs[b], AMultiVivaDA::kGain + b);
    fields_[2 + 3 * b] = {FreqTextRect(b), AMultiVivaDA::kFreq + b, 6, 250 + b};
    fields_[3 + 3 * b] = {QTextRect(b), AMultiVivaDA::kQ + b, 3, 260 + b};
    fields_[4 + 3 * b] = {GainTextRect(b), AMultiVivaDA::kGain + b, 4, 270 + b};
    bandOn_[b].LoadDIBResource(art, 3017 + 2 * b);
    bandOff_[b].LoadDIBResource(art, 3018 + 2 * b);
    Describe(&bandSwitches[b], 150 + b, &bandOff_[b], &bandOn_[b], BandSwitchRect(b));
  }
  Describe(&power, 108, &powerOff_, &powerOn_, kPowerRect);
  Describe(&spectrum, 110, &spectrumOff_, &spectrumOn_, kSpectrumRect);
  SetModifiedIndicator(kModifiedRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  Describe(&programButton, 300, &menuNormal_, &menuPressed_, kProgramButtonRect);
  SetProgramMenuButton(&programButton, kProgramMenuAt);
  owner_->graph.Rebuild(*Eq());
  FollowEffect();
}

void SixBandWindow::ControlMoved(int id, float value, void* user) {
  ControlChanged(id, value, user);
  auto* self = static_cast<SixBandWindow*>(user);
  self->FollowEffect();
  if (self->GetSafeHwnd() != nullptr) self->InvalidateRect(&kGraphRect, FALSE);
}

void SixBandWindow::TakeRate() {
  if (!owner_->graph.TakePendingRate(*Eq())) return;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void SixBandWindow::FollowEffect() {
  AMultiVivaDA* fx = Eq();
  auto show = [this](framework::CNewBitmapSwitch& sw, int state) {
    if (sw.state == state) return;
    sw.state = state;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&sw.hitRect, FALSE);
  };
  show(power, AMultiVivaDA::IsOn(fx->getParameter(AMultiVivaDA::kOnOff)) ? 1 : 0);
  show(spectrum, fx->Spectrum().Enabled() != 0 ? 1 : 0);
  for (int b = 0; b < kBands; ++b)
    show(bandSwitches[b], AMultiVivaDA::IsOn(fx->getParameter(AMultiVivaDA::kBandOn + b)) ? 1 : 0);
  auto follow = [&](size_t slot, int param, const RECT& rect) {
    char text[kVstMaxParamStrLen + 16] = {};
    fx->getParameterDisplay(param, text);
    if (shown_[slot] == text) return;
    shown_[slot] = text;
    if (GetSafeHwnd() != nullptr) InvalidateRect(&rect, FALSE);
  };
  for (size_t i = 0; i < std::size(fields_); ++i) follow(i, fields_[i].param, fields_[i].rect);
  for (int b = 0; b < kBands; ++b)
    follow(std::size(fields_) + static_cast<size_t>(b), AMultiVivaDA::kType + b, TypeTextRect(b));
}

void SixBandWindow::DrawTexts(CDC* dc) {
  CFont* oldFont = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  auto draw = [dc](const std::string& text, RECT r) {
    dc->DrawText(text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  };
  for (size_t i = 0; i < std::size(fields_); ++i) draw(shown_[i], fields_[i].rect);
  for (int b = 0; b < kBands; ++b) draw(shown_[std::size(fields_) + static_cast<size_t>(b)], TypeTextRect(b));
  dc->SelectObject(oldFont);
}

void SixBandWindow::DrawCurve(CDC* dc) {
  const SixBandGraph& g = owner_->graph;
  const std::array<int, SixBandGraph::kWidth> y = g.Curve(*Eq());
  // Grey at half opacity between the curve and the 0 dB line, blended over
  // what is drawn already so the spectrum and grid show through.
  for (int k = 0; k < SixBandGraph::kWidth; ++k) {
    const int v = y[static_cast<size_t>(k)];
    const int top = std::max(std::min(v, SixBandGraph::kZeroDbY), SixBandGraph::kTop);
    const int bottom = std::min(std::max(v, SixBandGraph::kZeroDbY), SixBandGraph::kBottom);
    const int x = SixBandGraph::kLeft + k;
    for (int row = top; row < bottom; ++row) dc->SetPixel(x, row, Half(dc->GetPixel(x, row), 128));
  }
  POINT outline[SixBandGraph::kWidth];
  for (int k = 0; k < SixBandGraph::kWidth; ++k) outline[k] = {SixBandGraph::kLeft + k, y[static_cast<size_t>(k)]};
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
  CPen* old = dc->SelectObject(&pen);
  dc->SaveDC();
  dc->IntersectClipRect(&kGraphRect);
  dc->Polyline(outline, SixBandGraph::kWidth);
  dc->RestoreDC(-1);
  dc->SelectObject(old);
}

void SixBandWindow::DrawGraph(CDC* dc) {
  SixBandGraph& g = owner_->graph;
  AMultiVivaDA* fx = Eq();
  dc->SaveDC();
  dc->IntersectClipRect(&kGraphRect);
  if (fx->Spectrum().Enabled() != 0) {
    const std::vector<POINT>& points = g.SpectrumPoints(*fx);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(72, 72, 72));
    CPen* old = dc->SelectObject(&pen);
    dc->Polyline(points.data(), static_cast<int>(points.size()));
    dc->SelectObject(old);
  }
  CPen major, minor;
  major.CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
  minor.CreatePen(PS_SOLID, 1, RGB(60, 60, 60));
  CPen* oldPen = dc->SelectObject(&minor);
  for (const SixBandGraph::Mark& line : g.GridLines()) {
    dc->SelectObject(PowerOfTen(line.frequency) ? &major : &minor);
    dc->MoveTo(line.x, SixBandGraph::kTop);
    dc->LineTo(line.x, SixBandGraph::kBottom);
  }
  dc->SelectObject(oldPen);
  dc->RestoreDC(-1);

  CFont* oldFont = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  for (const SixBandGraph::Mark& label : g.Labels()) {
    char text[16];
    LabelText(label.frequency, text, sizeof text);
    dc->TextOut(label.x, 187, text, static_cast<int>(std::strlen(text)));
  }
  dc->SelectObject(oldFont);

  DrawCurve(dc);
  const COLORREF background = dc->GetBkColor();
  for (int b = 0; b < kBands; ++b) {
    const SixBandGraph::Handle h = g.HandleOf(*fx, b);
    const RECT r{h.left, h.top, h.right, h.bottom};
    dc->FillSolidRect(&r, kHandleColour[b]);
  }
  dc->SetBkColor(background);
}

// What the effect changed is taken at idle, not here: the layer drops what a
// paint handler invalidates, so a change seen while painting would show only
// where this paint happens to reach.
void SixBandWindow::PaintExtras(CDC* dc) {
  DrawTexts(dc);
  for (int m = 0; m < 4; ++m) framework::DrawPeakMeter(dc, meter_, kMeterLook, kMeterX[m], meterDb[m]);
  DrawGraph(dc);
  power.Draw(dc);
  spectrum.Draw(dc);
  for (const framework::CNewBitmapSwitch& sw : bandSwitches) sw.Draw(dc);
}

void SixBandWindow::RefreshMeters() {
  TakeRate();
  FollowEffect();
  AMultiVivaDA* fx = Eq();
  const uint16_t analyses = fx->Spectrum().AnalysisCounter();
  if ((owner_->graphChanged.exchange(false) || analyses != lastAnalysisCount_) && GetSafeHwnd() != nullptr)
    InvalidateRect(&kGraphRect, FALSE);
  lastAnalysisCount_ = analyses;
  const uint16_t counter = fx->BlocksProcessed();
  const bool fresh = counter != lastProcessCount_;
  lastProcessCount_ = counter;
  const SixPeaks p = fx->Peaks();
  const float peaks[4] = {static_cast<float>(p.inLeft), static_cast<float>(p.inRight), static_cast<float>(p.outLeft),
                          static_cast<float>(p.outRight)};
  framework::RefreshPeakMeters(*this, meter_, kMeterLook, kMeterX, peaks, fresh, meterDb, 4);
}

void SixBandWindow::OpenPopup(const Field& field) {
  double lo = 0, hi = 0;
  Eq()->GetParamDisplayRange(field.param, &lo, &hi);
  ValuePopup().ShowOneDecimalAt(field.rect, Eq()->GetParameterReal(field.param), lo, hi, field.digits);
  editing_ = field.param;
  SetOwnPopupId(field.popupId);
}

bool SixBandWindow::Press(POINT pt) {
  AMultiVivaDA* fx = Eq();
  for (const Field& f : fields_) {
    if (!::PtInRect(&f.rect, pt)) continue;
    OpenPopup(f);
    return true;
  }
  if (power.Contains(pt)) {
    fx->beginEdit(AMultiVivaDA::kOnOff);
    fx->SetParameterFromControl(AMultiVivaDA::kOnOff, power.state != 0 ? 0.0f : 1.0f);
    fx->endEdit(AMultiVivaDA::kOnOff);
    if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0)
      fx->RestoreFactoryProgram();
    else if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0)
      fx->RestoreFactoryBank();
    FollowEffect();
    InvalidateRect(&kModifiedRect, FALSE);
    return true;
  }
  if (spectrum.Contains(pt)) {
    fx->SetSpectrumEnabled(spectrum.state != 0 ? 0.0f : 1.0f);
    FollowEffect();
    InvalidateRect(&kGraphRect, FALSE);
    return true;
  }
  for (int b = 0; b < kBands; ++b) {
    if (bandSwitches[b].Contains(pt)) {
      const int param = AMultiVivaDA::kBandOn + b;
      fx->beginEdit(param);
      fx->SetParameterFromControl(param, bandSwitches[b].state != 0 ? 0.0f : 1.0f);
      fx->endEdit(param);
      FollowEffect();
      InvalidateRect(&kGraphRect, FALSE);
      InvalidateRect(&kModifiedRect, FALSE);
      return true;
    }
    const RECT type = TypeTextRect(b);
    if (::PtInRect(&type, pt)) {
      const int next = (static_cast<int>(fx->GetParameterReal(AMultiVivaDA::kType + b)) + 1) % 5;
      fx->SetParameterFromText(AMultiVivaDA::kType + b, next);
      FollowEffect();
      InvalidateRect(&kGraphRect, FALSE);
      InvalidateRect(&kModifiedRect, FALSE);
      return true;
    }
    const SixBandGraph::Handle h = owner_->graph.HandleOf(*fx, b);
    const RECT handle{h.left, h.top, h.right, h.bottom};
    if (::PtInRect(&handle, pt)) {
      dragBand = b;
      dragEdit_.Open();
      SetCapture();
      return true;
    }
  }
  return false;
}

void SixBandWindow::Drag(POINT pt, bool switchOn) {
  AMultiVivaDA* fx = Eq();
  const int b = dragBand;
  const SixBandGraph::DragResult r = owner_->graph.Drag(pt.x, pt.y);
  const auto set = [this, fx](int32_t param, double real) {
    dragEdit_.BeforeReport(*fx, param);
    fx->SetParameterFromTextWithinEdit(param, real);
    dragEdit_.AfterReport(*fx, param);
  };
  set(AMultiVivaDA::kFreq + b, r.frequency);
  set(AMultiVivaDA::kGain + b, r.gainDb);
  if (switchOn && !AMultiVivaDA::IsOn(fx->getParameter(AMultiVivaDA::kBandOn + b))) set(AMultiVivaDA::kBandOn + b, 1.0);
  FollowEffect();
  InvalidateRect(&kGraphRect, FALSE);
  InvalidateRect(&kModifiedRect, FALSE);
}

LRESULT SixBandWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      framework::CQVTFloatEditWnd& popup = ValuePopup();
      if (editing_ >= 0 && popup.GetSafeHwnd() != nullptr && (popup.GetStyle() & WS_VISIBLE) != 0) {
        popup.ShowWindow(SW_HIDE);
        EndEntry();
      }
      if (Press(pt)) return 0;
      break;
    }
    case WM_MOUSEMOVE:
      if (dragBand >= 0) {
        Drag(pt, true);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      // The release that ends a handle drag does nothing else: over the
      // modified indicator it would revert the drag, over Save open the dialog.
      if (dragBand >= 0) {
        ReleaseCapture();
        Drag(pt, false);
        dragBand = -1;
        dragEdit_.Close(*Eq());
        return 0;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) >= kFirstProgramCommand && LOWORD(wParam) <= kLastProgramCommand) {
        Eq()->CopyProgramAndStoreBank(static_cast<int32_t>(LOWORD(wParam)) - kFirstProgramCommand);
        InvalidateRect(&kModifiedRect, FALSE);
        return 0;
      }
      break;
    default:
      if (message == framework::kValueEntered && editing_ >= 0) {
        char text[50] = {};
        ValuePopup().Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        double lo = 0, hi = 0;
        Eq()->GetParamDisplayRange(editing_, &lo, &hi);
        Eq()->SetParameterFromTypedValue(editing_, RealFromEnteredText(text, 1, lo, hi));
        EndEntry();
        FollowEffect();
        InvalidateRect(&kModifiedRect, FALSE);
        return 0;
      }
      if (message == framework::kValueCancelled) EndEntry();
      break;
  }
  return EditorWindow::WindowProc(message, wParam, lParam);
}

CDodozEREditor::CDodozEREditor(framework::EffectShell* effect) : EffectEditor(effect, kSixVivaDAArtwork) {}

std::unique_ptr<framework::EditorWindow> CDodozEREditor::MakeWindow() { return std::make_unique<SixBandWindow>(this); }

}  // namespace sixvivada

AMultiVivaDAWithEditor::AMultiVivaDAWithEditor(audioMasterCallback host)
    : AMultiVivaDA(host), editor_(new sixvivada::CDodozEREditor(this)) {}

void AMultiVivaDAWithEditor::ShowMessage(int32_t id) {
  if (id != framework::kStringSaveFailed) return;
  sixvivada::SixBandWindow* window = editor_->EqWindow();
  ::MessageBox(window != nullptr ? window->GetSafeHwnd() : nullptr, "Failed to save file.", "SixVivaDA", MB_OK);
}
