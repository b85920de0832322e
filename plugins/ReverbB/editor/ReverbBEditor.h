// The two-engine reverb's editor: knobs, value texts, switches and faders
// bound to the effect's records, the equaliser graph with draggable band
// handles, four level meters, power, the program menu, Save and the
// program-state indicator. The effect's repaint and rate calls may come from
// any thread: they only raise flags that the window takes up at idle.
#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "ResponseGraph.h"
#include "framework/gui/BitmapKnob.h"
#include "framework/gui/BitmapSlider.h"
#include "framework/gui/BitmapSwitch.h"
#include "framework/gui/ControlList.h"
#include "framework/gui/KitEditor.h"
#include "framework/gui/ParamTextSource.h"
#include "framework/gui/StaticText.h"
#include "reverbb/ReverbBEffect.h"
#include "winui/MessageMap.h"

namespace reverbb::ui {

using framework::older::CBitmapFreqKnob;
using framework::older::CBitmapKnob;
using framework::older::CBitmapSlider;
using framework::older::CBitmapSwitch;
using framework::older::CControlBase;
using framework::older::CStateBitmapSwitch;
using framework::older::CStaticTextDC;

constexpr int kProgramButtonId = 131;
constexpr RECT kStateRect = {209, 8, 256, 33};
constexpr RECT kSaveRect = {257, 8, 304, 33};
constexpr POINT kProgramMenuAt = {94, 11};
constexpr int kFirstProgramCommand = 1010;
constexpr double kMeterFloorDb = -38.0;
constexpr int kMeterX[4] = {39, 51, 472, 484};  // input left, right, output left, right
constexpr int kMeterTop = 177;
constexpr int kMeterWidth = 11;
constexpr int kMeterHeight = 203;

class Editor;

class ReverbBWindow : public framework::older::CKitWindow, public framework::older::ParamTextSource {
 public:
  explicit ReverbBWindow(Editor* editor);
  ~ReverbBWindow() override;

  BOOL CreateHidden(framework::CQVTBitmap* background) override;
  void Refresh() override;

  void GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const override;
  int ListCount(int listIndex) const override;
  const char* ListText(int listIndex, int k) const override;

  // The control of a record: a knob, switch or fader, or its value text.
  CControlBase* ControlOf(int id, bool text = false);
  const framework::older::CControlList& Controls() const { return list_; }
  const GraphAxis& Axis() const { return axis_; }
  const std::array<double, 4>& MeterLevels() const { return meters_; }
  int DraggedBand() const { return dragged_; }
  const std::array<RECT, 5>& Handles() const { return handles_; }
  void OnProgramCommand(int program);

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
  AReverbB* Effect() const;
  void SetupControls();
  void SetGraphSampleRate(int rate);
  void FollowRecord(int id);
  void OpenProgramMenu(CDC* dc);
  void DragBandTo(CPoint point, bool switchOn);
  BandView Band(int band) const;
  void InvalidateGraph();
  void InvalidateState();
  void DrawMeters(CDC* dc);
  void DrawGraph(CDC* dc);
  void DrawHandles(CDC* dc);
  void Blit(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sourceX, int sourceY);

  Editor* editor_;
  framework::CQVTBitmap* background_ = nullptr;
  CFont font_;
  framework::CQVTBitmap knobStrip_, powerOn_, powerOff_, thumb_, meter_, menuOpen_, menuNormal_, typeOne_, save_,
      state_, typeZero_, bandOn_, bandOff_, eqType_;
  std::array<CBitmapKnob, 12> knobs_;
  std::array<CBitmapFreqKnob, 5> freqKnobs_;
  std::array<CStaticTextDC, 19> texts_;
  std::array<CStateBitmapSwitch, 3> types_;
  std::array<CBitmapSwitch, 8> switches_;
  std::array<CBitmapSlider, 2> faders_;
  framework::older::CControlList list_;
  GraphAxis axis_;
  std::array<double, 4> meters_{kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  int lastCounter_ = -1;
  int dragged_ = -1;
  std::array<RECT, 5> handles_{};
  bool created_ = false;
};

class Editor : public framework::older::CKitEditor {
 public:
  explicit Editor(AReverbB* effect);
  AReverbB* Effect() const { return effect_; }
  ReverbBWindow* Panel() const { return static_cast<ReverbBWindow*>(Window()); }

  // Raised by the effect on any thread, taken by the window at idle.
  bool TakeGraphRepaint() { return graph_.exchange(false); }
  bool TakeStateRepaint() { return state_.exchange(false); }
  int TakeRateChange() { return rate_.exchange(0); }

 protected:
  std::unique_ptr<framework::older::CKitWindow> MakeWindow() override;

 private:
  static void GraphHook(void* user);
  static void StateHook(void* user);
  static void RateHook(void* user, int32_t rate);

  AReverbB* effect_;
  std::atomic<bool> graph_{false};
  std::atomic<bool> state_{false};
  std::atomic<int> rate_{0};
};

}  // namespace reverbb::ui

// The module's effect: the two-engine reverb with its editor.
class ReverbBWithEditor : public reverbb::AReverbB {
 public:
  explicit ReverbBWithEditor(audioMasterCallback host);
  reverbb::ui::Editor* editor() const { return editor_; }

 private:
  reverbb::ui::Editor* editor_;
};
