// The convolution reverb's editor: knobs, value texts, switches and faders
// bound to the effect's records, the graph (impulse envelope with its time
// scale, or the EQ curve with draggable band handles), four level meters,
// power, the program menu, the impulse menu, Save and the modified mark.
// The effect's repaint calls may come from any thread: they only raise flags
// that the window takes up at idle.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "ImpulseGraph.h"
#include "framework/gui/BitmapKnob.h"
#include "framework/gui/BitmapSlider.h"
#include "framework/gui/BitmapSwitch.h"
#include "framework/gui/ControlList.h"
#include "framework/gui/KitEditor.h"
#include "framework/gui/ParamTextSource.h"
#include "framework/gui/StaticText.h"
#include "impulsereverb/ImpulseReverbEffect.h"
#include "winui/MessageMap.h"

namespace impulsereverb::ui {

using framework::older::CBitmapFreqKnob;
using framework::older::CBitmapKnob;
using framework::older::CBitmapSlider;
using framework::older::CBitmapSwitch;
using framework::older::CControlBase;
using framework::older::CStateBitmapSwitch;
using framework::older::CStaticTextDC;

constexpr int kProgramButtonId = 131;
constexpr RECT kModifiedRect = {210, 10, 255, 33};
constexpr RECT kSaveRect = {258, 10, 303, 33};
constexpr POINT kProgramMenuAt = {93, 13};
constexpr POINT kImpulseMenuAt = {97, 213};
constexpr int kFirstProgramCommand = 1010;
constexpr int kFirstImpulseCommand = 24000;
constexpr double kMeterFloorDb = -38.0;
constexpr int kMeterX[4] = {40, 52, 473, 485};  // input left, right, output left, right
constexpr int kMeterTop = 178;
constexpr int kMeterHeight = 202;

class Editor;

class IrWindow : public framework::older::CKitWindow, public framework::older::ParamTextSource {
 public:
  explicit IrWindow(Editor* editor);
  ~IrWindow() override;

  BOOL CreateHidden(framework::CQVTBitmap* background) override;
  void Refresh() override;

  void GetParamDisplayText(const framework::CParamValue* param, char* text, size_t capacity) const override;
  int ListCount(int listIndex) const override;
  const char* ListText(int listIndex, int k) const override;

  // The control of a record: a knob, switch, fader or value text.
  CControlBase* ControlOf(int id, bool text = false);
  const framework::older::CControlList& Controls() const { return list_; }
  const GraphAxis& Axis() const { return axis_; }
  const std::array<double, 4>& MeterLevels() const { return meters_; }
  int DraggedBand() const { return dragged_; }
  const std::array<RECT, 5>& Handles() const { return handles_; }
  void SetGraphSampleRate(int rate);
  void OnProgramCommand(int program);
  void OnImpulseCommand(int impulse);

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
  AImpulseReverb* Effect() const;
  framework::CParamValue* RecordOf(int32_t id) const;
  void SetupControls();
  void OpenProgramMenu(CDC* dc);
  void OpenImpulseMenu();
  void DragBandTo(CPoint point, bool switchOn);
  BandView Band(int band) const;
  void InvalidateGraph(bool margins);
  void TakeEnvelope();
  void InvalidateModified();
  void DrawMeters(CDC* dc);
  void DrawImpulseGraph(CDC* dc);
  void DrawEqGraph(CDC* dc);
  void DrawHandles(CDC* dc);
  void Blit(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sourceX, int sourceY);

  Editor* editor_;
  framework::CQVTBitmap* background_ = nullptr;
  CFont valueFont_, boldFont_;
  framework::CQVTBitmap knobStrip_, powerOn_, powerOff_, thumb_, meter_, menuPressed_, menuReleased_, cpuHi_, save_,
      modified_, cpuLo_, bandOn_, bandOff_, eqType_, graphOn_, graphOff_;
  std::array<CBitmapKnob, 11> knobs_;
  std::array<CBitmapFreqKnob, 5> freqKnobs_;
  std::array<CStaticTextDC, 19> texts_;
  std::array<CStateBitmapSwitch, 3> types_;
  std::array<CBitmapSwitch, 9> switches_;
  std::array<CBitmapSlider, 2> faders_;
  framework::older::CControlList list_;
  GraphAxis axis_;
  std::array<double, 4> meters_{kMeterFloorDb, kMeterFloorDb, kMeterFloorDb, kMeterFloorDb};
  int lastCounter_ = -1;
  int dragged_ = -1;
  std::array<RECT, 5> handles_{};
  bool created_ = false;
  // The engine's envelope, copied on the window's thread after each rebuild.
  std::vector<double> envelope_;
  bool envelopeStale_ = true;
};

class Editor : public framework::older::CKitEditor {
 public:
  explicit Editor(AImpulseReverb* effect);
  AImpulseReverb* Effect() const { return effect_; }
  IrWindow* Panel() const { return static_cast<IrWindow*>(Window()); }

  // Raised by the effect on any thread, taken by the window at idle.
  bool TakeGraphRepaint(bool* margins);
  bool TakeModifiedRepaint() { return modified_.exchange(false); }
  int TakeRateChange() { return rate_.exchange(0); }

 protected:
  std::unique_ptr<framework::older::CKitWindow> MakeWindow() override;

 private:
  static void GraphHook(void* user, bool margins);
  static void ModifiedHook(void* user);
  static void RateHook(void* user, int32_t rate);

  AImpulseReverb* effect_;
  std::atomic<int> graph_{0};  // 1 the graph, 2 with its label margins
  std::atomic<bool> modified_{false};
  std::atomic<int> rate_{0};
};

}  // namespace impulsereverb::ui

// The module's effect: the convolution reverb with its editor.
class ImpulseReverbWithEditor : public impulsereverb::AImpulseReverb {
 public:
  explicit ImpulseReverbWithEditor(audioMasterCallback host);
  impulsereverb::ui::Editor* editor() const { return editor_; }

 protected:
  void ShowMessageBox(const char* text) override;

 private:
  impulsereverb::ui::Editor* editor_;
};
