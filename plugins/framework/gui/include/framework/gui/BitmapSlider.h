// The older kit's fader (float value, linear or vertically logarithmic, either
// direction, optional two-position snap) and scroller (64-bit position,
// stepped by the wheel).
#pragma once

#include <cstdint>

#include "framework/gui/ControlBase.h"
#include "winui/Gdi.h"

namespace framework::older {

class CBitmapSlider : public CControlBase {
 public:
  void Init(const RECT* rect, const RECT* label, CWnd* hostWindow, CBitmap* backgroundBitmap, CBitmap* fillBitmap,
            CBitmap* thumbBitmap, float minimum, float maximum, POINT minimumEnd, POINT maximumEnd, int controlId,
            int verticalFlag, int logFlag, int reversedFlag, int alphaFlag, int twoPositionFlag,
            ControlChangeCallback cb, void* userData);

  BOOL TrackPoint(CPoint pt) override;
  void SetValue(float v, CDC* dc, BOOL notify) override;
  BOOL HitTest(CPoint pt) override;
  void StartTracking(CPoint pt) override;
  void Draw(CDC* dc) override;
  void OnLButtonUp(CPoint pt, CDC* dc) override;
  void OnLButtonDblClk(CDC* dc) override;
  void OnMouseDrag(CPoint pt, CDC* dc) override;
  BOOL IsTracking() override { return sliding; }
  void Redraw(CDC* dc) override;

  // The thumb's top (vertical) or left (horizontal) edge, relative to the rectangle.
  int ThumbOffset() const;

  float min = 0.0f;
  float max = 1.0f;
  POINT minEnd{};
  POINT maxEnd{};
  int vertical = 1;
  CBitmap* background = nullptr;
  CBitmap* thumb = nullptr;
  CBitmap* fill = nullptr;
  uint8_t sliding = 0;
  int alphaThumb = 0;
  int logLaw = 0;
  int reversed = 0;
  int twoPosition = 0;
  int width = 0;
  int height = 0;
};

class CBitmapScroller : public CControlBase {
 public:
  void Init(const RECT* rect, CWnd* hostWindow, CBitmap* backgroundBitmap, CBitmap* thumbBitmap, int64_t minimum,
            int64_t maximum, POINT minimumEnd, POINT maximumEnd, int controlId, int verticalFlag, int alphaFlag,
            ControlChangeCallback cb, void* userData);

  BOOL TrackPoint(CPoint pt) override;
  BOOL HitTest(CPoint pt) override;
  void StartTracking(CPoint pt) override;
  void Draw(CDC* dc) override;
  void OnLButtonUp(CPoint pt, CDC* dc) override;
  void OnMouseDrag(CPoint pt, CDC* dc) override;
  BOOL IsTracking() override { return sliding; }
  virtual void SetPosition(int64_t newPosition, CDC* dc, BOOL notify);
  void OnMouseWheel(UINT flags, short delta, CPoint pt, CDC* dc);

  int64_t min = 0;
  int64_t max = 0;
  int64_t position = 0;
  POINT minEnd{};
  POINT maxEnd{};
  int vertical = 0;
  CBitmap* background = nullptr;
  CBitmap* thumb = nullptr;
  uint8_t sliding = 0;
  int alphaThumb = 0;
  int width = 0;
  int height = 0;

 private:
  void ReportPosition() const {
    if (callback != nullptr) callback(id, static_cast<float>(position), user, 0);
  }
};

}  // namespace framework::older
