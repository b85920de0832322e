// The older kit's windowless control: a rectangle in its host window, drawn
// into the host's device contexts, driven by the host's mouse messages,
// following one parameter record and reporting through a plain callback.
#pragma once

#include "framework/CParamValue.h"
#include "winui/Dc.h"
#include "winui/Geometry.h"
#include "winui/WinUser.h"
#include "winui/Wnd.h"

namespace framework::older {

class CControlBase {
 public:
  CControlBase() = default;
  virtual ~CControlBase() = default;
  CControlBase(const CControlBase&) = delete;
  CControlBase& operator=(const CControlBase&) = delete;

  virtual void AttachParam(CParamValue* param) { parameter = param; }
  virtual BOOL TrackPoint(CPoint) { return TRUE; }
  virtual void SetValue(float, CDC*, BOOL) {}
  // Only a test: a control starts a drag when the host calls StartTracking
  // for the press that hit it.
  virtual BOOL HitTest(CPoint pt) { return ::PtInRect(&rectangle, pt); }
  virtual void StartTracking(CPoint) {}
  virtual void Draw(CDC*) {}
  virtual void OnLButtonDown(CDC*) {}
  virtual void OnLButtonUp(CPoint, CDC*) {}
  virtual void OnLButtonDblClk(CDC* dc) { OnLButtonDown(dc); }
  virtual void OnRButtonDown(CDC*) {}
  virtual void OnRButtonUp(CDC*) {}
  virtual void OnRButtonDblClk(CDC*) {}
  virtual void OnMouseDrag(CPoint, CDC*) {}
  virtual BOOL IsTracking() { return FALSE; }
  // Takes the parameter's value when it differs; true when it did.
  virtual BOOL UpdateFromParam(CDC* dc);
  virtual void Deactivate() {}
  virtual void Redraw(CDC* dc);

  void SetEnabled(int on) { enabled = on; }
  float GetValue() const { return value; }
  BOOL ParamDiffers() const { return parameter != nullptr && parameter->value != value; }

  float value = 0.0f;
  int enabled = 1;
  int id = 0;
  RECT labelRect{};
  RECT rectangle{};
  int alpha = 0;
  int tracking = 0;
  CWnd* host = nullptr;
  ControlChangeCallback callback = nullptr;
  void* user = nullptr;
  CParamValue* parameter = nullptr;
  int popupKind = 2;

 protected:
  void InvalidateLabel() const;
  void Report() const {
    if (callback != nullptr) callback(id, value, user, 0);
  }
};

}  // namespace framework::older
