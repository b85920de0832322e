#include "framework/gui/ParamPanelWindow.h"

#include <cmath>

#include "framework/gui/PeakMeters.h"
#include "winui/Menu.h"

namespace framework {

namespace {

constexpr PeakMeterLook kMeterLook{PanelLayout::kTop, kPanelMeterHeight, kPanelMeterFloorDb, 0.25f};
constexpr COLORREF kTextColour = RGB(101, 224, 254);
constexpr COLORREF kChoiceColour = RGB(38, 46, 54);
constexpr COLORREF kLitChoiceColour = RGB(40, 120, 150);
constexpr COLORREF kDisabledColour = RGB(90, 100, 110);

bool IsChoice(const PanelItem& item) {
  return item.kind == kPanelSegments || item.kind == kPanelMenu || item.kind == kPanelCycle;
}

}  // namespace

int PanelChoiceCount(const PanelItem& item) {
  int n = 0;
  while (item.choices != nullptr && item.choices[n] != nullptr) ++n;
  return n;
}

int ParamPanelWindow::ChoiceOf(size_t item) const {
  const int n = PanelChoiceCount(layout_.items[item]);
  if (n < 2) return 0;
  const float v = Effect()->getParameter(layout_.items[item].param);
  return std::clamp(static_cast<int>(std::lround(v * static_cast<float>(n - 1))), 0, n - 1);
}

bool ParamPanelWindow::ItemEnabled(size_t item) const {
  const PanelItem& it = layout_.items[item];
  if (it.enabledBy < 0) return true;
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const PanelItem& by = layout_.items[i];
    if (by.param != it.enabledBy) continue;
    if (IsChoice(by)) return (it.enabledChoices >> ChoiceOf(i) & 1u) != 0;
    if (by.kind == kPanelSwitch) return (it.enabledChoices >> (Effect()->getParameter(by.param) == 1.0f ? 1 : 0) & 1u) != 0;
  }
  return true;
}

int ParamPanelWindow::BoundParam(size_t item) const {
  const PanelItem& it = layout_.items[item];
  if (it.altParam < 0) return it.param;
  for (size_t i = 0; i < layout_.items.size(); ++i)
    if (layout_.items[i].param == it.enabledBy && IsChoice(layout_.items[i]))
      return (it.altChoices >> ChoiceOf(i) & 1u) != 0 ? it.altParam : it.param;
  return it.param;
}

void ParamPanelWindow::SyncKnobs() {
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const PanelItem& item = layout_.items[i];
    if (item.kind != kPanelKnob || item.enabledBy < 0) continue;
    CQVTNewBitmapTumamiDC& knob = knobs_[i];
    const int param = BoundParam(i);
    const int enabled = ItemEnabled(i) ? 1 : 0;
    if (param == boundParam_[i] && enabled == knob.enabled) continue;
    const bool shown = boundParam_[i] != -1;
    boundParam_[i] = param;
    knob.enabled = enabled;
    Rebind(&knob, param);
    SetValueText(layout_.ValueText(i), param, enabled != 0);
    knob.SetValue(Effect()->getParameter(param));
    if (shown && GetSafeHwnd() != nullptr) {
      const RECT cell = layout_.Cell(i);
      InvalidateRect(&cell, FALSE);
    }
  }
}

const PanelItem* ParamPanelWindow::ItemOfParam(int param) const {
  for (size_t i = 0; i < layout_.items.size(); ++i)
    if (layout_.items[i].param == param || (layout_.items[i].altParam == param && BoundParam(i) == param))
      return &layout_.items[i];
  return nullptr;
}

EditorWindow::TypedRange ParamPanelWindow::TypedOf(int param) const {
  const PanelItem* item = ItemOfParam(param);
  return InUnit(item != nullptr ? item->typing : kTypedReal, EditorWindow::TypedOf(param));
}

double ParamPanelWindow::RealFromTyped(int param, double typed) const {
  const PanelItem* item = ItemOfParam(param);
  return RealFromUnit(item != nullptr ? item->typing : kTypedReal, typed);
}

void ParamPanelWindow::SetupControls() {
  const DibResourceModule& art = Resources();
  strip_.LoadDIBResource(art, kPanelKnobStrip);
  off_.LoadDIBResource(art, kPanelSwitchOff);
  on_.LoadDIBResource(art, kPanelSwitchOn);
  modified_.LoadDIBResource(art, kPanelModified);
  save_.LoadDIBResource(art, kPanelSave);
  if (layout_.meters) meter_.LoadDIBResource(art, kPanelMeter);
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const PanelItem& item = layout_.items[i];
    if (item.kind == kPanelSwitch) {
      CNewBitmapSwitch& sw = switches_[i];
      sw.id = item.param;
      sw.offBitmap = &off_;
      sw.onBitmap = &on_;
      sw.enabled = 1;
      sw.hitRect = layout_.Control(i);
      sw.callback = &ControlChanged;
      sw.user = this;
      AddSwitch(&sw, item.param);
    } else if (item.kind == kPanelKnob) {
      CQVTNewBitmapTumamiDC& knob = knobs_[i];
      knob.Create(layout_.Control(i), layout_.ValueText(i), this, &strip_, 0.0f, 1.0f, item.param, 30.0f, 330.0f,
                  &ControlChanged, this);
      AddKnob(&knob, item.param);
    }
    if (IsChoice(item)) continue;  // the choice shows its own text
    AddValueText(layout_.ValueText(i), item.param, item.decimals);
  }
  SyncKnobs();
  SetModifiedIndicator(kPanelModifiedRect, &modified_);
  SetSaveButton(kPanelSaveRect, &save_);
  programButton_.offBitmap = &off_;
  programButton_.onBitmap = &on_;
  programButton_.enabled = 1;
  programButton_.hitRect = kPanelProgramButton;
  SetProgramMenuButton(&programButton_, POINT{kPanelProgramButton.right, kPanelProgramButton.top + 3});
}

// Captions and the title over the background, then the choices and meters.
void ParamPanelWindow::PaintExtras(CDC* dc) {
  CFont* old = dc->SelectObject(&TextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kTextColour);
  RECT title{124, 8, layout_.Width() - 8, 32};
  dc->DrawText(title_, &title, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const RECT c = layout_.Cell(i);
    RECT caption{c.left, c.top, c.right, c.top + 14};
    const PanelItem& item = layout_.items[i];
    const bool alt = item.altCaption != nullptr && boundParam_[i] == item.altParam;
    dc->DrawText(alt ? item.altCaption : item.caption, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  PaintChoices(dc);
  if (layout_.meters) {
    for (int m = 0; m < 4; ++m) DrawPeakMeter(dc, meter_, kMeterLook, layout_.MeterX(m), meterDb_[m]);
    const char* const captions[] = {"IN", "OUT"};
    for (int k = 0; k < 2; ++k) {
      RECT r = layout_.MeterCaption(k);
      dc->DrawText(captions[k], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  dc->SelectObject(old);
}

void ParamPanelWindow::PaintChoices(CDC* dc) {
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const PanelItem& item = layout_.items[i];
    if (!IsChoice(item) || PanelChoiceCount(item) == 0) continue;
    const int current = ChoiceOf(i);
    shownChoice_[i] = current;
    shownEnabled_[i] = ItemEnabled(i);
    if (item.kind == kPanelSegments) {
      for (int s = 0; s < PanelChoiceCount(item); ++s) {
        RECT r = layout_.Segment(i, s);
        dc->FillSolidRect(&r, s == current ? kLitChoiceColour : kChoiceColour);
        dc->SetTextColor(s == current ? RGB(255, 255, 255) : kTextColour);
        dc->DrawText(item.choices[s], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
    } else {
      RECT r = layout_.Control(i);
      dc->FillSolidRect(&r, kChoiceColour);
      dc->SetTextColor(shownEnabled_[i] ? kTextColour : kDisabledColour);
      dc->DrawText(item.choices[current], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  dc->SetTextColor(kTextColour);
}

void ParamPanelWindow::RefreshMeters() {
  SyncKnobs();
  for (size_t i = 0; i < layout_.items.size(); ++i)
    if (IsChoice(layout_.items[i]) && shownChoice_[i] != -1 &&
        (ChoiceOf(i) != shownChoice_[i] || ItemEnabled(i) != shownEnabled_[i])) {
      const RECT r = layout_.Control(i);
      InvalidateRect(&r, FALSE);
    }
  if (!layout_.meters || peaks_ == nullptr) return;
  float peaks[4] = {};
  (*peaks_)(peaks);
  const uint16_t counter = Effect()->ProcessCounter();
  const bool fresh = counter != lastCounter_;
  lastCounter_ = counter;
  int xs[4];
  for (int m = 0; m < 4; ++m) xs[m] = layout_.MeterX(m);
  RefreshPeakMeters(*this, meter_, kMeterLook, xs, peaks, fresh, meterDb_, 4);
}

LRESULT ParamPanelWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (ClickChoice(point)) return 0;
  }
  return EditorWindow::WindowProc(message, wParam, lParam);
}

bool ParamPanelWindow::ClickChoice(POINT point) {
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const PanelItem& item = layout_.items[i];
    const RECT r = layout_.Control(i);
    if (!IsChoice(item) || PanelChoiceCount(item) == 0 || !::PtInRect(&r, point)) continue;
    if (item.kind == kPanelMenu) {
      if (ItemEnabled(i)) OpenChoiceMenu(i);
    } else if (item.kind == kPanelCycle) {
      Choose(i, (ChoiceOf(i) + 1) % PanelChoiceCount(item));
    } else {
      Choose(i, std::min((point.y - r.top) / PanelLayout::kSegmentHeight, PanelChoiceCount(item) - 1));
    }
    return true;
  }
  return false;
}

void ParamPanelWindow::OpenChoiceMenu(size_t item) {
  const PanelItem& it = layout_.items[item];
  const int current = ChoiceOf(item);
  CMenu menu;
  menu.CreatePopupMenu();
  for (int s = 0; s < PanelChoiceCount(it); ++s)
    menu.AppendMenu(MF_STRING | (s == current ? MF_CHECKED : 0u), kPanelFirstChoiceCommand + static_cast<UINT>(s),
                    it.choices[s]);
  const RECT r = layout_.Control(item);
  POINT at{r.left, r.bottom + 3};
  ClientToScreen(&at);
  const auto chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  if (chosen >= kPanelFirstChoiceCommand && chosen < kPanelFirstChoiceCommand + PanelChoiceCount(it))
    Choose(item, static_cast<int>(chosen - kPanelFirstChoiceCommand));
}

void ParamPanelWindow::Choose(size_t item, int choice) {
  const int n = PanelChoiceCount(layout_.items[item]);
  const int param = layout_.items[item].param;
  const float value = n < 2 ? 0.0f : static_cast<float>(choice) / static_cast<float>(n - 1);
  EffectShell* effect = Effect();
  effect->beginEdit(param);
  effect->SetParameterFromControl(param, value);
  effect->endEdit(param);
  const RECT r = layout_.Control(item);
  InvalidateRect(&r, FALSE);
  InvalidateRect(&kPanelModifiedRect, FALSE);
  SyncKnobs();
}

}  // namespace framework
