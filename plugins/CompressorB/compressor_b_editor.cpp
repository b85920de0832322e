#include <algorithm>
#include <cmath>
#include <cstring>

#include "CompressorBArtwork.h"
#include "CompressorBEditor.h"
#include "framework/gui/PresetSaveDialog.h"
#include "vst2/text.h"
#include "winui/Dc.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Cursor.h"
#include "winui/WinGdiConst.h"
#include "winui/WinKeys.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WndClass.h"

namespace compb {

namespace {

constexpr int kFirstProgramCommand = 1010;
constexpr int kLastProgramCommand = kFirstProgramCommand + CompressorB::kPrograms - 1;
constexpr int kGate = 0;
constexpr int kComp = 1;

enum class Kind { Knob, Text, Switch, Program, Selector };

struct Row {
  Kind kind;
  RECT rect;
  int off, on;  // picture ids
  int record;
};

// The controls in list order: the button, paint and idle walks follow it.
const Row kTable[] = {
    {Kind::Switch, {511, 56, 527, 72}, 5005, 5004, CompressorB::kGateOn},
    {Kind::Switch, {644, 56, 660, 72}, 5018, 5015, CompressorB::kGateSideChain},
    {Kind::Knob, {140, 65, 165, 90}, 5001, 0, CompressorB::kGateOpen},
    {Kind::Text, {131, 101, 174, 115}, 0, 0, CompressorB::kGateOpen},
    {Kind::Knob, {205, 65, 230, 90}, 5001, 0, CompressorB::kHysteresis},
    {Kind::Text, {196, 101, 239, 115}, 0, 0, CompressorB::kHysteresis},
    {Kind::Knob, {270, 65, 295, 90}, 5001, 0, CompressorB::kGateAttack},
    {Kind::Text, {261, 101, 304, 115}, 0, 0, CompressorB::kGateAttack},
    {Kind::Knob, {140, 151, 165, 176}, 5001, 0, CompressorB::kGateRelease},
    {Kind::Text, {131, 187, 174, 201}, 0, 0, CompressorB::kGateRelease},
    {Kind::Knob, {205, 151, 230, 176}, 5001, 0, CompressorB::kGateHold},
    {Kind::Text, {196, 187, 239, 201}, 0, 0, CompressorB::kGateHold},
    {Kind::Knob, {270, 151, 295, 176}, 5001, 0, CompressorB::kGateRatio},
    {Kind::Text, {261, 187, 304, 201}, 0, 0, CompressorB::kGateRatio},
    {Kind::Switch, {511, 409, 527, 425}, 5024, 5023, CompressorB::kCompOn},
    {Kind::Switch, {644, 409, 660, 425}, 5018, 5015, CompressorB::kCompSideChain},
    {Kind::Knob, {140, 274, 165, 299}, 5001, 0, CompressorB::kCompThreshold},
    {Kind::Text, {131, 310, 174, 324}, 0, 0, CompressorB::kCompThreshold},
    {Kind::Knob, {205, 274, 230, 299}, 5001, 0, CompressorB::kCompAttack},
    {Kind::Text, {196, 310, 239, 324}, 0, 0, CompressorB::kCompAttack},
    {Kind::Knob, {205, 360, 230, 385}, 5001, 0, CompressorB::kCompRelease},
    {Kind::Text, {196, 396, 239, 410}, 0, 0, CompressorB::kCompRelease},
    {Kind::Knob, {270, 360, 295, 385}, 5001, 0, CompressorB::kCompRatio},
    {Kind::Text, {261, 396, 304, 410}, 0, 0, CompressorB::kCompRatio},
    {Kind::Switch, {682, 210, 698, 226}, 5018, 5015, CompressorB::kHiCutOn},
    {Kind::Knob, {663, 242, 688, 267}, 5001, 0, CompressorB::kHiCutFreq},
    {Kind::Text, {654, 278, 697, 292}, 0, 0, CompressorB::kHiCutFreq},
    {Kind::Switch, {588, 210, 604, 226}, 5018, 5015, CompressorB::kLoCutOn},
    {Kind::Knob, {598, 242, 623, 267}, 5001, 0, CompressorB::kLoCutFreq},
    {Kind::Text, {589, 278, 632, 292}, 0, 0, CompressorB::kLoCutFreq},
    {Kind::Switch, {624, 183, 661, 199}, 5022, 5021, CompressorB::kMonitor},
    // The level knobs turn the linear factors; their texts show the dB rows.
    {Kind::Knob, {38, 360, 63, 385}, 5001, 0, CompressorB::kInputFactor},
    {Kind::Text, {29, 396, 72, 410}, 0, 0, CompressorB::kInputLevel},
    {Kind::Knob, {777, 360, 802, 385}, 5001, 0, CompressorB::kOutputFactor},
    {Kind::Text, {768, 396, 811, 410}, 0, 0, CompressorB::kOutputLevel},
    {Kind::Switch, {29, 7, 66, 32}, 5003, 5002, CompressorB::kOnOff},
    {Kind::Program, kProgramButtonRect, 5014, 5013, -1},
    {Kind::Selector, kGateSelectorRect, 5026, 5026, CompressorB::kGateVu},
    {Kind::Selector, kCompSelectorRect, 5025, 5025, CompressorB::kCompVu},
};

double DbOfPeak(double peak) {
  if (!(peak > 0.0)) return kBarFloorDb;
  return std::clamp(6.0 * std::log(peak) / std::log(2.0), kBarFloorDb, 6.0);
}

}  // namespace

RECT DialPart(const RECT& dial, double value) {
  const int half = (dial.right - dial.left) / 2 + 3;
  const int quarter = half / 4;
  RECT part = dial;
  if (value < kNeedleFullScale / 2) {
    part.right = dial.left + half;
    if (value > kNeedleFullScale / 3) part.left += quarter;
  } else {
    part.left = dial.right - half;
    if (value < 2 * kNeedleFullScale / 3) part.right -= quarter;
  }
  return part;
}

BEGIN_MESSAGE_MAP(CompWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CompWindow::CompWindow(Editor* editor) : editor_(editor) {}

CompWindow::~CompWindow() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

CompressorB* CompWindow::Effect() const { return editor_->Effect(); }

BOOL CompWindow::CreateHidden(framework::CQVTBitmap* background) {
  background_ = background;
  textFont_.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
  static const LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                        static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  const int w = background != nullptr ? background->GetWidth() : 0;
  const int h = background != nullptr ? background->GetHeight() : 0;
  return CreateEx(0, windowClass, "UIWindow", WS_POPUP, 0, 0, w, h, nullptr, nullptr);
}

int CompWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"GATE", {120, 35, 220, 47}},
      {"COMPRESSOR", {120, 250, 240, 262}},
      {"SIDE CHAIN", {570, 157, 715, 169}},
      {"Open dB", {120, 117, 184, 129}},
      {"Hysteresis dB", {180, 117, 254, 129}},
      {"Attack ms", {250, 117, 314, 129}},
      {"Release ms", {120, 203, 184, 215}},
      {"Hold ms", {185, 203, 249, 215}},
      {"Ratio", {250, 203, 314, 215}},
      {"Threshold dB", {116, 326, 188, 338}},
      {"Attack ms", {185, 326, 249, 338}},
      {"Release ms", {185, 412, 249, 424}},
      {"Rate", {250, 412, 314, 424}},
      {"Gate ON", {440, 58, 508, 70}},
      {"S.Chain ON", {663, 58, 733, 70}},
      {"Comp ON", {440, 411, 508, 423}},
      {"S.Chain ON", {663, 411, 733, 423}},
      {"IN", {355, 212, 401, 224}},
      {"Reduction", {398, 212, 449, 224}},
      {"OUT", {446, 212, 492, 224}},
      {"IN", {355, 387, 401, 399}},
      {"Reduction", {398, 387, 449, 399}},
      {"OUT", {446, 387, 492, 399}},
      {"MONITOR", {572, 185, 622, 197}},
      {"LoCut Hz", {566, 228, 630, 240}},
      {"HiCut Hz", {646, 228, 712, 240}},
      {"Input dB", {20, 345, 80, 357}},
      {"Output dB", {760, 345, 820, 357}},
      {"ON/OFF", {20, 34, 74, 45}},
      {"PROGRAM", {68, 34, 118, 45}},
      {"MODIFIED", {158, 12, 220, 28}},
      {"SAVE", {318, 12, 356, 28}},
      {"CompressorB", {600, 4, 830, 34}, true},
  };
  Captions().Create(kCaptions, RGB(200, 208, 216));
  SetupControls();
  return 0;
}

void CompWindow::SetupControls() {
  const framework::DibResourceModule& art = editor_->Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&knobStrip_, 5001},   {&powerOn_, 5002},      {&powerOff_, 5003},     {&gateOn_, 5004},
               {&gateOff_, 5005},     {&bar_, 5011},          {&needle_, 5012},       {&menuPressed_, 5013},
               {&menuReleased_, 5014}, {&smallOn_, 5015},     {&save_, 5016},         {&lamp_, 5017},
               {&smallOff_, 5018},    {&monitorOn_, 5021},    {&monitorOff_, 5022},   {&compOn_, 5023},
               {&compOff_, 5024},     {&compSelector_, 5025}, {&gateSelector_, 5026}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  const auto picture = [&loads](int id) -> CBitmap* {
    for (const Load& l : loads)
      if (l.id == id) return l.bitmap;
    return nullptr;
  };

  CompressorB* fx = Effect();
  size_t knob = 0, sw = 0, selector = 0, text = 0;
  for (const Row& row : kTable) {
    framework::CParamValue* record = row.record >= 0 ? fx->ControlRecord(row.record) : nullptr;
    CControlBase* control = nullptr;
    switch (row.kind) {
      case Kind::Knob: {
        CBitmapKnob& k = knobs_[knob++];
        k.Init(&row.rect, nullptr, this, picture(row.off), 0.0f, 1.0f, row.record, 61, 30.0f, 330.0f, 0, 0, 1,
               &ControlChanged, this);
        control = &k;
        break;
      }
      case Kind::Text: {
        CStaticTextDC& t = texts_[text++];
        t.Init(row.record, &row.rect, this, background_, 0, RGB(255, 255, 255), &textFont_, 1, 0, &ControlChanged,
               this, this);
        control = &t;
        break;
      }
      case Kind::Switch:
      case Kind::Program: {
        CBitmapSwitch& s = switches_[sw++];
        const int id = row.kind == Kind::Program ? kProgramButtonId : row.record;
        s.Init(&row.rect, this, picture(row.off), picture(row.on), 0, id, nullptr, 0, &ControlChanged, this, 0);
        control = &s;
        break;
      }
      case Kind::Selector: {
        // The window picks the source itself: the switch's own clicks are off.
        CStateBitmapSwitch& s = selectors_[selector++];
        s.Init(&row.rect, this, picture(row.off), picture(row.on), 0, row.record, nullptr, 1, &ControlChanged, this,
               3);
        control = &s;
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

CBitmapKnob* CompWindow::KnobOf(int id) {
  for (CBitmapKnob& k : knobs_)
    if (k.id == id) return &k;
  return nullptr;
}

CBitmapSwitch* CompWindow::SwitchOf(int id) {
  for (CBitmapSwitch& s : switches_)
    if (s.id == id) return &s;
  for (CStateBitmapSwitch& s : selectors_)
    if (s.id == id) return &s;
  return nullptr;
}

CStaticTextDC* CompWindow::TextOf(int id) {
  for (CStaticTextDC& t : texts_)
    if (t.id == id) return &t;
  return nullptr;
}

void CompWindow::GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const {
  char shown[kVstMaxProgNameLen + 8] = {};
  if (param != nullptr) Effect()->getParameterDisplay(param->id, shown);
  vst2::CopyText(text, shown, capacity);
}

void CompWindow::InvalidateLamp() {
  if (GetSafeHwnd() != nullptr) InvalidateRect(&kModifiedRect, TRUE);
}

// Shift on the power switch restores the program from the factory bank,
// Ctrl the whole bank, in place of the click.
void CompWindow::ControlChanged(int32_t id, float value, void* user, int32_t) {
  auto* self = static_cast<CompWindow*>(user);
  CompressorB* fx = self->Effect();
  if (id == CompressorB::kOnOff) {
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (shift || ctrl) {
      if (shift)
        fx->RestoreFactoryProgram();
      else
        fx->RestoreFactoryBank();
      self->InvalidateLamp();
      return;
    }
  }
  if (id == kProgramButtonId) return;
  fx->SetParameterFromControl(id, value);
  self->InvalidateLamp();
}

LRESULT CompWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) >= kFirstProgramCommand && LOWORD(wParam) <= kLastProgramCommand) {
    Effect()->CopyProgram(static_cast<int32_t>(LOWORD(wParam)) - kFirstProgramCommand);
    InvalidateLamp();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The current program cannot be chosen; another one is copied over it.
void CompWindow::OpenProgramMenu(CDC* dc) {
  CBitmapSwitch* button = SwitchOf(kProgramButtonId);
  button->SetValue(1.0f, dc, FALSE);
  CompressorB* fx = Effect();
  CMenu menu;
  menu.CreatePopupMenu();
  const int current = fx->getProgram();
  for (int i = 0; i < CompressorB::kPrograms; ++i) {
    char name[kVstMaxProgNameLen + 8] = {};
    fx->getProgramNameIndexed(-1, i, name);
    const UINT flags = MF_STRING | (i == current ? MF_CHECKED | MF_DISABLED | MF_GRAYED : 0u);
    menu.AppendMenu(flags, static_cast<UINT_PTR>(kFirstProgramCommand + i), name);
  }
  POINT at = kMenuAt;
  ClientToScreen(&at);
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  button->SetValue(0.0f, dc, FALSE);
  // Sent rather than posted by the menu, so the copy is done when the click returns.
  if (chosen != 0) SendMessage(WM_COMMAND, chosen, 0);
}

// The third of the selector under the pointer; its last two columns count as the first.
void CompWindow::PickSource(CStateBitmapSwitch& selector, int32_t param, int meter, CPoint point, CDC* dc) {
  int k = (point.x - selector.rectangle.left) / ((selector.rectangle.right - selector.rectangle.left) / 3);
  if (k == 3) k = 0;
  framework::CParamValue* record = Effect()->ControlRecord(param);
  k = std::clamp(k, record->min, record->max);
  Effect()->SetParameterFromControl(param, record->Normalize(k));
  selector.UpdateFromParam(dc);
  InvalidateDial(meter, Selected(meter));
}

void CompWindow::OnLButtonDown(UINT, CPoint point) {
  if (list_.empty()) return;
  CClientDC dc(this);
  list_.LButtonDown(point, &dc, [&](CControlBase* c) {
    if (c->id == kProgramButtonId) {
      OpenProgramMenu(&dc);
      return true;
    }
    if (c == &selectors_[0] || c == &selectors_[1]) {
      const int meter = c == &selectors_[0] ? kGate : kComp;
      PickSource(selectors_[static_cast<size_t>(meter)], c->id, meter, point, &dc);
      return true;
    }
    return false;
  });
}

void CompWindow::OnLButtonDblClk(UINT, CPoint point) {
  CClientDC dc(this);
  list_.LButtonDblClk(point, &dc);
}

void CompWindow::OnMouseMove(UINT, CPoint point) {
  CClientDC dc(this);
  list_.MouseDrag(point, &dc);
}

void CompWindow::OnLButtonUp(UINT, CPoint point) {
  {
    CClientDC dc(this);
    list_.LButtonUp(point, &dc);
  }
  if (::PtInRect(&kSaveArea, point)) {
    CompressorB* fx = Effect();
    framework::CPresetSaveDlg dialog(fx, nullptr, framework::PresetSaveLanguage::kJapanese);
    if (dialog.DoModal() == IDOK) fx->SaveProgramToBank(dialog.m_nIndex, dialog.m_strName.c_str());
    InvalidateLamp();
    return;
  }
  if (::PtInRect(&kModifiedRect, point)) {
    Effect()->RevertProgram();
    InvalidateLamp();
  }
}

void CompWindow::DrawUpper(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sourceY) {
  if (picture.GetSafeHandle() == nullptr) return;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&picture);
  dc->BitBlt(x, y, w, h, &source, 0, sourceY, SRCCOPY);
  source.SelectObject(old);
}

// 0 dB 39 rows below the top, 6.4 rows a decibel; below about -33.1 dB nothing is lit.
void CompWindow::DrawBars(CDC* dc) {
  for (size_t i = 0; i < 4; ++i) {
    const int x = kBarX[i];
    DrawUpper(dc, bar_, x, kBarTop, 7, kBarHeight, 0);
    const int lit = std::max(static_cast<int>(39.0 - 6.4 * bars_[i]), 0);
    if (lit >= kBarHeight || bar_.GetSafeHandle() == nullptr) continue;
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(&bar_);
    dc->BitBlt(x, kBarTop + lit, 7, kBarHeight - lit, &source, 7, lit, SRCCOPY);
    source.SelectObject(old);
  }
}

int CompWindow::NeedleFrame(double value) {
  return std::clamp(static_cast<int>(value / kNeedleFullScale * 61.0), 0, 60);
}

// 0 input level, 1 gain, 2 output level, as the section's selector says.
double CompWindow::Selected(int meter) const {
  const int32_t param = meter == kGate ? CompressorB::kGateVu : CompressorB::kCompVu;
  const int source = std::clamp(static_cast<int>(Effect()->Record(param).GetIntValue()), 0, 2);
  return needles_[static_cast<size_t>(meter * 3 + source)];
}

// A 162 x 78 part of the frame, from 12 pixels in and 6 down.
void CompWindow::DrawNeedle(CDC* dc, int meter) {
  if (needle_.GetSafeHandle() == nullptr) return;
  const RECT& dial = meter == kGate ? kGateDial : kCompDial;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&needle_);
  dc->BitBlt(dial.left, dial.top, 162, 78, &source, 12, NeedleFrame(Selected(meter)) * 84 + 6, SRCCOPY);
  source.SelectObject(old);
}

void CompWindow::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* oldBuffer = memory.SelectObject(&buffer);
  if (background_ != nullptr) DrawUpper(&memory, *background_, 0, 0, client.Width(), client.Height(), 0);
  Captions().Draw(&memory);
  list_.Draw(&memory);
  DrawBars(&memory);
  DrawNeedle(&memory, kGate);
  DrawNeedle(&memory, kComp);
  DrawUpper(&memory, save_, kSaveArea.left, kSaveArea.top, 43, 25, 0);
  DrawUpper(&memory, lamp_, kModifiedRect.left, kModifiedRect.top, 43, 25, Effect()->IsProgramModified() != 0 ? 25 : 0);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBuffer);
}

void CompWindow::InvalidateDial(int meter, double value) {
  const size_t m = static_cast<size_t>(meter);
  const RECT& dial = meter == kGate ? kGateDial : kCompDial;
  InvalidateRect(dialSeen_[m] ? &dialPart_[m] : &dial, TRUE);
  dialPart_[m] = DialPart(dial, value);
  dialSeen_[m] = true;
  InvalidateRect(&dialPart_[m], TRUE);
}

void CompWindow::RefreshBars(CClientDC& dc) {
  const std::array<double, 4> before = bars_;
  const int counter = Effect()->ProcessCounter();
  if (counter == lastProcess_) {
    for (double& level : bars_) level = std::max(level - 0.25, kBarFloorDb);
  } else {
    lastProcess_ = counter;
    const std::array<double, 4> peaks = Effect()->GetBlockPeaks();
    for (size_t i = 0; i < 4; ++i) bars_[i] = DbOfPeak(peaks[i]);
  }
  if (bars_ != before) DrawBars(&dc);
}

void CompWindow::RefreshNeedles() {
  CompressorB* fx = Effect();
  const int reduction = fx->ReductionCounter();
  const int gateLevel = fx->GateLevelCounter();
  const int compLevel = fx->CompLevelCounter();
  if (gateLevel != lastGateLevel_) {
    needles_[0] = std::clamp(fx->GetGateInLevel(), 0.0, kNeedleFullScale);
    needles_[2] = std::clamp(fx->GetGateOutLevel(), 0.0, kNeedleFullScale);
  }
  if (compLevel != lastCompLevel_) {
    needles_[3] = std::clamp(fx->GetCompInLevel(), 0.0, kNeedleFullScale);
    needles_[5] = std::clamp(fx->GetCompOutLevel(), 0.0, kNeedleFullScale);
  }
  if (reduction != lastReduction_) {
    needles_[1] = std::clamp(fx->GetGateGain(), 0.0, 1.0);
    needles_[4] = std::clamp(fx->GetCompGain(), 0.0, 1.0);
  }
  lastReduction_ = reduction;
  lastGateLevel_ = gateLevel;
  lastCompLevel_ = compLevel;
}

void CompWindow::Refresh() {
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  RefreshNeedles();
  if (list_.UpdateFromParams(&dc)) InvalidateLamp();
  RefreshBars(dc);
  for (int meter : {kGate, kComp}) {
    const double shown = Selected(meter);
    if (shown == needleShown_[static_cast<size_t>(meter)] && dialSeen_[static_cast<size_t>(meter)]) continue;
    needleShown_[static_cast<size_t>(meter)] = shown;
    InvalidateDial(meter, shown);
  }
}

Editor::Editor(CompressorB* effect) : CKitEditor(effect, kCompressorBArtwork), effect_(effect) {}

std::unique_ptr<framework::older::CKitWindow> Editor::MakeWindow() { return std::make_unique<CompWindow>(this); }

}  // namespace compb

CompressorBWithEditor::CompressorBWithEditor(audioMasterCallback host)
    : CompressorB(host), editor_(new compb::Editor(this)) {}

// This module's string 20001.
void CompressorBWithEditor::ShowMessage(int32_t id) {
  CompressorB::ShowMessage(id);
  if (id != 20001) return;
  compb::CompWindow* window = editor_->Panel();
  const HWND owner = window != nullptr ? window->GetSafeHwnd() : nullptr;
  ::MessageBox(owner, "ファイルの保存に失敗しました。", "Dyn Gate", MB_OK);
}
