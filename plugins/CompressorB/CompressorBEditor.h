// The compressor-and-gate editor: gate, compressor and side-chain sections of
// older-kit knobs, switches and value texts bound to the effect's records,
// input and output level knobs, four bar meters, two needle meters with their
// source selectors, power, the program menu, Save and the modified lamp.
// The effect never calls the window: the idle polls every control.
#pragma once

#include <array>
#include <memory>

#include "CompressorB.h"
#include "framework/gui/BitmapKnob.h"
#include "framework/gui/BitmapSwitch.h"
#include "framework/gui/ControlList.h"
#include "framework/gui/KitEditor.h"
#include "framework/gui/ParamTextSource.h"
#include "framework/gui/StaticText.h"
#include "winui/MessageMap.h"

namespace compb {

using framework::older::CBitmapKnob;
using framework::older::CBitmapSwitch;
using framework::older::CControlBase;
using framework::older::CStateBitmapSwitch;
using framework::older::CStaticTextDC;

constexpr int kProgramButtonId = 180;
constexpr RECT kProgramButtonRect = {73, 7, 110, 32};
constexpr POINT kMenuAt = {110, 10};
constexpr RECT kModifiedRect = {222, 7, 265, 32};
constexpr RECT kSaveArea = {273, 7, 316, 57};  // the picture's full height
constexpr RECT kGateDial = {343, 102, 505, 180};
constexpr RECT kCompDial = {343, 277, 505, 355};
constexpr RECT kGateSelectorRect = {355, 195, 492, 243};
constexpr RECT kCompSelectorRect = {355, 370, 492, 418};
constexpr int kBarX[4] = {35, 49, 784, 798};  // input left, right, output left, right
constexpr int kBarTop = 71;
constexpr int kBarHeight = 251;
constexpr double kBarFloorDb = -38.0;
constexpr double kNeedleFullScale = 1.4;

class Editor;

// The part of a dial that a needle at value covers, for invalidation.
RECT DialPart(const RECT& dial, double value);

class CompWindow : public framework::older::CKitWindow, public framework::older::ParamTextSource {
 public:
  explicit CompWindow(Editor* editor);
  ~CompWindow() override;

  BOOL CreateHidden(framework::CQVTBitmap* background) override;
  void Refresh() override;

  void GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const override;
  int ListCount(int listIndex) const override { return CompressorB::ListCount(listIndex); }
  const char* ListText(int listIndex, int k) const override { return CompressorB::ListText(listIndex, k); }

  // The control bound to a record: knob, switch (selectors included) or value text.
  CBitmapKnob* KnobOf(int id);
  CBitmapSwitch* SwitchOf(int id);
  CStaticTextDC* TextOf(int id);
  const framework::older::CControlList& Controls() const { return list_; }
  const std::array<double, 4>& BarLevels() const { return bars_; }
  // gate in, gain, out; compressor in, gain, out
  const std::array<double, 6>& NeedleValues() const { return needles_; }
  double GateNeedle() const { return Selected(0); }
  double CompNeedle() const { return Selected(1); }
  static int NeedleFrame(double value);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  static void ControlChanged(int32_t id, float value, void* user, int32_t fromText);
  CompressorB* Effect() const;
  void SetupControls();
  void OpenProgramMenu(CDC* dc);
  void PickSource(CStateBitmapSwitch& selector, int32_t param, int meter, CPoint point, CDC* dc);
  void InvalidateLamp();
  void InvalidateDial(int meter, double value);
  double Selected(int meter) const;
  void DrawBars(CDC* dc);
  void DrawNeedle(CDC* dc, int meter);
  void DrawUpper(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sourceY);
  void RefreshBars(CClientDC& dc);
  void RefreshNeedles();

  Editor* editor_;
  framework::CQVTBitmap* background_ = nullptr;
  CFont textFont_;
  framework::CQVTBitmap knobStrip_, powerOn_, powerOff_, gateOn_, gateOff_, bar_, needle_, menuPressed_, menuReleased_,
      smallOn_, save_, lamp_, smallOff_, monitorOn_, monitorOff_, compOn_, compOff_, compSelector_, gateSelector_;
  std::array<CBitmapKnob, 14> knobs_;
  std::array<CBitmapSwitch, 9> switches_;
  std::array<CStateBitmapSwitch, 2> selectors_;
  std::array<CStaticTextDC, 14> texts_;
  framework::older::CControlList list_;
  std::array<double, 4> bars_{kBarFloorDb, kBarFloorDb, kBarFloorDb, kBarFloorDb};
  std::array<double, 6> needles_{-100.0, 0.0, -100.0, -100.0, 0.0, -100.0};
  int lastProcess_ = -1;
  int lastReduction_ = -1;
  int lastGateLevel_ = -1;
  int lastCompLevel_ = -1;
  std::array<double, 2> needleShown_{};
  std::array<RECT, 2> dialPart_{};
  std::array<bool, 2> dialSeen_{};
};

class Editor : public framework::older::CKitEditor {
 public:
  explicit Editor(CompressorB* effect);
  CompressorB* Effect() const { return effect_; }
  CompWindow* Panel() const { return static_cast<CompWindow*>(Window()); }

 protected:
  std::unique_ptr<framework::older::CKitWindow> MakeWindow() override;

 private:
  CompressorB* effect_;
};

}  // namespace compb

// The module's effect: the compressor and gate with its editor.
class CompressorBWithEditor : public CompressorB {
 public:
  explicit CompressorBWithEditor(audioMasterCallback host);
  compb::Editor* editor() const { return editor_; }

 protected:
  void ShowMessage(int32_t id) override;

 private:
  compb::Editor* editor_;
};
