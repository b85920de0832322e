#include "framework/gui/EditorWindow.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/gui/EffectEditor.h"
#include "framework/gui/PresetSaveDialog.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Cursor.h"
#include "winui/Dc.h"
#include "winui/WinGdiConst.h"
#include "winui/WinKeys.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WndClass.h"

namespace framework {

namespace {

constexpr int kFirstProgramCommand = 1010;

// A value from a float record, to a millionth of its unit: the popup's
// truncation then opens 10 ms as 10.0, as its text shows it, not 9.9.
double ToMillionths(double v) { return std::round(v * 1.0e6) / 1.0e6; }
constexpr int kLastProgramCommand = 1110;

}  // namespace

PendingParameters::PendingParameters(int count)
    : values_(static_cast<size_t>(count > 0 ? count : 0)), flags_(static_cast<size_t>(count > 0 ? count : 0)) {}

void PendingParameters::Store(int index, float value) {
  if (index < 0 || static_cast<size_t>(index) >= values_.size()) return;
  values_[static_cast<size_t>(index)].store(value);
  flags_[static_cast<size_t>(index)].store(true);
  any_.store(true);
  modified_.store(true);
}

BEGIN_MESSAGE_MAP(EditorWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

EditorWindow::EditorWindow(EffectEditor* editor) : editor_(editor) {}

EditorWindow::~EditorWindow() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

EffectShell* EditorWindow::Effect() const { return editor_->Effect(); }
const DibResourceModule& EditorWindow::Resources() const { return editor_->Resources(); }

BOOL EditorWindow::CreateHidden(CQVTBitmap* background) {
  background_ = background;
  textFont_.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
  static const LPCSTR windowClass =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  const int w = background != nullptr ? background->GetWidth() : 0;
  const int h = background != nullptr ? background->GetHeight() : 0;
  return CreateEx(0, windowClass, "UIWindow", WS_POPUP, 0, 0, w, h, nullptr, nullptr);
}

int EditorWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  SetupControls();
  popup_.Create(this, this, CRect(0, 0, 0, 0), &textFont_);
  EffectShell* effect = Effect();
  for (const Control& c : controls_) {
    const float value = effect->getParameter(c.param);
    switch (c.kind) {
      case Kind::Knob: static_cast<CQVTNewBitmapTumamiDC*>(c.control)->SetValue(value); break;
      case Kind::Slider: static_cast<CNewBitmapSlider*>(c.control)->SetValue(value); break;
      case Kind::Switch:
        static_cast<CNewBitmapSwitch*>(c.control)->state = effect->Identity().ranges.ParamToFixed(c.param, value);
        break;
    }
  }
  return 0;
}

void EditorWindow::AddKnob(CQVTNewBitmapTumamiDC* knob, int param) { controls_.push_back({Kind::Knob, param, knob}); }
void EditorWindow::AddSlider(CNewBitmapSlider* slider, int param) {
  controls_.push_back({Kind::Slider, param, slider});
}
void EditorWindow::AddSwitch(CNewBitmapSwitch* sw, int param) { controls_.push_back({Kind::Switch, param, sw}); }
void EditorWindow::AddValueText(const RECT& rect, int param, int decimals, int digits, int popupId) {
  texts_.push_back({rect, param, decimals, digits, popupId, true, nullptr, DT_CENTER | DT_VCENTER | DT_SINGLELINE});
}

void EditorWindow::SetModifiedIndicator(const RECT& rect, CBitmap* twoState) {
  modifiedRect_ = rect;
  modifiedBitmap_ = twoState;
}

void EditorWindow::SetSaveButton(const RECT& rect, CBitmap* twoState) {
  saveRect_ = rect;
  saveBitmap_ = twoState;
}

void EditorWindow::SetProgramMenuButton(CNewBitmapSwitch* button, POINT menuAt) {
  programButton_ = button;
  menuAt_ = menuAt;
}

// Choosing a program copies it over the current one; the current one
// cannot be chosen.
void EditorWindow::OpenProgramMenu() {
  CClientDC dc(this);
  programButton_->state = 1;
  programButton_->Draw(&dc);
  EffectShell* effect = Effect();
  CMenu menu;
  menu.CreatePopupMenu();
  const int current = effect->getProgram();
  for (int i = 0; i < effect->Identity().numPrograms && i <= kLastProgramCommand - kFirstProgramCommand; ++i) {
    char name[kVstMaxProgNameLen + 8] = {};
    effect->getProgramNameIndexed(-1, i, name);
    const UINT flags = MF_STRING | (i == current ? MF_CHECKED | MF_DISABLED | MF_GRAYED : 0u);
    menu.AppendMenu(flags, static_cast<UINT_PTR>(kFirstProgramCommand + i), name);
  }
  POINT at = menuAt_;
  ClientToScreen(&at);
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  programButton_->state = 0;
  programButton_->Draw(&dc);
  // Sent here rather than posted by the menu, so the copy is done when the click returns.
  if (chosen != 0) SendMessage(WM_COMMAND, chosen, 0);
}

CNewBitmapSwitch* EditorWindow::SwitchOf(int param) {
  for (const Control& c : controls_)
    if (c.kind == Kind::Switch && c.param == param) return static_cast<CNewBitmapSwitch*>(c.control);
  return nullptr;
}

CQVTNewBitmapTumamiDC* EditorWindow::KnobOf(int param) {
  for (const Control& c : controls_)
    if (c.kind == Kind::Knob && c.param == param) return static_cast<CQVTNewBitmapTumamiDC*>(c.control);
  return nullptr;
}

CNewBitmapSlider* EditorWindow::SliderOf(int param) {
  for (const Control& c : controls_)
    if (c.kind == Kind::Slider && c.param == param) return static_cast<CNewBitmapSlider*>(c.control);
  return nullptr;
}

bool EditorWindow::ProgramMatchesSaved() {
  EffectShell* effect = Effect();
  const auto bytes = static_cast<size_t>(effect->Identity().recordFloats) * 4;
  const auto offset = static_cast<size_t>(effect->RecordBytes()) * static_cast<size_t>(effect->getProgram());
  const std::vector<uint8_t>& working = effect->WorkingBank();
  const std::vector<uint8_t>& saved = effect->SavedBank();
  if (offset + bytes > working.size() || offset + bytes > saved.size()) return true;
  return std::memcmp(working.data() + offset, saved.data() + offset, bytes) == 0;
}

void EditorWindow::DrawControls(CDC* dc) {
  if (programButton_ != nullptr) programButton_->Draw(dc);
  for (const Control& c : controls_) {
    switch (c.kind) {
      case Kind::Knob: static_cast<CQVTNewBitmapTumamiDC*>(c.control)->Draw(dc); break;
      case Kind::Slider: static_cast<CNewBitmapSlider*>(c.control)->Draw(dc); break;
      case Kind::Switch: static_cast<CNewBitmapSwitch*>(c.control)->Draw(dc); break;
    }
  }
}

void EditorWindow::OnPaint() {
  CPaintDC paint(this);
  // What the effect handed over is taken at idle, not here: what taking it
  // invalidates would be lost inside a paint.
  painted_ = true;
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* oldBuffer = memory.SelectObject(&buffer);
  if (background_ != nullptr && background_->GetSafeHandle() != nullptr) {
    CDC source;
    source.CreateCompatibleDC(&paint);
    CBitmap* old = source.SelectObject(background_);
    memory.BitBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
  }
  captions_.Draw(&memory);
  memory.SetBkMode(TRANSPARENT);
  memory.SetTextColor(textColour_);
  CFont* oldFont = memory.SelectObject(&textFont_);
  for (const ValueText& t : texts_) {
    char text[kVstMaxParamStrLen + 16] = {};
    Effect()->getParameterDisplay(t.param, text);
    RECT r = t.rect;
    memory.SelectObject(t.font != nullptr ? t.font : &textFont_);
    memory.DrawText(text, -1, &r, t.format);
  }
  memory.SelectObject(oldFont);
  PaintExtras(&memory);
  if (saveBitmap_ != nullptr) {
    CDC source;
    source.CreateCompatibleDC(&paint);
    CBitmap* old = source.SelectObject(saveBitmap_);
    memory.BitBlt(saveRect_.left, saveRect_.top, saveRect_.right - saveRect_.left, saveRect_.bottom - saveRect_.top,
                  &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
  }
  if (modifiedBitmap_ != nullptr) {
    CDC source;
    source.CreateCompatibleDC(&paint);
    CBitmap* old = source.SelectObject(modifiedBitmap_);
    const int h = modifiedRect_.bottom - modifiedRect_.top;
    memory.BitBlt(modifiedRect_.left, modifiedRect_.top, modifiedRect_.right - modifiedRect_.left, h, &source, 0,
                  ProgramMatchesSaved() ? 0 : h, SRCCOPY);
    source.SelectObject(old);
  }
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBuffer);
  DrawControls(&paint);
}

bool EditorWindow::OpenValuePopup(CPoint point) {
  for (const ValueText& t : texts_) {
    if (!::PtInRect(&t.rect, point)) continue;
    const ParamTable& ranges = Effect()->Identity().ranges;
    if (!t.editable || t.param < 0 || t.param >= ranges.count) return false;
    const TypedRange r = TypedOf(t.param);
    CNormalFloatEdit& edit = popup_.Edit();
    edit.SetDecimals(t.decimals);
    const double scale = edit.Scale();
    popup_.SetRangeAndValue(CNormalFloatEdit::ScaledInteger(r.value, scale),
                            CNormalFloatEdit::ScaledInteger(r.min, scale), CNormalFloatEdit::ScaledInteger(r.max, scale));
    popup_.SetDigits(t.digits, r.min < 0 ? TRUE : FALSE);
    CRect client;
    GetClientRect(&client);
    int x = t.rect.left + 1;
    // Kept inside the panel when the field sits near its right edge.
    if (client.Width() < popup_.Width() + x + 1) x = client.right - 10 - popup_.Width();
    popup_.SetWindowPos(nullptr, x, t.rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    edit.SetSel(0, -1);
    popup_.ShowWindow(SW_SHOW);
    editing_ = &t;
    return true;
  }
  return false;
}

LRESULT EditorWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kValueEntered) {
    if (editing_ != nullptr) {
      char text[50] = {};
      popup_.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
      ApplyEnteredText(editing_->param, text, editing_->decimals);
      editing_ = nullptr;
    }
    ownPopupId_ = -1;
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) >= kFirstProgramCommand && LOWORD(wParam) <= kLastProgramCommand) {
    Effect()->CopyProgram(static_cast<int32_t>(LOWORD(wParam)) - kFirstProgramCommand);
    if (!::IsRectEmpty(&modifiedRect_)) InvalidateRect(&modifiedRect_, FALSE);
    return 0;
  }
  if (message == kValueCancelled) {
    editing_ = nullptr;
    ownPopupId_ = -1;
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void EditorWindow::OnLButtonDown(UINT, CPoint point) {
  // A click anywhere first drops an open entry unapplied.
  if (popup_.GetSafeHwnd() != nullptr && (popup_.GetStyle() & WS_VISIBLE) != 0) {
    popup_.ShowWindow(SW_HIDE);
    editing_ = nullptr;
    ownPopupId_ = -1;
  }
  if (OpenValuePopup(point)) return;
  if (programButton_ != nullptr && programButton_->Contains(point)) {
    OpenProgramMenu();
    return;
  }
  EffectShell* effect = Effect();
  for (const Control& c : controls_) {
    if (c.kind == Kind::Knob) {
      auto* knob = static_cast<CQVTNewBitmapTumamiDC*>(c.control);
      if (!knob->OnLButtonDown(point)) continue;
      if (knob->tracking == 0) return;  // disabled: the press ends here
      trackingParam_ = c.param;
      effect->beginEdit(c.param);
      CClientDC dc(this);
      knob->TrackPoint(point);
      knob->Draw(&dc);
      return;
    }
    if (c.kind == Kind::Slider) {
      auto* slider = static_cast<CNewBitmapSlider*>(c.control);
      if (!slider->OnLButtonDown(point)) continue;
      trackingParam_ = c.param;
      effect->beginEdit(c.param);
      CClientDC dc(this);
      slider->TrackPoint(point);
      slider->Draw(&dc);
      return;
    }
    auto* sw = static_cast<CNewBitmapSwitch*>(c.control);
    if (!sw->Contains(point)) continue;
    effect->beginEdit(c.param);
    sw->Click();
    effect->endEdit(c.param);
    CClientDC dc(this);
    sw->Draw(&dc);
    return;
  }
}

// A double click is a second press; there is no reset to a default.
void EditorWindow::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void EditorWindow::OnMouseMove(UINT, CPoint point) {
  for (const Control& c : controls_) {
    if (c.kind == Kind::Knob && static_cast<CQVTNewBitmapTumamiDC*>(c.control)->tracking != 0) {
      CClientDC dc(this);
      static_cast<CQVTNewBitmapTumamiDC*>(c.control)->OnMouseMove(&dc, point);
      return;
    }
    if (c.kind == Kind::Slider && static_cast<CNewBitmapSlider*>(c.control)->tracking != 0) {
      CClientDC dc(this);
      static_cast<CNewBitmapSlider*>(c.control)->OnMouseMove(&dc, point);
      return;
    }
  }
}

void EditorWindow::OnLButtonUp(UINT, CPoint point) {
  for (const Control& c : controls_) {
    const bool knob = c.kind == Kind::Knob && static_cast<CQVTNewBitmapTumamiDC*>(c.control)->tracking != 0;
    const bool slider = c.kind == Kind::Slider && static_cast<CNewBitmapSlider*>(c.control)->tracking != 0;
    if (!knob && !slider) continue;
    CClientDC dc(this);
    if (knob)
      static_cast<CQVTNewBitmapTumamiDC*>(c.control)->OnLButtonUp(&dc, point);
    else
      static_cast<CNewBitmapSlider*>(c.control)->OnLButtonUp(&dc, point);
    Effect()->endEdit(c.param);
    trackingParam_ = -1;
    return;
  }
  if (saveBitmap_ != nullptr && ::PtInRect(&saveRect_, point)) {
    RunPresetSaveDialog(Effect(), this);
    if (!::IsRectEmpty(&modifiedRect_)) InvalidateRect(&modifiedRect_, FALSE);
    return;
  }
  if (modifiedBitmap_ != nullptr && ::PtInRect(&modifiedRect_, point)) Effect()->RevertProgram();
}

void EditorWindow::ControlChanged(int id, float value, void* user) {
  auto* self = static_cast<EditorWindow*>(user);
  EffectShell* effect = self->Effect();
  for (const Control& c : self->controls_) {
    int controlId = 0;
    switch (c.kind) {
      case Kind::Knob: controlId = static_cast<CQVTNewBitmapTumamiDC*>(c.control)->id; break;
      case Kind::Slider: controlId = static_cast<CNewBitmapSlider*>(c.control)->id; break;
      case Kind::Switch: controlId = static_cast<CNewBitmapSwitch*>(c.control)->id; break;
    }
    if (controlId != id) continue;
    if (c.param == 0 && c.kind == Kind::Switch) {
      self->PowerClicked(static_cast<CNewBitmapSwitch*>(c.control), value);
      break;
    }
    effect->SetParameterFromControl(c.param, value);
    self->ShowOnOthers(c.control, c.param, value);
    break;
  }
  if (self->GetSafeHwnd() != nullptr && !::IsRectEmpty(&self->modifiedRect_))
    self->InvalidateRect(&self->modifiedRect_, FALSE);
}

// Shift restores the program's factory state, Ctrl (where the plug-in has
// it) the whole factory bank; some plug-ins drop the switch's own change then.
void EditorWindow::PowerClicked(CNewBitmapSwitch* power, float value) {
  EffectShell* effect = Effect();
  const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool ctrl = !shift && (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (!(powerClick_.modifierDropsChange && (shift || ctrl))) {
    effect->SetParameterFromControl(0, value);
    ShowOnOthers(power, 0, value);
  }
  if (shift)
    effect->RestoreFactoryProgram();
  else if (ctrl && powerClick_.ctrlRestoresBank)
    effect->RestoreFactoryBank();
  // A dropped change leaves the switch showing the parameter again.
  const float now = effect->getParameter(0);
  power->TakeState(effect->Identity().ranges.ParamToFixed(0, now));
  if (GetSafeHwnd() != nullptr) {
    CClientDC dc(this);
    power->Draw(&dc);
  }
}

bool EditorWindow::ResetKnobAt(POINT point) {
  EffectShell* effect = Effect();
  for (const Control& c : controls_) {
    if (c.kind != Kind::Knob) continue;
    auto* knob = static_cast<CQVTNewBitmapTumamiDC*>(c.control);
    if (!::PtInRect(&knob->knobRect, point)) continue;
    if (c.param < 0 || c.param >= effect->Identity().numParams) return true;
    const float value = effect->Identity().defaults[c.param];
    effect->beginEdit(c.param);
    effect->SetParameterFromControl(c.param, value);
    effect->endEdit(c.param);
    knob->SetValue(value);
    CClientDC dc(this);
    knob->Draw(&dc);
    if (!::IsRectEmpty(&modifiedRect_)) InvalidateRect(&modifiedRect_, FALSE);
    return true;
  }
  return false;
}

void EditorWindow::Rebind(const void* control, int param) {
  for (Control& c : controls_)
    if (c.control == control) c.param = param;
}

void EditorWindow::SetValueText(const RECT& rect, int param, bool editable) {
  for (ValueText& t : texts_)
    if (::EqualRect(&t.rect, &rect)) {
      t.param = param;
      t.editable = editable;
      if (GetSafeHwnd() != nullptr) InvalidateRect(&t.rect, FALSE);
    }
}

void EditorWindow::SetValueTextLook(const RECT& rect, CFont* font, UINT format) {
  for (ValueText& t : texts_)
    if (::EqualRect(&t.rect, &rect)) {
      t.font = font;
      t.format = format;
    }
}

EditorWindow::TypedRange EditorWindow::TypedOf(int param) const {
  const ParamTable& ranges = Effect()->Identity().ranges;
  const ParamRange& r = ranges.rows[param];
  return TypedRange{ToMillionths(ranges.ParamToReal(param, Effect()->getParameter(param))), r.min, r.max};
}

EditorWindow::TypedRange EditorWindow::InUnit(TypedUnit unit, TypedRange r) {
  switch (unit) {
    case kTypedReal: break;
    case kTypedPercent: return TypedRange{ToMillionths(r.value * 100.0), r.min * 100.0, r.max * 100.0};
    case kTypedDecibels:
      return TypedRange{ToMillionths(6.0 * std::log2(r.value)), 6.0 * std::log2(r.min), 6.0 * std::log2(r.max)};
  }
  return r;
}

double EditorWindow::RealFromUnit(TypedUnit unit, double typed) {
  switch (unit) {
    case kTypedReal: break;
    case kTypedPercent: return typed / 100.0;
    case kTypedDecibels: return std::exp2(typed / 6.0);
  }
  return typed;
}

void EditorWindow::Refresh() {
  TakePending();
  RefreshMeters();
}

void EditorWindow::TakePending() {
  PendingParameters& pending = editor_->Pending();
  if (!painted_) return;
  pending.Drain([this](int index, float value) { TakeParameter(index, value); });
  if (pending.TakeModified() && !::IsRectEmpty(&modifiedRect_)) InvalidateRect(&modifiedRect_, FALSE);
}

void EditorWindow::TakeParameter(int index, float value) { ShowOnOthers(nullptr, index, value); }

void EditorWindow::ShowOnOthers(const void* source, int index, float value) {
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  for (const Control& c : controls_) {
    if (c.param != index || c.control == source) continue;
    switch (c.kind) {
      case Kind::Knob: {
        auto* knob = static_cast<CQVTNewBitmapTumamiDC*>(c.control);
        if (knob->tracking != 0) break;
        knob->SetValue(value);
        knob->Draw(&dc);
        break;
      }
      case Kind::Slider: {
        auto* slider = static_cast<CNewBitmapSlider*>(c.control);
        if (slider->tracking != 0) break;
        slider->SetValue(value);
        if (slider->enabled != 0) slider->Draw(&dc);
        break;
      }
      case Kind::Switch: {
        auto* sw = static_cast<CNewBitmapSwitch*>(c.control);
        sw->TakeState(Effect()->Identity().ranges.ParamToFixed(index, value));
        sw->Draw(&dc);
        break;
      }
    }
  }
  for (const ValueText& t : texts_)
    if (t.param == index) InvalidateRect(&t.rect, FALSE);
}

double EditorWindow::RealFromEnteredText(const char* text, int decimals, double lo, double hi) {
  char buffer[50] = {};
  std::strncpy(buffer, text != nullptr ? text : "", sizeof buffer - 1);
  errno = 0;
  long n = std::strtol(buffer, nullptr, 10);
  if (errno == ERANGE) n = 0;
  double scale = 1.0;
  for (int i = 0; i < decimals; ++i) scale *= 10.0;
  const double half = 0.05 / scale;
  double real = static_cast<double>(n) / scale + (n < 0 ? -half : half);
  if (real < lo) real = lo;
  if (real > hi) real = hi;
  return real;
}

void EditorWindow::ApplyEnteredText(int param, const char* text, int decimals) {
  const ParamTable& ranges = Effect()->Identity().ranges;
  if (param < 0 || param >= ranges.count) return;
  const TypedRange r = TypedOf(param);
  Effect()->SetParameterFromText(param, RealFromTyped(param, RealFromEnteredText(text, decimals, r.min, r.max)));
  Invalidate(FALSE);
}

}  // namespace framework
