#include "CEightVivaDAEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EightVivaDAArtwork.h"
#include "framework/gui/PresetSaveDialog.h"
#include "winui/WinKeys.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

namespace eightband {
namespace {

constexpr int kFirstProgramCommand = 1010;

constexpr COLORREF kPointOn[8] = {RGB(80, 25, 147),  RGB(5, 83, 144),  RGB(0, 158, 205), RGB(36, 145, 81),
                                  RGB(191, 145, 8),  RGB(103, 81, 19), RGB(187, 86, 18), RGB(136, 10, 38)};
constexpr COLORREF kPointOff[8] = {RGB(84, 56, 97),   RGB(65, 81, 107), RGB(52, 84, 101), RGB(65, 95, 75),
                                   RGB(125, 100, 72), RGB(90, 73, 58),  RGB(106, 69, 53), RGB(91, 47, 56)};

RECT TextBelow(const RECT& knob) { return RECT{knob.left - 5, knob.bottom + 7, knob.right + 5, knob.bottom + 21}; }

float LevelOf(double peak) {
  if (peak <= 0.0) return kMeterFloorDb;
  return std::clamp(static_cast<float>(6.0 * std::log(peak) / std::log(2.0)), kMeterFloorDb, 6.0f);
}

// The parameter a band's selector sets: its type for bands 2..7, its slope for 1 and 8.
int SelectorParam(int band) {
  return band == 0 ? AEightVivaDA::kGain : band == 7 ? AEightVivaDA::kGain + 7 : AEightVivaDA::kType + band - 1;
}

}  // namespace

RECT BandSwitchRect(int band) { return RECT{132 + 59 * band, 286, 184 + 59 * band, 304}; }
RECT FreqKnobRect(int band) { return RECT{140 + 59 * band, 340, 176 + 59 * band, 376}; }
RECT GainKnobRect(int band) { return RECT{140 + 59 * band, 412, 176 + 59 * band, 448}; }
RECT QKnobRect(int band) { return RECT{140 + 59 * band, 484, 176 + 59 * band, 520}; }
RECT SelectorRect(int band) {
  if (band == 0) return RECT{135, 423, 181, 437};
  if (band == 7) return RECT{548, 423, 594, 437};
  return RECT{134 + 59 * band, 312, 182 + 59 * band, 326};
}

EightBandWindow::EightBandWindow(CEightVivaDAEditor* editor) : EditorWindow(editor), owner_(editor) {}

void EightBandWindow::SetupControls() {
  const framework::DibResourceModule& art = Resources();
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"HPF", {132, 270, 184, 283}},
      {"Band 2", {191, 270, 243, 283}},
      {"Band 3", {250, 270, 302, 283}},
      {"Band 4", {309, 270, 361, 283}},
      {"Band 5", {368, 270, 420, 283}},
      {"Band 6", {427, 270, 479, 283}},
      {"Band 7", {486, 270, 538, 283}},
      {"LPF", {545, 270, 597, 283}},
      {"Freq Hz", {84, 351, 132, 365}},
      {"Gain dB", {84, 423, 132, 437}},
      {"Q", {84, 495, 132, 509}},
      {"Type", {84, 312, 132, 326}},
      {"Spectrum", {80, 270, 131, 283}},
      {"Slope dB", {130, 440, 186, 452}},
      {"Slope dB", {543, 440, 599, 452}},
      {"Input dB", {6, 528, 72, 540}},
      {"Output dB", {606, 528, 690, 540}},
      {"ON/OFF", {8, 36, 64, 47}},
      {"PROGRAM", {94, 17, 146, 31}},
      {"MODIFIED", {146, 13, 206, 29}},
      {"SAVE", {303, 13, 339, 29}},
      {"VxLinearPhaseEQ", {420, 6, 690, 34}, true},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  powerOff_.LoadDIBResource(art, 3002);
  powerOn_.LoadDIBResource(art, 3003);
  knob_.LoadDIBResource(art, 3004);
  track_.LoadDIBResource(art, 3006);
  thumb_.LoadDIBResource(art, 3007);
  meter_.LoadDIBResource(art, 3008);
  menuPressed_.LoadDIBResource(art, 3011);
  menuNormal_.LoadDIBResource(art, 3012);
  save_.LoadDIBResource(art, 5016);
  modified_.LoadDIBResource(art, 5017);
  typeStrip_.LoadDIBResource(art, 5019);
  slopeStrip_.LoadDIBResource(art, 5020);
  spectrumOff_.LoadDIBResource(art, 5021);
  spectrumOn_.LoadDIBResource(art, 5022);

  for (int b = 0; b < 8; ++b) {
    bandOn_[b].LoadDIBResource(art, 3017 + 2 * b);
    bandOff_[b].LoadDIBResource(art, 3018 + 2 * b);
    framework::CNewBitmapSwitch& sw = bandSwitches[b];
    sw.id = 200 + b;
    sw.offBitmap = &bandOff_[b];
    sw.onBitmap = &bandOn_[b];
    sw.enabled = 1;
    sw.hitRect = BandSwitchRect(b);
    sw.callback = &ControlChanged;
    sw.user = this;
    AddSwitch(&sw, AEightVivaDA::kBandOn + b);
    freqKnobs[b].Create(FreqKnobRect(b), TextBelow(FreqKnobRect(b)), this, &knob_, 0.0f, 1.0f, 100 + b, 30.0f, 330.0f,
                        &ControlChanged, this);
    AddKnob(&freqKnobs[b], AEightVivaDA::kFreq + b);
    AddValueText(TextBelow(FreqKnobRect(b)), AEightVivaDA::kFreq + b, 0, 5);
    if (b == 0 || b == 7) continue;
    gainKnobs[b].Create(GainKnobRect(b), TextBelow(GainKnobRect(b)), this, &knob_, 0.0f, 1.0f, 110 + b, 30.0f, 330.0f,
                        &BandControlChanged, this);
    AddKnob(&gainKnobs[b], AEightVivaDA::kGain + b);
    AddValueText(TextBelow(GainKnobRect(b)), AEightVivaDA::kGain + b, 1, 5);
    qKnobs[b].Create(QKnobRect(b), TextBelow(QKnobRect(b)), this, &knob_, 0.0f, 1.0f, 120 + b, 30.0f, 330.0f,
                     &ControlChanged, this);
    AddKnob(&qKnobs[b], AEightVivaDA::kQ + b - 1);
    AddValueText(TextBelow(QKnobRect(b)), AEightVivaDA::kQ + b - 1, 2, 5);
  }
  // The thumb's centre runs from 209 pixels below the top (0) to 9 (1).
  inputFader.Create(kInputFaderRect, kInputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 209}, POINT{0, 9},
                    150, 1, 0, &ControlChanged, this);
  AddSlider(&inputFader, AEightVivaDA::kInput);
  AddValueText(kInputTextRect, AEightVivaDA::kInput, 1, 5);
  outputFader.Create(kOutputFaderRect, kOutputTextRect, this, &track_, &thumb_, 0.0f, 1.0f, POINT{0, 209},
                     POINT{0, 9}, 151, 1, 0, &ControlChanged, this);
  AddSlider(&outputFader, AEightVivaDA::kOutput);
  AddValueText(kOutputTextRect, AEightVivaDA::kOutput, 1, 5);

  power.id = 152;
  power.offBitmap = &powerOff_;
  power.onBitmap = &powerOn_;
  power.enabled = 1;
  power.hitRect = kPowerRect;
  power.callback = &ControlChanged;
  power.user = this;
  AddSwitch(&power, AEightVivaDA::kOnOff);
  SetModifiedIndicator(kCompareRect, &modified_);
  SetSaveButton(kSaveRect, &save_);
  programButton.id = 300;
  programButton.offBitmap = &menuNormal_;
  programButton.onBitmap = &menuPressed_;
  programButton.enabled = 1;
  programButton.hitRect = kProgramButtonRect;
  SetProgramMenuButton(&programButton, kProgramMenuAt);
  RebuildAxis();
}

void EightBandWindow::BandControlChanged(int id, float value, void* user) {
  ControlChanged(id, value, user);
  // Touching a band's gain switches the band on.
  auto* self = static_cast<EightBandWindow*>(user);
  const int band = id - 110;
  if (band < 0 || band >= 8) return;
  AEightVivaDA* fx = self->Eq();
  if (fx->getParameter(AEightVivaDA::kBandOn + band) != 1.0f)
    fx->SetParameterFromEditor(AEightVivaDA::kBandOn + band, 1.0f);
}

void EightBandWindow::RebuildAxis() {
  AEightVivaDA* fx = Eq();
  float binWidth = 0, halfRate = 0;
  fx->GetSpectrumScale(&binWidth, &halfRate);
  graph_.SetSampleRate(static_cast<float>(fx->SampleRateHz()), fx->FftSize(), binWidth);
}

void EightBandWindow::DrawMeter(CDC* dc, int meter) {
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&meter_);
  dc->BitBlt(kMeterX[meter], kMeterTop, 7, 202, &source, 0, 0, SRCCOPY);
  const int lit = std::clamp(static_cast<int>(32.0f - 5.18f * meterDb[meter]), 0, 202);
  if (lit < 202) dc->BitBlt(kMeterX[meter], kMeterTop + lit, 7, 202 - lit, &source, 7, lit, SRCCOPY);
  source.SelectObject(old);
}

void EightBandWindow::DrawSpectrum(CDC* dc) {
  if (!Eq()->SpectrumOn()) return;
  const std::vector<POINT> points = graph_.SpectrumPoints(*Eq());
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(72, 72, 72));
  CPen* old = dc->SelectObject(&pen);
  dc->SaveDC();
  dc->IntersectClipRect(&kGraphRect);
  dc->Polyline(points.data(), static_cast<int>(points.size()));
  dc->RestoreDC(-1);
  dc->SelectObject(old);
}

void EightBandWindow::DrawResponse(CDC* dc) {
  CPen sub, main;
  sub.CreatePen(PS_SOLID, 1, RGB(60, 60, 60));
  main.CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
  CPen* oldPen = dc->SelectObject(&sub);
  for (const GraphLine& line : graph_.Grid()) {
    int v = line.frequency;
    while (v % 10 == 0 && v > 10) v /= 10;
    dc->SelectObject(v == 10 || v == 1 ? &main : &sub);
    dc->MoveTo(line.x, 48);
    dc->LineTo(line.x, 251);
  }
  CFont* oldFont = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  for (const GraphLabel& l : graph_.Labels()) dc->TextOut(l.x, 254, l.text, static_cast<int>(std::strlen(l.text)));
  dc->SelectObject(oldFont);

  int rows[kGraphColumns];
  graph_.Response(*Eq(), rows);
  dc->SaveDC();
  dc->IntersectClipRect(&kGraphRect);
  // Every other column of the area between the curve and the 0 dB row: the
  // analyser stays visible through it.
  for (int c = 0; c < kGraphColumns; c += 2) {
    const int top = std::min(rows[c], kZeroRow), bottom = std::max(rows[c], kZeroRow);
    if (bottom > top) dc->FillSolidRect(c + 36, top, 1, bottom - top, RGB(128, 128, 128));
  }
  POINT outline[kGraphColumns];
  for (int c = 0; c < kGraphColumns; ++c) outline[c] = {c + 36, rows[c]};
  CPen curve;
  curve.CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
  dc->SelectObject(&curve);
  dc->Polyline(outline, kGraphColumns);
  dc->RestoreDC(-1);
  dc->SelectObject(oldPen);

  for (int b = 0; b < 8; ++b) {
    const RECT r = graph_.PointRect(*Eq(), b);
    const bool on = Eq()->Record(AEightVivaDA::kBandOn + b)->GetIntValue() != 0;
    dc->FillSolidRect(&r, on ? kPointOn[b] : kPointOff[b]);
    const COLORREF frame = on ? RGB(0, 0, 0) : RGB(64, 64, 64);
    dc->FillSolidRect(r.left + 1, r.top + 1, r.right - r.left - 2, 1, frame);
    dc->FillSolidRect(r.left + 1, r.top + 2, 1, r.bottom - r.top - 3, frame);
    dc->FillSolidRect(r.left + 2, r.bottom - 2, r.right - r.left - 3, 1, frame);
    dc->FillSolidRect(r.right - 2, r.top + 2, 1, r.bottom - r.top - 4, frame);
  }
}

void EightBandWindow::DrawSelectors(CDC* dc) {
  CDC source;
  source.CreateCompatibleDC(dc);
  for (int b = 0; b < 8; ++b) {
    const bool slope = b == 0 || b == 7;
    CBitmap* old = source.SelectObject(slope ? &slopeStrip_ : &typeStrip_);
    const RECT r = SelectorRect(b);
    const int state = Eq()->Record(SelectorParam(b))->GetIntValue() - Eq()->Record(SelectorParam(b))->min;
    dc->BitBlt(r.left, r.top, r.right - r.left, 14, &source, 0, 14 * state, SRCCOPY);
    source.SelectObject(old);
  }
  CBitmap* old = source.SelectObject(Eq()->SpectrumOn() ? &spectrumOn_ : &spectrumOff_);
  dc->BitBlt(kSpectrumRect.left, kSpectrumRect.top, 32, 16, &source, 0, 0, SRCCOPY);
  source.SelectObject(old);
}

void EightBandWindow::PaintExtras(CDC* dc) {
  DrawSelectors(dc);
  for (int m = 0; m < 4; ++m) DrawMeter(dc, m);
  DrawSpectrum(dc);
  DrawResponse(dc);
}

void EightBandWindow::RefreshMeters() {
  AEightVivaDA* fx = Eq();
  if (owner_->rateChanged.exchange(false)) {
    // Rebuilt here, on the window's thread, so that no paint reads a half-made axis.
    RebuildAxis();
    if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  }
  const uint16_t spectra = fx->SpectrumCount();
  if ((owner_->graphChanged.exchange(false) || spectra != lastSpectrumCount_) && GetSafeHwnd() != nullptr)
    InvalidateRect(&kGraphRect, FALSE);
  lastSpectrumCount_ = spectra;
  const uint16_t counter = fx->ProcessCount();
  const bool fresh = counter != lastProcessCount_;
  lastProcessCount_ = counter;
  const EightPeaks p = fx->GetPeaks();
  const double peaks[4] = {p.inLeft, p.inRight, p.outLeft, p.outRight};
  for (int m = 0; m < 4; ++m) {
    // Without a new block the meters fall a quarter of a dB per idle.
    const float target = fresh ? LevelOf(peaks[m]) : std::max(meterDb[m] - 0.25f, kMeterFloorDb);
    if (target == meterDb[m]) continue;
    meterDb[m] = target;
    if (GetSafeHwnd() == nullptr) continue;
    CClientDC dc(this);
    DrawMeter(&dc, m);
  }
}

void EightBandWindow::StepSelector(int band) {
  AEightVivaDA* fx = Eq();
  const int param = SelectorParam(band);
  const framework::CParamValue* rec = fx->Record(param);
  const int states = rec->max - rec->min + 1;
  float next = static_cast<float>(static_cast<double>(fx->getParameter(param)) + 1.0 / (states - 1));
  if (next > 1.0f) next = 0.0f;
  fx->SetParameterFromEditor(param, next);
  // Choosing a slope switches its band on; a type does not.
  if ((band == 0 || band == 7) && fx->getParameter(AEightVivaDA::kBandOn + band) != 1.0f)
    fx->SetParameterFromEditor(AEightVivaDA::kBandOn + band, 1.0f);
  const RECT r = SelectorRect(band);
  InvalidateRect(&r, FALSE);
  InvalidateRect(&kGraphRect, FALSE);
  InvalidateRect(&kCompareRect, FALSE);
}

bool EightBandWindow::Press(POINT pt) {
  AEightVivaDA* fx = Eq();
  pressedSelector_ = -1;
  for (int b = 0; b < 8; ++b) {
    const RECT r = graph_.PointRect(*fx, b);
    if (!::PtInRect(&r, pt)) continue;
    dragPoint = b;
    SetCapture();
    return true;
  }
  for (int b = 0; b < 8; ++b) {
    const RECT r = SelectorRect(b);
    if (!::PtInRect(&r, pt)) continue;
    // A selector steps on the release that follows its press.
    pressedSelector_ = b;
    return true;
  }
  if (::PtInRect(&kSpectrumRect, pt)) {
    fx->SetParameterFromEditor(AEightVivaDA::kSpectrumId, fx->SpectrumOn() ? 0.0f : 1.0f);
    InvalidateRect(&kSpectrumRect, FALSE);
    InvalidateRect(&kGraphRect, FALSE);
    return true;
  }
  return false;
}

void EightBandWindow::Drag(POINT pt, bool switchOn) {
  AEightVivaDA* fx = Eq();
  const int b = dragPoint;
  auto normalised = [fx](int index, double real) {
    const framework::CParamValue* r = fx->Record(index);
    const double v = std::clamp(real, static_cast<double>(r->min), static_cast<double>(r->max));
    return r->max == r->min ? 0.0f : static_cast<float>((v - r->min) / (r->max - r->min));
  };
  if (b >= 1 && b <= 6)
    fx->SetParameterFromEditor(AEightVivaDA::kGain + b, normalised(AEightVivaDA::kGain + b, graph_.DragGain(pt.y) * 10.0));
  fx->SetParameterFromEditor(AEightVivaDA::kFreq + b, normalised(AEightVivaDA::kFreq + b, graph_.DragFrequency(pt.x)));
  if (switchOn && fx->getParameter(AEightVivaDA::kBandOn + b) != 1.0f)
    fx->SetParameterFromEditor(AEightVivaDA::kBandOn + b, 1.0f);
  InvalidateRect(&kGraphRect, FALSE);
}

// A press and its release bound one edit of what the window's own paths
// change; the kit's controls keep their own.
LRESULT EightBandWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) Eq()->OpenEditorGesture();
  const LRESULT result = Route(message, wParam, lParam);
  if (message == WM_LBUTTONUP) Eq()->CloseEditorGesture();
  return result;
}

LRESULT EightBandWindow::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressedAt_ = pt;
      if (Press(pt)) return 0;
      break;
    case WM_MOUSEMOVE:
      if (dragPoint >= 0) {
        Drag(pt, true);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (dragPoint >= 0) {
        ReleaseCapture();
        Drag(pt, false);
        dragPoint = -1;
        return 0;
      }
      if (pressedSelector_ >= 0) {
        StepSelector(pressedSelector_);
        pressedSelector_ = -1;
        return 0;
      }
      // The Save button and the indicator act only on a release that
      // follows a press on them.
      if (::PtInRect(&kSaveRect, pt)) {
        if (::PtInRect(&kSaveRect, pressedAt_)) {
          framework::CPresetSaveDlg dialog(Eq(), this);
          if (dialog.DoModal() == IDOK) Eq()->StorePreset(dialog.m_nIndex, dialog.m_strName.c_str());
          InvalidateRect(&kCompareRect, FALSE);
        }
        return 0;
      }
      if (::PtInRect(&kCompareRect, pt)) {
        if (::PtInRect(&kCompareRect, pressedAt_)) Eq()->RevertProgram();
        InvalidateRect(&kCompareRect, FALSE);
        return 0;
      }
      break;
    case WM_COMMAND:
      // A program from the menu is applied and the bank file written.
      if (LOWORD(wParam) >= kFirstProgramCommand && LOWORD(wParam) < kFirstProgramCommand + AEightVivaDA::kPrograms) {
        Eq()->ApplyPreset(static_cast<int32_t>(LOWORD(wParam)) - kFirstProgramCommand);
        InvalidateRect(&kCompareRect, FALSE);
        Invalidate(FALSE);
        return 0;
      }
      break;
    default: break;
  }
  return EditorWindow::WindowProc(message, wParam, lParam);
}

CEightVivaDAEditor::CEightVivaDAEditor(framework::EffectShell* effect) : EffectEditor(effect, kEightVivaDAArtwork) {}

std::unique_ptr<framework::EditorWindow> CEightVivaDAEditor::MakeWindow() {
  return std::make_unique<EightBandWindow>(this);
}

}  // namespace eightband

AEightVivaDAWithEditor::AEightVivaDAWithEditor(audioMasterCallback host)
    : AEightVivaDA(host), editor_(new eightband::CEightVivaDAEditor(this)) {}


void AEightVivaDAWithEditor::ShowMessage(int32_t id) {
  if (id != framework::kStringSaveFailed) return;
  eightband::EightBandWindow* window = editor_->EqWindow();
  ::MessageBox(window != nullptr ? window->GetSafeHwnd() : nullptr,
               framework::SaveFailedText(framework::UserPresetSaveLanguage()), "EightVivaDA", MB_OK);
}
