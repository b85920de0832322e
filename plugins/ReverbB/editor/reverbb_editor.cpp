#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "ReverbBArtwork.h"
#include "ReverbBEditor.h"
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

namespace reverbb::ui {

namespace {

enum class Kind { Knob, FreqKnob, Text, Type, Switch, Fader };

struct Row {
  Kind kind;
  RECT rect;
  int off, on;  // picture ids
  int id;
};

constexpr RECT At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// The controls in list order: the button, paint and idle walks follow it.
// Each value text follows the control of its record.
const Row kTable[] = {
    {Kind::Knob, {132, 175, 168, 211}, 5001, 0, kSize},
    {Kind::Text, {131, 219, 175, 235}, 0, 0, kSize},
    {Kind::Knob, {217, 175, 253, 211}, 5001, 0, kTime},
    {Kind::Text, {215, 219, 259, 235}, 0, 0, kTime},
    {Kind::Knob, {302, 175, 338, 211}, 5001, 0, kDensity},
    {Kind::Text, {299, 219, 343, 235}, 0, 0, kDensity},
    {Kind::Knob, {387, 175, 423, 211}, 5001, 0, kBalance},
    {Kind::Text, {383, 219, 427, 235}, 0, 0, kBalance},
    {Kind::Knob, {136, 266, 172, 302}, 5001, 0, kPreDelay},
    {Kind::Text, {131, 310, 175, 326}, 0, 0, kPreDelay},
    {Kind::Knob, {220, 266, 256, 302}, 5001, 0, kDamp},
    {Kind::Text, {215, 310, 259, 326}, 0, 0, kDamp},
    {Kind::FreqKnob, {136, 357, 172, 393}, 5001, 0, 15},
    {Kind::Text, {131, 401, 175, 417}, 0, 0, 15},
    {Kind::FreqKnob, {199, 357, 235, 393}, 5001, 0, 16},
    {Kind::Text, {194, 401, 238, 417}, 0, 0, 16},
    {Kind::FreqKnob, {262, 357, 298, 393}, 5001, 0, 17},
    {Kind::Text, {257, 401, 301, 417}, 0, 0, 17},
    {Kind::FreqKnob, {325, 357, 361, 393}, 5001, 0, 18},
    {Kind::Text, {320, 401, 364, 417}, 0, 0, 18},
    {Kind::FreqKnob, {388, 357, 424, 393}, 5001, 0, 19},
    {Kind::Text, {383, 401, 427, 417}, 0, 0, 19},
    {Kind::Type, At(190, 420, 48, 16), 5026, 5026, 26},
    {Kind::Type, At(254, 420, 48, 16), 5026, 5026, 27},
    {Kind::Type, At(317, 420, 48, 16), 5026, 5026, 28},
    {Kind::Knob, {199, 448, 235, 484}, 5001, 0, 20},
    {Kind::Text, {194, 492, 238, 508}, 0, 0, 20},
    {Kind::Knob, {262, 448, 298, 484}, 5001, 0, 21},
    {Kind::Text, {257, 492, 301, 508}, 0, 0, 21},
    {Kind::Knob, {325, 448, 361, 484}, 5001, 0, 22},
    {Kind::Text, {320, 492, 364, 508}, 0, 0, 22},
    {Kind::Knob, {199, 527, 235, 563}, 5001, 0, 23},
    {Kind::Text, {194, 571, 238, 587}, 0, 0, 23},
    {Kind::Knob, {262, 527, 298, 563}, 5001, 0, 24},
    {Kind::Text, {257, 571, 301, 587}, 0, 0, 24},
    {Kind::Knob, {325, 527, 361, 563}, 5001, 0, 25},
    {Kind::Text, {320, 571, 364, 587}, 0, 0, 25},
    {Kind::Switch, At(119, 352, 13, 13), 5017, 5016, 10},
    {Kind::Switch, At(182, 352, 13, 13), 5017, 5016, 11},
    {Kind::Switch, At(245, 352, 13, 13), 5017, 5016, 12},
    {Kind::Switch, At(308, 352, 13, 13), 5017, 5016, 13},
    {Kind::Switch, At(371, 352, 13, 13), 5017, 5016, 14},
    {Kind::Switch, At(20, 8, 35, 25), 5003, 5002, kOnOff},
    {Kind::Switch, At(59, 8, 35, 25), 5010, 5009, kProgramButtonId},
    {Kind::Switch, At(323, 290, 86, 18), 5015, 5011, kRevType},
    {Kind::Fader, {61, 172, 86, 390}, 5007, 0, kInputGainId},
    {Kind::Text, {19, 391, 63, 407}, 0, 0, kInputLevel},
    {Kind::Fader, {494, 172, 519, 390}, 5007, 0, kOutputGainId},
    {Kind::Text, {452, 391, 496, 407}, 0, 0, kOutputLevel},
};

constexpr COLORREF kHandleOn[5] = {RGB(125, 180, 62), RGB(185, 66, 102), RGB(194, 124, 78), RGB(30, 112, 213),
                                   RGB(197, 185, 46)};
constexpr COLORREF kHandleOff[5] = {RGB(70, 105, 35), RGB(113, 40, 62), RGB(131, 80, 46), RGB(17, 66, 125),
                                    RGB(121, 114, 28)};

double DbOfPeak(double peak) {
  if (!(peak > 0.0)) return kMeterFloorDb;
  return std::clamp(6.0 * std::log2(peak), kMeterFloorDb, 6.0);
}

bool KeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The normalised value of a user value within a record's range.
float Normalised(const framework::CParamValue& record, double userValue) {
  const double scale = std::pow(10.0, record.decimals);
  const double units = std::clamp(userValue * scale, static_cast<double>(record.min), static_cast<double>(record.max));
  if (record.max == record.min) return 0.0f;
  return static_cast<float>((units - record.min) / (record.max - record.min));
}

}  // namespace

BEGIN_MESSAGE_MAP(ReverbBWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

ReverbBWindow::ReverbBWindow(Editor* editor) : editor_(editor), axis_(editor->Effect()->SampleRate()) {}

ReverbBWindow::~ReverbBWindow() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

AReverbB* ReverbBWindow::Effect() const { return editor_->Effect(); }

BOOL ReverbBWindow::CreateHidden(framework::CQVTBitmap* background) {
  background_ = background;
  font_.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
  static const LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                        static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  const int w = background != nullptr ? background->GetWidth() : 0;
  const int h = background != nullptr ? background->GetHeight() : 0;
  return CreateEx(0, windowClass, "UIWindow", WS_POPUP, 0, 0, w, h, nullptr, nullptr);
}

int ReverbBWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  // The words printed on the panel.
  static constexpr framework::PanelCaption kCaptions[] = {
      {"Size m", {125, 237, 181, 249}},
      {"Time s", {209, 237, 265, 249}},
      {"Density %", {293, 237, 349, 249}},
      {"Balance %", {377, 237, 433, 249}},
      {"PreDelay ms", {124, 253, 184, 265}},
      {"Damp", {210, 253, 266, 265}},
      {"Rev Type", {323, 274, 409, 287}},
      {"TYPE", {116, 421, 188, 435}},
      {"GAIN dB", {114, 459, 196, 473}},
      {"Q", {114, 538, 196, 552}},
      {"Input dB", {13, 409, 69, 421}},
      {"Output dB", {444, 409, 504, 421}},
      {"PROGRAM", {96, 12, 158, 30}},
      {"MODIFY", {160, 12, 208, 30}},
      {"SAVE", {305, 12, 345, 30}},
      {"ReverbB", {350, 6, 530, 34}, true},
      {"HPF Hz", {134, 343, 194, 356}},
      {"EQ2 Hz", {197, 343, 257, 356}},
      {"EQ3 Hz", {260, 343, 320, 356}},
      {"EQ4 Hz", {323, 343, 383, 356}},
      {"LPF Hz", {386, 343, 446, 356}},
  };
  Captions().Create(kCaptions, RGB(16, 20, 24));
  SetupControls();
  meters_.fill(kMeterFloorDb);
  dragged_ = -1;
  lastCounter_ = -1;
  // A rate raised before the window existed is the effect's current one.
  editor_->TakeRateChange();
  SetGraphSampleRate(Effect()->SampleRate());
  created_ = true;
  return 0;
}

void ReverbBWindow::SetupControls() {
  const framework::DibResourceModule& art = editor_->Resources();
  struct Load {
    framework::CQVTBitmap* bitmap;
    int id;
  } loads[] = {{&knobStrip_, 5001}, {&powerOn_, 5002},  {&powerOff_, 5003}, {&thumb_, 5007},   {&meter_, 5008},
               {&menuOpen_, 5009},  {&menuNormal_, 5010}, {&typeOne_, 5011}, {&save_, 5012},    {&state_, 5013},
               {&typeZero_, 5015},  {&bandOn_, 5016},   {&bandOff_, 5017},  {&eqType_, 5026}};
  for (const Load& l : loads) l.bitmap->LoadDIBResource(art, l.id);
  const auto picture = [&loads](int id) -> CBitmap* {
    for (const Load& l : loads)
      if (l.id == id) return l.bitmap;
    return nullptr;
  };

  size_t knob = 0, freq = 0, text = 0, type = 0, sw = 0, fader = 0;
  for (const Row& row : kTable) {
    framework::CParamValue* record = row.id == kProgramButtonId ? nullptr : Effect()->EditorRecord(row.id);
    CControlBase* control = nullptr;
    switch (row.kind) {
      case Kind::Knob: {
        CBitmapKnob& k = knobs_[knob++];
        k.Init(&row.rect, nullptr, this, picture(row.off), 0.0f, 1.0f, row.id, 61, 30.0f, 330.0f, 0, 0, 0,
               &ControlChanged, this);
        control = &k;
        break;
      }
      case Kind::FreqKnob: {
        CBitmapFreqKnob& k = freqKnobs_[freq++];
        k.Init(&row.rect, nullptr, this, picture(row.off), 0.0f, 1.0f, row.id, 61, 30.0f, 330.0f, 20.0f, 22050.0f, 0,
               0, &ControlChanged, this);
        control = &k;
        break;
      }
      case Kind::Text: {
        CStaticTextDC& t = texts_[text++];
        t.Init(row.id, &row.rect, this, background_, 0, RGB(255, 255, 255), &font_, 1, 0, &ControlChanged, this,
               this);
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
        // 200 pixels of travel, 209 to 9 below the top, 1 at the top.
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

CControlBase* ReverbBWindow::ControlOf(int id, bool text) {
  for (CControlBase* c : list_.Controls()) {
    const bool isText = dynamic_cast<CStaticTextDC*>(c) != nullptr;
    if (c->id == id && isText == text) return c;
  }
  return nullptr;
}

void ReverbBWindow::GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const {
  char shown[64] = {};
  Effect()->FormatParamText(param, shown);
  vst2::CopyText(text, shown, capacity);
}

int ReverbBWindow::ListCount(int listIndex) const { return Effect()->List(listIndex).count; }

const char* ReverbBWindow::ListText(int listIndex, int k) const {
  const ValueList& list = Effect()->List(listIndex);
  return k >= 0 && k < list.count ? list.texts[k] : "";
}

void ReverbBWindow::SetGraphSampleRate(int rate) {
  axis_ = GraphAxis(rate);
  if (created_ && GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void ReverbBWindow::InvalidateGraph() {
  if (GetSafeHwnd() == nullptr) return;
  const RECT graph = {kGraphLeft, kGraphTop, kGraphRight, kGraphBottom};
  InvalidateRect(&graph, FALSE);
}

void ReverbBWindow::InvalidateState() {
  if (GetSafeHwnd() != nullptr) InvalidateRect(&kStateRect, FALSE);
}

// A switch toggles itself on the press; when its change is not applied it
// shows its record again.
void ReverbBWindow::FollowRecord(int id) {
  CClientDC dc(this);
  if (CControlBase* c = ControlOf(id)) c->SetValue(Effect()->Record(id).value, &dc, FALSE);
}

// Shift on the power switch restores the program from the factory bank,
// Ctrl the whole bank.
void ReverbBWindow::ControlChanged(int32_t id, float value, void* user, int32_t) {
  auto* self = static_cast<ReverbBWindow*>(user);
  AReverbB* fx = self->Effect();
  if (id == kOnOff && (KeyHeld(VK_SHIFT) || KeyHeld(VK_CONTROL))) {
    if (KeyHeld(VK_SHIFT))
      fx->RestoreFactoryProgram();
    else
      fx->RestoreFactoryBank();
    self->FollowRecord(kOnOff);
    self->InvalidateState();
    return;
  }
  if (id == kProgramButtonId) return;
  fx->SetParameterFromEditor(id, value);
  self->InvalidateState();
}

LRESULT ReverbBWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int command = LOWORD(wParam);
    if (command >= kFirstProgramCommand && command <= kFirstProgramCommand + 100) {
      OnProgramCommand(command - kFirstProgramCommand);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void ReverbBWindow::OnProgramCommand(int program) {
  if (program < 0 || program >= kNumPrograms) return;
  Effect()->CopyProgramToCurrent(program);
  InvalidateState();
}

// The current program cannot be chosen; another one is copied over it.
void ReverbBWindow::OpenProgramMenu(CDC* dc) {
  CControlBase* button = ControlOf(kProgramButtonId);
  button->SetValue(1.0f, dc, FALSE);
  AReverbB* fx = Effect();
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

void ReverbBWindow::OnLButtonDown(UINT, CPoint point) {
  if (list_.empty()) return;
  Effect()->OpenEditorGesture();
  {
    CClientDC dc(this);
    list_.LButtonDown(point, &dc, [&](CControlBase* c) {
      if (c->id == kProgramButtonId && dynamic_cast<CBitmapSwitch*>(c) != nullptr) {
        OpenProgramMenu(&dc);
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

void ReverbBWindow::OnLButtonDblClk(UINT, CPoint point) {
  Effect()->OpenEditorGesture();
  CClientDC dc(this);
  list_.LButtonDblClk(point, &dc);
}

// Frequency from x; gain from y for the three middle bands.
void ReverbBWindow::DragBandTo(CPoint point, bool switchOn) {
  AReverbB* fx = Effect();
  const int b = dragged_;
  fx->SetParameterFromEditor(kHpfFreq + b, Normalised(fx->Record(kHpfFreq + b), DragFrequency(axis_, point.x)));
  if (b >= 1 && b <= 3)
    fx->SetParameterFromEditor(kLpfFreq + b, Normalised(fx->Record(kLpfFreq + b), DragGainDb(point.y)));
  if (switchOn && fx->Record(kHpfOn + b).GetIntValue() == 0) fx->SetParameterFromEditor(kHpfOn + b, 1.0f);
  InvalidateGraph();
  InvalidateState();
}

void ReverbBWindow::OnMouseMove(UINT, CPoint point) {
  if (dragged_ >= 0) {
    DragBandTo(point, true);
    return;
  }
  CClientDC dc(this);
  list_.MouseDrag(point, &dc);
}

void ReverbBWindow::OnLButtonUp(UINT, CPoint point) {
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
    AReverbB* fx = Effect();
    framework::CPresetSaveDlg dialog(fx, nullptr, framework::PresetSaveLanguage::kJapanese);
    if (dialog.DoModal() == IDOK) fx->SaveProgramAs(dialog.m_nIndex, dialog.m_strName.c_str());
    InvalidateState();
    return;
  }
  if (::PtInRect(&kStateRect, point)) {
    Effect()->RevertProgram();
    InvalidateState();
  }
}

void ReverbBWindow::Blit(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sourceX, int sourceY) {
  if (picture.GetSafeHandle() == nullptr) return;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&picture);
  dc->BitBlt(x, y, w, h, &source, sourceX, sourceY, SRCCOPY);
  source.SelectObject(old);
}

// +6 dB lights every row, 5.18 rows a decibel; below -33 dB nothing is lit.
void ReverbBWindow::DrawMeters(CDC* dc) {
  for (size_t i = 0; i < 4; ++i) {
    Blit(dc, meter_, kMeterX[i], kMeterTop, kMeterWidth, kMeterHeight, 0, 0);
    const int lit = std::clamp(static_cast<int>(32.0 - meters_[i] * 5.18), 0, kMeterHeight);
    if (lit < kMeterHeight)
      Blit(dc, meter_, kMeterX[i], kMeterTop + lit, kMeterWidth, kMeterHeight - lit, kMeterWidth, lit);
  }
}

BandView ReverbBWindow::Band(int band) const {
  const AReverbB* fx = Effect();
  BandView view;
  view.on = fx->Record(kHpfOn + band).GetIntValue() != 0;
  view.frequency = fx->Record(kHpfFreq + band).GetDisplayValue();
  view.gainDb = band >= 1 && band <= 3 ? fx->Record(kLpfFreq + band).GetDisplayValue() : 0.0;
  return view;
}

void ReverbBWindow::DrawGraph(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  CFont* oldFont = dc->SelectObject(&font_);
  CPen grid;
  grid.CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
  CPen* oldPen = dc->SelectObject(&grid);
  for (const FreqLabel& label : axis_.Labels()) dc->TextOut(label.x, kLabelTop, label.text);

  std::array<int, kGraphColumns> sum{};
  std::array<double, kResponsePoints> table{};
  for (int b = 0; b < 5; ++b) {
    const BandView band = Band(b);
    if (!band.on) continue;
    for (int k = 0; k < kResponsePoints; ++k) table[static_cast<size_t>(k)] = Effect()->GetEqResponse(b, k);
    const std::array<int, kGraphColumns> columns = BandColumns(axis_, band, table);
    for (int c = 0; c < kGraphColumns; ++c) sum[static_cast<size_t>(c)] += columns[static_cast<size_t>(c)];
  }
  std::array<POINT, kGraphColumns + 2> area{};
  for (int c = 0; c < kGraphColumns; ++c)
    area[static_cast<size_t>(c)] = {c + kGraphLeft, kZeroDbY - std::clamp(sum[static_cast<size_t>(c)], -1000, 1000)};
  area[kGraphColumns] = {kGraphRight, kZeroDbY};
  area[kGraphColumns + 1] = {kGraphLeft, kZeroDbY};

  const int saved = dc->SaveDC();
  dc->IntersectClipRect(kGraphLeft, kGraphTop, kGraphRight, kGraphBottom);
  // No alpha here: a solid half-tone grey first, so the grid stays visible over it.
  CPen none;
  none.CreatePen(PS_NULL, 0, 0);
  CBrush fill;
  fill.CreateSolidBrush(RGB(84, 86, 90));
  dc->SelectObject(&none);
  CBrush* oldBrush = dc->SelectObject(&fill);
  dc->Polygon(area.data(), static_cast<int>(area.size()));
  dc->SelectObject(&grid);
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
  dc->SelectObject(oldFont);
}

void ReverbBWindow::DrawHandles(CDC* dc) {
  for (int b = 0; b < 5; ++b) {
    const BandView band = Band(b);
    const std::array<int, 4> r = HandleRect(axis_, band);
    RECT& h = handles_[static_cast<size_t>(b)];
    h = {r[0], r[1], r[2], r[3]};
    dc->FillSolidRect(&h, band.on ? kHandleOn[b] : kHandleOff[b]);
    const COLORREF border = band.on ? RGB(0, 0, 0) : RGB(64, 64, 64);
    const RECT strips[4] = {{h.left + 1, h.top + 1, h.right - 1, h.top + 2},
                            {h.left + 2, h.bottom - 2, h.right - 1, h.bottom - 1},
                            {h.left + 1, h.top + 2, h.left + 2, h.bottom - 1},
                            {h.right - 2, h.top + 2, h.right - 1, h.bottom - 2}};
    for (const RECT& s : strips) dc->FillSolidRect(&s, border);
  }
}

void ReverbBWindow::OnPaint() {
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
  const int stateHeight = (kStateRect.bottom - kStateRect.top);
  Blit(&memory, state_, kStateRect.left, kStateRect.top, kStateRect.right - kStateRect.left, stateHeight, 0,
       Effect()->IsProgramModified() ? stateHeight : 0);
  DrawMeters(&memory);
  DrawGraph(&memory);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBuffer);
}

// The effect's rate, repaint and state calls arrive here as flags: the axis
// is rebuilt only on this thread, so painting never reads a half-built one.
void ReverbBWindow::Refresh() {
  if (GetSafeHwnd() == nullptr) return;
  if (const int rate = editor_->TakeRateChange(); rate > 0) SetGraphSampleRate(rate);
  if (editor_->TakeGraphRepaint()) InvalidateGraph();
  if (editor_->TakeStateRepaint()) InvalidateState();
  CClientDC dc(this);
  if (list_.UpdateFromParams(&dc)) {
    InvalidateState();
    InvalidateGraph();
  }
  const std::array<double, 4> before = meters_;
  const int counter = Effect()->ActivityCounter();
  if (counter == lastCounter_) {
    for (double& level : meters_) level = std::max(level - 0.25, kMeterFloorDb);
  } else {
    lastCounter_ = counter;
    float peaks[4] = {};
    Effect()->GetPeakLevels(peaks);
    for (size_t i = 0; i < 4; ++i) meters_[i] = DbOfPeak(peaks[i]);
  }
  if (meters_ != before) DrawMeters(&dc);
}

Editor::Editor(AReverbB* effect) : CKitEditor(effect, kReverbBArtwork), effect_(effect) {
  AReverbB::EditorHooks hooks;
  hooks.repaintGraph = &GraphHook;
  hooks.repaintModified = &StateHook;
  hooks.rateChanged = &RateHook;
  hooks.user = this;
  effect->SetEditorHooks(hooks);
}

void Editor::GraphHook(void* user) { static_cast<Editor*>(user)->graph_.store(true); }

void Editor::StateHook(void* user) { static_cast<Editor*>(user)->state_.store(true); }

void Editor::RateHook(void* user, int32_t rate) { static_cast<Editor*>(user)->rate_.store(rate); }

std::unique_ptr<framework::older::CKitWindow> Editor::MakeWindow() { return std::make_unique<ReverbBWindow>(this); }

}  // namespace reverbb::ui

ReverbBWithEditor::ReverbBWithEditor(audioMasterCallback host)
    : AReverbB(host), editor_(new reverbb::ui::Editor(this)) {}
