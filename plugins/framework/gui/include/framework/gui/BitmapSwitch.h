// The older kit's switches: a two-state button toggling on the press
// (optionally back on the release) and a button stepping through N states
// on each release.
#pragma once

#include <cstdint>

#include "framework/gui/ControlBase.h"
#include "winui/Gdi.h"

namespace framework::older {

class CBitmapSwitch : public CControlBase {
 public:
  void Init(const RECT* rect, CWnd* hostWindow, CBitmap* offStrip, CBitmap* onStrip, int alphaFlag, int controlId,
            const RECT* label, int readOnlyFlag, ControlChangeCallback cb, void* userData, int momentaryFlag);
  void SetDisabledBitmap(CBitmap* bitmap) { disabledBitmap = bitmap; }

  void SetValue(float v, CDC* dc, BOOL notify) override;
  void Draw(CDC* dc) override;
  void OnLButtonDown(CDC* dc) override;
  void OnLButtonUp(CPoint pt, CDC* dc) override;
  void OnRButtonDown(CDC* dc) override { OnLButtonDown(dc); }
  void OnRButtonUp(CDC* dc) override;
  void OnRButtonDblClk(CDC* dc) override { OnRButtonDown(dc); }
  BOOL IsTracking() override { return tracking; }
  virtual BOOL IsPressed() { return pressed; }

  uint8_t pressed = 0;
  int readOnly = 0;
  int momentary = 0;
  CBitmap* offBitmap = nullptr;
  CBitmap* onBitmap = nullptr;
  CBitmap* disabledBitmap = nullptr;

 protected:
  void Blit(CDC* dc, CBitmap* strip, int w, int h, int sourceY) const;
  void Press(CDC* dc);
};

class CStateBitmapSwitch : public CBitmapSwitch {
 public:
  void Init(const RECT* rect, CWnd* hostWindow, CBitmap* offStrip, CBitmap* onStrip, int alphaFlag, int controlId,
            const RECT* label, int readOnlyFlag, ControlChangeCallback cb, void* userData, int stateCount);

  void Draw(CDC* dc) override;
  void OnLButtonDown(CDC* dc) override;
  void OnLButtonUp(CPoint pt, CDC* dc) override;
  int StateIndex() const;

  int states = 2;
  int stepOnRelease = 1;
};

}  // namespace framework::older
