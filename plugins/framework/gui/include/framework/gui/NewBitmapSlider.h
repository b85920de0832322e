// Fader of the newer kit: a thumb over a track, vertical or horizontal,
// linear or logarithmic, composed off screen and shown in one blit.
#pragma once

#include <cstdint>

#include "framework/gui/NewControlCallback.h"
#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/Wnd.h"

namespace framework {

class CNewBitmapSlider {
 public:
  CNewBitmapSlider() = default;
  CNewBitmapSlider(const CNewBitmapSlider&) = delete;
  CNewBitmapSlider& operator=(const CNewBitmapSlider&) = delete;

  // vertical and logLaw: the revisions that take no flag pass 1 for both.
  void Create(const RECT& sliderRect, const RECT& labelRect, CWnd* window, CBitmap* track, CBitmap* thumb,
              float minimum, float maximum, POINT minPos, POINT maxPos, int id, int vertical, int logLaw,
              NewControlChangeCallback callback, void* user);

  void SetValue(float value);
  BOOL OnLButtonDown(POINT pt);
  BOOL TrackPoint(POINT pt);
  void Draw(CDC* dc);
  void OnMouseMove(CDC* dc, POINT pt);
  void OnLButtonUp(CDC* dc, POINT pt);

  // Where Draw puts the thumb's top-left corner, relative to the rectangle.
  POINT ThumbOrigin() const;

  float minimum = 0.0f;
  float maximum = 1.0f;
  POINT minPos{};
  POINT maxPos{};
  int id = 0;
  int vertical = 1;
  CBitmap* track = nullptr;
  CBitmap* thumb = nullptr;
  CBitmap* fill = nullptr;
  uint8_t tracking = 0;
  float value = 0.0f;
  int logLaw = 0;
  int reversed = 0;
  int snap = 0;
  // The revisions whose logarithmic law also serves horizontal sliders.
  int horizontalLog = 0;
  int trackWidth = 0;
  int trackHeight = 0;
  RECT sliderRect{};
  CWnd* window = nullptr;
  NewControlChangeCallback callback = nullptr;
  void* user = nullptr;
  int enabled = 0;
  RECT labelRect{};

 private:
  void InvalidateLabel() const;
};

}  // namespace framework
