#include <algorithm>
#include <cmath>
#include <cstring>

#include "ImpulseReverbArtwork.h"
#include "ImpulseReverbEditor.h"
#include "framework/gui/PresetSaveDialog.h"
#include "vst2/text.h"
#include "winui/Cursor.h"
#include "winui/Dc.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/WinGdiConst.h"
#include "winui/WinKeys.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WndClass.h"

namespace impulsereverb::ui {

namespace {

enum class Kind { Knob, FreqKnob, ReleaseKnob, Text, ImpulseText, Type, Switch, Fader };

struct Row {
  Kind kind;
  RECT rect;
  int off, on;  // picture ids
  int id;
};

constexpr RECT At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// The controls in list order: the button, paint and idle walks follow it.
const Row kTable[] = {
    {Kind::ReleaseKnob, {209, 176, 245, 212}, 5001, 0, kIrStart},
    {Kind::Text, {205, 221, 249, 235}, 0, 0, kIrStart},
    {Kind::ReleaseKnob, {272, 176, 308, 212}, 5001, 0, kReverbTime},
    {Kind::Text, {268, 221, 312, 235}, 0, 0, kReverbTime},
    {Kind::ReleaseKnob, {335, 176, 371, 212}, 5001, 0, kTimeRate},
    {Kind::Text, {331, 221, 375, 235}, 0, 0, kTimeRate},
    {Kind::Knob, {398, 176, 434, 212}, 5001, 0, kBalance},
    {Kind::Text, {394, 221, 438, 235}, 0, 0, kBalance},
    {Kind::Knob, {123, 231, 159, 267}, 5001, 0, kPreDelay},
    {Kind::Text, {119, 276, 163, 290}, 0, 0, kPreDelay},
    {Kind::FreqKnob, {142, 322, 178, 358}, 5001, 0, 14},
    {Kind::Text, {138, 367, 182, 381}, 0, 0, 14},
    {Kind::FreqKnob, {206, 322, 242, 358}, 5001, 0, 15},
    {Kind::Text, {202, 367, 246, 381}, 0, 0, 15},
    {Kind::FreqKnob, {270, 322, 306, 358}, 5001, 0, 16},
    {Kind::Text, {266, 367, 310, 381}, 0, 0, 16},
    {Kind::FreqKnob, {334, 322, 370, 358}, 5001, 0, 17},
    {Kind::Text, {330, 367, 374, 381}, 0, 0, 17},
    {Kind::FreqKnob, {398, 322, 434, 358}, 5001, 0, 18},
    {Kind::Text, {394, 367, 438, 381}, 0, 0, 18},
    {Kind::Type, {201, 386, 247, 400}, 5026, 5026, 25},
    {Kind::Type, {265, 386, 311, 400}, 5026, 5026, 26},
    {Kind::Type, {329, 386, 375, 400}, 5026, 5026, 27},
    {Kind::Knob, {206, 413, 242, 449}, 5001, 0, 19},
    {Kind::Text, {202, 458, 246, 472}, 0, 0, 19},
    {Kind::Knob, {270, 413, 306, 449}, 5001, 0, 20},
    {Kind::Text, {266, 458, 310, 472}, 0, 0, 20},
    {Kind::Knob, {334, 413, 370, 449}, 5001, 0, 21},
    {Kind::Text, {330, 458, 374, 472}, 0, 0, 21},
    {Kind::Knob, {206, 492, 242, 528}, 5001, 0, 22},
    {Kind::Text, {202, 537, 246, 551}, 0, 0, 22},
    {Kind::Knob, {270, 492, 306, 528}, 5001, 0, 23},
    {Kind::Text, {266, 537, 310, 551}, 0, 0, 23},
    {Kind::Knob, {334, 492, 370, 528}, 5001, 0, 24},
    {Kind::Text, {330, 537, 374, 551}, 0, 0, 24},
    {Kind::Switch, At(124, 317, 13, 13), 5017, 5016, 9},
    {Kind::Switch, At(188, 317, 13, 13), 5017, 5016, 10},
    {Kind::Switch, At(252, 317, 13, 13), 5017, 5016, 11},
    {Kind::Switch, At(316, 317, 13, 13), 5017, 5016, 12},
    {Kind::Switch, At(380, 317, 13, 13), 5017, 5016, 13},
    {Kind::Switch, At(21, 10, 33, 23), 5003, 5002, kOnOff},
    {Kind::Switch, At(60, 10, 33, 23), 5010, 5009, kProgramButtonId},
    {Kind::Fader, {60, 173, 85, 391}, 5007, 0, kInputGainId},
    {Kind::Text, {20, 393, 64, 407}, 0, 0, kInputLevel},
    {Kind::Fader, {449, 173, 474, 391}, 5007, 0, kOutputGainId},
    {Kind::Text, {453, 393, 497, 407}, 0, 0, kOutputLevel},
    {Kind::Switch, At(95, 171, 32, 16), 5028, 5027, kGraphId},
    {Kind::ImpulseText, {97, 193, 188, 209}, 0, 0, kProgram},
    {Kind::Switch, At(203, 274, 86, 18), 5015, 5011, kCpuLoad},
};

constexpr COLORREF kHandleOn[5] = {RGB(125, 180, 62), RGB(185, 66, 102), RGB(194, 124, 78), RGB(30, 112, 213),
                                   RGB(197, 185, 46)};
constexpr COLORREF kHandleOff[5] = {RGB(70, 105, 35), RGB(113, 40, 62), RGB(131, 80, 46), RGB(17, 66, 125),
                                    RGB(121, 114, 28)};

double DbOfPeak(double peak) {
  if (!(peak > 0.0)) return kMeterFloorDb;
  return std::clamp(6.0 * std::log(peak) / std::log(2.0), kMeterFloorDb, 6.0);
}

bool ReportsOnRelease(int id) { return id == kIrStart || id == kReverbTime || id == kTimeRate; }

}  // namespace

BEGIN_MESSAGE_MAP(IrWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

IrWindow::IrWindow(Editor* editor) : editor_(editor), axis_(editor->Effect()->SampleRate()) {}

IrWindow::~IrWindow() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

AImpulseReverb* IrWindow::Effect() const { return editor_->Effect(); }

framework::CParamValue* IrWindow::RecordOf(int32_t id) const { return Effect()->EditorRecord(id); }

BOOL IrWindow::CreateHidden(framework::CQVTBitmap* background) {
  background_ = background;
  valueFont_.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
  boldFont_.CreateFont(-9, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
  static const LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                        static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  const int w = background != nullptr ? background->GetWidth() : 0;
  const int h = background != nullptr ? background->GetHeight() : 0;
  return CreateEx(0, windowClass, "UIWindow", WS_POPUP, 0, 0, w, h, nullptr, nullptr);
}

int IrWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"IR Start", {194, 237, 258, 250}},
      {"ms", {194, 250, 258, 262}},
      {"ReverbTime", {258, 237, 322, 250}},
      {"s", {258, 250, 322, 262}},
      {"TimeRate", {322, 237, 386, 250}},
      {"%", {322, 250, 386, 262}},
      {"Balance", {386, 237, 448, 250}},
      {"%", {386, 250, 448, 262}},
      {"PreDelay", {104, 217, 178, 230}},
      {"ms", {164, 276, 192, 290}},
      {"CPU LOAD", {292, 276, 362, 290}},
      {"GRAPH", {130, 171, 180, 187}},
      {"TYPE", {114, 386, 198, 400}},
      {"GAIN dB", {114, 424, 198, 438}},
      {"Q", {114, 503, 198, 517}},
      {"Input dB", {14, 409, 70, 421}},
      {"Output dB", {445, 409, 505, 421}},
      {"PROGRAM", {96, 12, 158, 32}},
      {"MODIFY", {160, 12, 208, 32}},
      {"SAVE", {304, 12, 344, 32}},
      {"ImpulseReverb", {346, 6, 530, 36}, true},
      {"HPF Hz", {139, 305, 199, 316}},
      {"EQ2 Hz", {203, 305, 263, 316}},
      {"EQ3 Hz", {267, 305, 327, 316}},
      {"EQ4 Hz", {331, 305, 391, 316}},
      {"LPF Hz", {395, 305, 455, 316}},
  };
  Captions().Create(kCaptions, RGB(16, 20, 24),
                    framework::InterfaceFontFace(framework::UserPresetSaveLanguage()), 12, SHIFTJIS_CHARSET);
  SetupControls();
  meters_.fill(kMeterFloorDb);
  dragged_ = -1;
  lastCounter_ = -1;
  SetGraphSampleRate(Effect()->SampleRate());
  TakeEnvelope();
  created_ = true;
  return 0;
}

void IrWindow::SetupControls() {
  const framework::DibResourceModule& art = editor_->Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&knobStrip_, 5001}, {&powerOn_, 5002},     {&powerOff_, 5003},     {&thumb_, 5007},
               {&meter_, 5008},     {&menuPressed_, 5009}, {&menuReleased_, 5010}, {&cpuHi_, 5011},
               {&save_, 5012},      {&modified_, 5013},    {&cpuLo_, 5015},        {&bandOn_, 5016},
               {&bandOff_, 5017},   {&eqType_, 5026},      {&graphOn_, 5027},      {&graphOff_, 5028}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  const auto picture = [&loads](int id) -> CBitmap* {
    for (const Load& l : loads)
      if (l.id == id) return l.bitmap;
    return nullptr;
  };

  size_t knob = 0, freq = 0, text = 0, type = 0, sw = 0, fader = 0;
  for (const Row& row : kTable) {
    framework::CParamValue* record = row.id == kProgramButtonId ? nullptr : RecordOf(row.id);
    CControlBase* control = nullptr;
    switch (row.kind) {
      case Kind::Knob:
      case Kind::ReleaseKnob: {
        CBitmapKnob& k = knobs_[knob++];
        k.Init(&row.rect, nullptr, this, picture(row.off), 0.0f, 1.0f, row.id, 61, 30.0f, 330.0f, 0, 0, 0,
               &ControlChanged, this);
        control = &k;
        break;
      }
      case Kind::FreqKnob: {
        CBitmapFreqKnob& k = freqKnobs_[freq++];
        k.Init(&row.rect, nullptr, this, picture(row.off), 0.0f, 1.0f, row.id, 61, 30.0f, 330.0f,
               static_cast<float>(record->min), static_cast<float>(record->max), 0, 0, &ControlChanged, this);
        control = &k;
        break;
      }
      case Kind::Text:
      case Kind::ImpulseText: {
        // The impulse name opens the window's own menu, not a popup list.
        const bool impulse = row.kind == Kind::ImpulseText;
        CStaticTextDC& t = texts_[text++];
        t.Init(row.id, &row.rect, this, background_, 0, impulse ? RGB(0, 151, 251) : RGB(255, 255, 255),
               &valueFont_, impulse ? 0 : 1, 0, &ControlChanged, this, this);
        control = &t;
        break;
      }
      case Kind::Type: {
        CStateBitmapSwitch& s = types_[type++];
        s.Init(&row.rect, this, picture(row.off), picture(row.on), 0, row.id, nullptr, 0, &ControlChanged, this, 3);
        control = &s;
        break;
      }
      case Kind::Switch: {
        CBitmapSwitch& s = switches_[sw++];
        s.Init(&row.rect, this, picture(row.off), picture(row.on), 0, row.id, nullptr, 0, &ControlChanged, this, 0);
        control = &s;
        break;
      }
      case Kind::Fader: {
        // 200 pixels of travel, 9 to 209 below the top, 1 at the top.
        CBitmapSlider& f = faders_[fader++];
        f.Init(&row.rect, nullptr, this, nullptr, nullptr, picture(row.off), 0.0f, 1.0f, POINT{0, 209}, POINT{0, 9},
               row.id, 1, 1, 0, 1, 0, &ControlChanged, this);
        control = &f;
        break;
      }
    }
    if (record != nullptr) {
      control->AttachParam(record);
      control->SetValue(record->value, nullptr, FALSE);
    }
    list_.Add(control);
  }
}

CControlBase* IrWindow::ControlOf(int id, bool text) {
  for (CControlBase* c : list_.Controls()) {
    const bool isText = dynamic_cast<CStaticTextDC*>(c) != nullptr;
    if (c->id == id && isText == text) return c;
  }
  return nullptr;
}

void IrWindow::GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const {
  char shown[64] = {};
  Effect()->FormatParamText(param, shown);
  vst2::CopyText(text, shown, capacity);
}

int IrWindow::ListCount(int listIndex) const { return Effect()->List(listIndex).count; }

const char* IrWindow::ListText(int listIndex, int k) const {
  const ValueList& list = Effect()->List(listIndex);
  return k >= 0 && k < list.count ? list.texts[k] : "";
}

void IrWindow::SetGraphSampleRate(int rate) {
  axis_ = GraphAxis(rate);
  if (created_ && GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void IrWindow::InvalidateGraph(bool margins) {
  if (GetSafeHwnd() == nullptr) return;
  const RECT bare = {kGraphLeft, kGraphTop, kGraphRight, kGraphBottom};
  const RECT wide = {kGraphLeft - 40, kGraphTop, kGraphRight + 30, kGraphBottom + 40};
  InvalidateRect(margins ? &wide : &bare, FALSE);
}

// A rebuild on another thread may be replacing the envelope: the copy is
// tried again at the next idle.
void IrWindow::TakeEnvelope() {
  if (!Effect()->CopyImpulseEnvelope(&envelope_)) return;
  envelopeStale_ = false;
  InvalidateGraph(true);
}

void IrWindow::InvalidateModified() {
  if (GetSafeHwnd() != nullptr) InvalidateRect(&kModifiedRect, FALSE);
}

// Shift on the power switch restores the program from the factory bank; Ctrl
// takes the click away.
void IrWindow::ControlChanged(int32_t id, float value, void* user, int32_t fromText) {
  auto* self = static_cast<IrWindow*>(user);
  AImpulseReverb* fx = self->Effect();
  if (id == kOnOff) {
    if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
      fx->RestoreFactoryProgram();
      self->InvalidateModified();
      return;
    }
    if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
      // The switch toggled itself on the press: it follows its record again.
      CClientDC dc(self);
      if (CControlBase* c = self->ControlOf(kOnOff)) c->SetValue(fx->Record(kOnOff).value, &dc, FALSE);
      return;
    }
  }
  if (id == kProgramButtonId) return;
  // A timing change can rebuild the whole convolution: while the knob turns
  // only its record (and so its text) follows.
  if (ReportsOnRelease(id) && fromText == 0) {
    CControlBase* knob = self->ControlOf(id);
    if (knob != nullptr && knob->IsTracking()) {
      std::lock_guard<std::recursive_mutex> hold(fx->EffectLock());
      self->RecordOf(id)->value = value;
      return;
    }
  }
  fx->SetParameterFromEditor(id, value, fromText);
  self->InvalidateModified();
}

LRESULT IrWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int command = LOWORD(wParam);
    if (command >= kFirstProgramCommand && command <= kFirstProgramCommand + 100) {
      OnProgramCommand(command - kFirstProgramCommand);
      return 0;
    }
    if (command >= kFirstImpulseCommand && command <= kFirstImpulseCommand + 100) {
      OnImpulseCommand(command - kFirstImpulseCommand);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void IrWindow::OnProgramCommand(int program) {
  if (program < 0 || program >= kNumPrograms) return;
  Effect()->CopyProgramToCurrent(program);
  InvalidateModified();
}

void IrWindow::OnImpulseCommand(int impulse) {
  const framework::CParamValue& record = Effect()->Record(kProgram);
  impulse = std::clamp(impulse, record.min, record.max);
  Effect()->SetParameterFromEditor(kProgram, record.Normalize(impulse), 1);
}

// The current program cannot be chosen; another one is copied over it.
void IrWindow::OpenProgramMenu(CDC* dc) {
  CControlBase* button = ControlOf(kProgramButtonId);
  button->SetValue(1.0f, dc, FALSE);
  AImpulseReverb* fx = Effect();
  CMenu menu;
  menu.CreatePopupMenu();
  const int current = fx->getProgram();
  for (int i = 0; i < kNumPrograms; ++i) {
    char name[kVstMaxProgNameLen + 8] = {};
    fx->getProgramNameIndexed(-1, i, name);
    const UINT flags = MF_STRING | (i == current ? MF_CHECKED | MF_DISABLED | MF_GRAYED : 0u);
    menu.AppendMenu(flags, static_cast<UINT_PTR>(kFirstProgramCommand + i), name);
  }
  POINT at = kProgramMenuAt;
  ClientToScreen(&at);
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  button->SetValue(0.0f, dc, FALSE);
  if (chosen != 0) SendMessage(WM_COMMAND, chosen, 0);
}

void IrWindow::OpenImpulseMenu() {
  const ValueList& names = Effect()->List(Effect()->Record(kProgram).listIndex);
  const int current = Effect()->Record(kProgram).GetIntValue();
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < names.count; ++i)
    menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0u), static_cast<UINT_PTR>(kFirstImpulseCommand + i),
                    names.texts[i]);
  POINT at = kImpulseMenuAt;
  ClientToScreen(&at);
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  if (chosen != 0) SendMessage(WM_COMMAND, chosen, 0);
}

void IrWindow::OnLButtonDown(UINT, CPoint point) {
  if (list_.empty()) return;
  Effect()->OpenEditorGesture();
  {
    CClientDC dc(this);
    list_.LButtonDown(point, &dc, [&](CControlBase* c) {
      if (c->id == kProgramButtonId && dynamic_cast<CBitmapSwitch*>(c) != nullptr) {
        OpenProgramMenu(&dc);
        return true;
      }
      if (c->id == kProgram && dynamic_cast<CStaticTextDC*>(c) != nullptr) {
        OpenImpulseMenu();
        return true;
      }
      return false;
    });
  }
  for (int b = 0; b < 5; ++b)
    if (::PtInRect(&handles_[static_cast<size_t>(b)], point)) {
      dragged_ = b;
      SetCapture();
      break;
    }
}

void IrWindow::OnLButtonDblClk(UINT, CPoint point) {
  Effect()->OpenEditorGesture();
  CClientDC dc(this);
  list_.LButtonDblClk(point, &dc);
}

// Frequency from x; gain from y for the three middle bands.
void IrWindow::DragBandTo(CPoint point, bool switchOn) {
  AImpulseReverb* fx = Effect();
  const int b = dragged_;
  const framework::CParamValue& freq = fx->Record(kHpfFreq + b);
  const double f = DragFrequency(axis_, point.x, freq.min, freq.max);
  fx->SetParameterFromEditor(kHpfFreq + b, static_cast<float>((f - freq.min) / (freq.max - freq.min)), 0);
  if (b >= 1 && b <= 3) {
    const double tenths = std::clamp(DragGainDb(point.y) * 10.0, -200.0, 200.0);
    fx->SetParameterFromEditor(kLpfFreq + b, static_cast<float>((tenths + 200.0) / 400.0), 0);
  }
  if (switchOn && fx->Record(kHpfOn + b).GetIntValue() == 0) fx->SetParameterFromEditor(kHpfOn + b, 1.0f, 0);
  InvalidateGraph(false);
  InvalidateModified();
}

void IrWindow::OnMouseMove(UINT, CPoint point) {
  if (dragged_ >= 0) {
    DragBandTo(point, true);
    return;
  }
  CClientDC dc(this);
  list_.MouseDrag(point, &dc);
}

void IrWindow::OnLButtonUp(UINT, CPoint point) {
  if (dragged_ >= 0) {
    ::ReleaseCapture();
    DragBandTo(point, false);
    dragged_ = -1;
    Effect()->CloseEditorGesture();
    return;
  }
  {
    CClientDC dc(this);
    list_.LButtonUp(point, &dc);
  }
  Effect()->CloseEditorGesture();
  if (::PtInRect(&kSaveRect, point)) {
    AImpulseReverb* fx = Effect();
    framework::CPresetSaveDlg dialog(fx, nullptr, framework::PresetSaveLanguage::kJapanese);
    if (dialog.DoModal() == IDOK) fx->SaveProgramAs(dialog.m_nIndex, dialog.m_strName.c_str());
    InvalidateModified();
    return;
  }
  if (::PtInRect(&kModifiedRect, point)) {
    Effect()->RevertProgram();
    InvalidateModified();
  }
}

void IrWindow::Blit(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sourceX, int sourceY) {
  if (picture.GetSafeHandle() == nullptr) return;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&picture);
  dc->BitBlt(x, y, w, h, &source, sourceX, sourceY, SRCCOPY);
  source.SelectObject(old);
}

// 0 dB lights from row 31, 5.18 rows a decibel.
void IrWindow::DrawMeters(CDC* dc) {
  for (size_t i = 0; i < 4; ++i) {
    Blit(dc, meter_, kMeterX[i], kMeterTop, 9, kMeterHeight, 0, 0);
    const int lit = std::clamp(static_cast<int>(31.0 - meters_[i] * 5.18), 0, kMeterHeight);
    if (lit < kMeterHeight) Blit(dc, meter_, kMeterX[i], kMeterTop + lit, 9, kMeterHeight - lit, 9, lit);
  }
}

void IrWindow::DrawImpulseGraph(CDC* dc) {
  const auto frames = static_cast<uint32_t>(envelope_.size());
  const double* envelope = envelope_.empty() ? nullptr : envelope_.data();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(32, 32, 32));
  CFont* oldFont = dc->SelectObject(&valueFont_);
  CPen black, gold;
  black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  gold.CreatePen(PS_SOLID, 1, RGB(198, 138, 4));
  CPen* oldPen = dc->SelectObject(&black);
  for (const TimeMark& mark : TimeScale(frames, Effect()->SampleRate())) {
    dc->TextOut(mark.labelX, 148, mark.text);
    dc->MoveTo(mark.tick, 143);
    dc->LineTo(mark.tick, 149);
    for (int t : mark.small) {
      dc->MoveTo(t, 143);
      dc->LineTo(t, 147);
    }
  }
  dc->SelectObject(&gold);
  const std::array<int, kGraphColumns> tops = EnvelopeColumns(envelope, frames);
  for (int c = 0; c < kGraphColumns; ++c) {
    dc->MoveTo(c + 14, tops[static_cast<size_t>(c)]);
    dc->LineTo(c + 14, kGraphBottom);
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

BandView IrWindow::Band(int band) const {
  const AImpulseReverb* fx = Effect();
  BandView view;
  view.on = fx->Record(kHpfOn + band).GetIntValue() != 0;
  view.frequency = fx->Record(kHpfFreq + band).GetDisplayValue();
  view.gainDb = band >= 1 && band <= 3 ? fx->Record(kLpfFreq + band).GetDisplayValue() : 0.0;
  return view;
}

void IrWindow::DrawEqGraph(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(32, 32, 32));
  CFont* oldFont = dc->SelectObject(&valueFont_);
  std::array<int, kGraphColumns> sum{};
  std::array<double, kResponsePoints> table{};
  for (int b = 0; b < 5; ++b) {
    const BandView band = Band(b);
    if (!band.on) continue;
    for (int j = 0; j < kResponsePoints; ++j) table[static_cast<size_t>(j)] = Effect()->GetEqResponse(b, j);
    const std::array<int, kGraphColumns> columns = BandColumns(axis_, band, table);
    for (int c = 0; c < kGraphColumns; ++c) sum[static_cast<size_t>(c)] += columns[static_cast<size_t>(c)];
  }
  std::array<POINT, kGraphColumns + 2> area{};
  for (int c = 0; c < kGraphColumns; ++c)
    area[static_cast<size_t>(c)] = {c + kGraphLeft, kZeroDbY - std::clamp(sum[static_cast<size_t>(c)], -400, 400)};
  area[kGraphColumns] = {kGraphRight, kZeroDbY};
  area[kGraphColumns + 1] = {kGraphLeft, kZeroDbY};

  const int saved = dc->SaveDC();
  dc->IntersectClipRect(kGraphLeft, kGraphTop, kGraphRight, kGraphBottom);
  // The area first, half-tone grey over the graph's ground, so the grid stays visible.
  CPen none;
  none.CreatePen(PS_NULL, 0, 0);
  CBrush fill;
  fill.CreateSolidBrush(RGB(100, 102, 104));
  CPen* oldPen = dc->SelectObject(&none);
  CBrush* oldBrush = dc->SelectObject(&fill);
  dc->Polygon(area.data(), static_cast<int>(area.size()));
  CPen grid;
  grid.CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
  dc->SelectObject(&grid);
  for (int i = -3; i <= 3; ++i) {
    const int y = kZeroDbY - static_cast<int>(i * kPixelsPerDb * 6);
    dc->MoveTo(kGraphLeft, y);
    dc->LineTo(kGraphRight, y);
  }
  for (const GridLine& line : axis_.Grid()) {
    if (!line.drawn) continue;
    dc->MoveTo(line.x, kGraphTop);
    dc->LineTo(line.x, kGraphBottom);
  }
  CPen curve;
  curve.CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
  dc->SelectObject(&curve);
  dc->Polyline(area.data(), kGraphColumns);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  DrawHandles(dc);
  dc->RestoreDC(saved);
  for (const FreqLabel& label : axis_.Labels()) dc->TextOut(label.x, 145, label.text);
  dc->SelectObject(oldFont);
}

void IrWindow::DrawHandles(CDC* dc) {
  for (int b = 0; b < 5; ++b) {
    const BandView band = Band(b);
    const std::array<int, 4> r = HandleRect(axis_, band);
    RECT& h = handles_[static_cast<size_t>(b)];
    h = {r[0], r[1], r[2], r[3]};
    dc->FillSolidRect(&h, band.on ? kHandleOn[b] : kHandleOff[b]);
    const COLORREF border = band.on ? RGB(0, 0, 0) : RGB(64, 64, 64);
    const RECT strips[4] = {{h.left + 1, h.top + 1, h.right - 1, h.top + 2},
                            {h.left + 1, h.top + 2, h.left + 2, h.bottom - 1},
                            {h.left + 2, h.bottom - 2, h.right - 1, h.bottom - 1},
                            {h.right - 2, h.top + 2, h.right - 1, h.bottom - 2}};
    for (const RECT& s : strips) dc->FillSolidRect(&s, border);
  }
}

void IrWindow::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* oldBuffer = memory.SelectObject(&buffer);
  if (background_ != nullptr) Blit(&memory, *background_, 0, 0, client.Width(), client.Height(), 0, 0);
  Captions().Draw(&memory);
  list_.Draw(&memory);
  DrawMeters(&memory);
  if (Effect()->Record(kGraphId).GetIntValue() == 0)
    DrawImpulseGraph(&memory);
  else
    DrawEqGraph(&memory);
  Blit(&memory, modified_, kModifiedRect.left, kModifiedRect.top, 45, 23, 0,
       Effect()->IsProgramModified() != 0 ? 23 : 0);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBuffer);
}

void IrWindow::Refresh() {
  if (GetSafeHwnd() == nullptr) return;
  if (const int rate = editor_->TakeRateChange(); rate > 0) SetGraphSampleRate(rate);
  bool margins = false;
  if (editor_->TakeGraphRepaint(&margins)) {
    envelopeStale_ = true;
    InvalidateGraph(margins);
  }
  if (envelopeStale_) TakeEnvelope();
  if (editor_->TakeModifiedRepaint()) InvalidateModified();
  CClientDC dc(this);
  if (list_.UpdateFromParams(&dc)) {
    envelopeStale_ = true;
    InvalidateModified();
    InvalidateGraph(false);
  }
  const std::array<double, 4> before = meters_;
  const int counter = Effect()->BlockCounter();
  if (counter == lastCounter_) {
    for (double& level : meters_) level = std::max(level - 0.25, kMeterFloorDb);
  } else {
    lastCounter_ = counter;
    double peaks[4] = {};
    Effect()->GetPeakLevels(peaks);
    for (size_t i = 0; i < 4; ++i) meters_[i] = DbOfPeak(peaks[i]);
  }
  if (meters_ != before) DrawMeters(&dc);
}

Editor::Editor(AImpulseReverb* effect) : CKitEditor(effect, kImpulseReverbArtwork), effect_(effect) {
  AImpulseReverb::EditorHooks hooks;
  hooks.repaintGraph = &GraphHook;
  hooks.repaintModified = &ModifiedHook;
  hooks.rateChanged = &RateHook;
  hooks.user = this;
  effect->SetEditorHooks(hooks);
}

bool Editor::TakeGraphRepaint(bool* margins) {
  const int raised = graph_.exchange(0);
  *margins = raised == 2;
  return raised != 0;
}

void Editor::GraphHook(void* user, bool margins) {
  auto* self = static_cast<Editor*>(user);
  if (margins)
    self->graph_.store(2);
  else {
    int none = 0;
    self->graph_.compare_exchange_strong(none, 1);
  }
}

void Editor::ModifiedHook(void* user) { static_cast<Editor*>(user)->modified_.store(true); }

void Editor::RateHook(void* user, int32_t rate) { static_cast<Editor*>(user)->rate_.store(rate); }

std::unique_ptr<framework::older::CKitWindow> Editor::MakeWindow() { return std::make_unique<IrWindow>(this); }

}  // namespace impulsereverb::ui

ImpulseReverbWithEditor::ImpulseReverbWithEditor(audioMasterCallback host)
    : AImpulseReverb(host), editor_(new impulsereverb::ui::Editor(this)) {}

void ImpulseReverbWithEditor::ShowMessageBox(const char* text) {
  impulsereverb::ui::IrWindow* window = editor_ != nullptr ? editor_->Panel() : nullptr;
  ::MessageBox(window != nullptr ? window->GetSafeHwnd() : nullptr, text, nullptr, MB_OK);
}
