// The window every plug-in editor is: a background bitmap, the newer kit's
// controls bound to parameters, value texts, the modified indicator, and the
// two paths between window and effect. A plug-in's window adds its layout.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/EffectShell.h"
#include "framework/gui/DibResource.h"
#include "framework/gui/FloatEditWnd.h"
#include "framework/gui/NewBitmapKnob.h"
#include "framework/gui/NewBitmapSlider.h"
#include "framework/gui/NewBitmapSwitch.h"
#include "framework/gui/PanelCaptions.h"
#include "winui/MessageMap.h"
#include "winui/Wnd.h"

namespace framework {

class EffectEditor;

// Values the effect hands over from any thread; the window takes them on
// its own thread.
class PendingParameters {
 public:
  explicit PendingParameters(int count);
  void Store(int index, float value);
  // Calls take(index, value) for each index stored since the last drain.
  template <class Take>
  void Drain(Take take) {
    if (!any_.exchange(false)) return;
    for (size_t i = 0; i < flags_.size(); ++i)
      if (flags_[i].exchange(false)) take(static_cast<int>(i), values_[i].load());
  }
  void MarkModified() { modified_.store(true); }
  bool TakeModified() { return modified_.exchange(false); }

 private:
  std::vector<std::atomic<float>> values_;
  std::vector<std::atomic<bool>> flags_;
  std::atomic<bool> any_{false};
  std::atomic<bool> modified_{false};
};

// What the power switch does with Shift or Ctrl held: Shift restores the
// program's factory state; Ctrl restores the factory bank where the plug-in
// has that; with either key held the switch's own change may be dropped.
struct PowerClickRule {
  bool modifierDropsChange = false;
  bool ctrlRestoresBank = false;
};

// The unit a value text is typed in when it is not the parameter's real value.
enum TypedUnit : int {
  kTypedReal,
  kTypedPercent,   // a 0..1 value typed as 0..100
  kTypedDecibels,  // a linear gain typed in dB, 6 dB per doubling
};

class EditorWindow : public CWnd {
 public:
  explicit EditorWindow(EffectEditor* editor);
  ~EditorWindow() override;

  // Created hidden and top-level; the editor places it in the host's window.
  BOOL CreateHidden(CQVTBitmap* background);

  // The editor's idle: shows what the effect handed over, then the meters.
  void Refresh();

  CNewBitmapSwitch* SwitchOf(int param);
  CQVTNewBitmapTumamiDC* KnobOf(int param);
  CNewBitmapSlider* SliderOf(int param);
  bool painted() const { return painted_; }
  // The panel's printed words, drawn over the background.
  PanelCaptions& Captions() { return captions_; }
  CQVTFloatEditWnd& ValuePopup() { return popup_; }
  // The popup id of the value being typed; -1 while none is.
  int PopupId() const { return editing_ != nullptr ? editing_->popupId : ownPopupId_; }

  // The popup's text of a typed value (the value times 10^decimals as an
  // integer) as a real value, rounded half a last unit away from zero and
  // clamped to [lo, hi]. Text that is no number is 0.
  static double RealFromEnteredText(const char* text, int decimals, double lo, double hi);

 protected:
  // The plug-in's table: its bitmaps and controls, in hit-test order.
  virtual void SetupControls() = 0;
  // Meters and graphs drawn over the background and value texts.
  virtual void PaintExtras(CDC*) {}
  virtual void RefreshMeters() {}

  void AddKnob(CQVTNewBitmapTumamiDC* knob, int param);
  void AddSlider(CNewBitmapSlider* slider, int param);
  void AddSwitch(CNewBitmapSwitch* sw, int param);
  // A click on the field opens the value popup with that many decimals and
  // digits; popupId names the entry while it is typed (the plug-in's table's
  // id, or -1).
  void AddValueText(const RECT& rect, int param, int decimals = 1, int digits = 6, int popupId = -1);
  void SetModifiedIndicator(const RECT& rect, CBitmap* twoState);
  // Its upper half drawn; a click opens the Save Preset dialog.
  void SetSaveButton(const RECT& rect, CBitmap* twoState);
  // A switch that opens the program menu with its top-left corner at menuAt.
  void SetProgramMenuButton(CNewBitmapSwitch* button, POINT menuAt);
  // A window that opens the popup for a value it handles itself names the
  // entry here while it is typed, and -1 when it ends.
  void SetOwnPopupId(int popupId) { ownPopupId_ = popupId; }
  // Applies a typed value to a parameter, as the popup's Enter does.
  void ApplyEnteredText(int param, const char* text, int decimals);

  EffectShell* Effect() const;
  const DibResourceModule& Resources() const;
  CQVTBitmap* Background() const { return background_; }
  static void ControlChanged(int id, float value, void* user);
  CFont& TextFont() { return textFont_; }

  // Moves a control to another parameter; the caller shows its value.
  void Rebind(const void* control, int param);
  // The value text at rect shows param; a click opens its popup only when editable.
  void SetValueText(const RECT& rect, int param, bool editable);
  // The value text at rect in its own font and DrawText format (centred in the value texts' font by default).
  void SetValueTextLook(const RECT& rect, CFont* font, UINT format);
  void SetPowerClickRule(PowerClickRule rule) { powerClick_ = rule; }
  void SetValueTextColour(COLORREF colour) { textColour_ = colour; }
  // For windows whose double click resets a knob: the knob at the point, even
  // a disabled one, puts its parameter back to the default and reports it.
  // False when no knob is there.
  bool ResetKnobAt(POINT point);

  // A parameter's value and range in the unit it is typed in; the real
  // value unless a plug-in types another unit.
  struct TypedRange {
    double value, min, max;
  };
  virtual TypedRange TypedOf(int param) const;
  virtual double RealFromTyped(int, double typed) const { return typed; }
  static TypedRange InUnit(TypedUnit unit, TypedRange real);
  static double RealFromUnit(TypedUnit unit, double typed);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  enum class Kind { Knob, Slider, Switch };
  struct Control {
    Kind kind;
    int param;
    void* control;
  };
  struct ValueText {
    RECT rect;
    int param;
    int decimals;
    int digits;
    int popupId;
    bool editable;
    CFont* font;
    UINT format;
  };

  void OpenProgramMenu();
  void PowerClicked(CNewBitmapSwitch* power, float value);
  // Whether the click was on a value field; the popup then shows over it.
  bool OpenValuePopup(CPoint point);
  void TakePending();
  void TakeParameter(int index, float value);
  // The controls of a parameter other than source take its new value.
  void ShowOnOthers(const void* source, int index, float value);
  bool ProgramMatchesSaved();
  void DrawControls(CDC* dc);

  EffectEditor* editor_;
  CQVTBitmap* background_ = nullptr;
  CFont textFont_;
  COLORREF textColour_ = RGB(255, 255, 255);
  PanelCaptions captions_;
  PowerClickRule powerClick_;
  std::vector<Control> controls_;
  std::vector<ValueText> texts_;
  RECT modifiedRect_{};
  CBitmap* modifiedBitmap_ = nullptr;
  int trackingParam_ = -1;
  RECT saveRect_{};
  CBitmap* saveBitmap_ = nullptr;
  CNewBitmapSwitch* programButton_ = nullptr;
  POINT menuAt_{};
  CQVTFloatEditWnd popup_;
  const ValueText* editing_ = nullptr;
  int ownPopupId_ = -1;
  bool painted_ = false;
};

}  // namespace framework
