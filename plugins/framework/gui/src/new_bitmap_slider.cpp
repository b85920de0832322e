#include "framework/gui/NewBitmapSlider.h"

#include <cmath>

#include "winui/WinGdiConst.h"
#include "winui/WinGdiDib.h"
#include "winui/WinUser.h"

namespace framework {

namespace {

CSize SizeOf(const CBitmap* bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || bitmap->GetBitmap(&info) == 0) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

}  // namespace

void CNewBitmapSlider::Create(const RECT& rect, const RECT& label, CWnd* host, CBitmap* trackBitmap,
                              CBitmap* thumbBitmap, float lo, float hi, POINT atMin, POINT atMax, int controlId,
                              int verticalFlag, int logFlag, NewControlChangeCallback cb, void* userData) {
  minimum = lo;
  maximum = hi;
  minPos = atMin;
  maxPos = atMax;
  id = controlId;
  track = trackBitmap;
  thumb = thumbBitmap;
  window = host;
  user = userData;
  sliderRect = rect;
  labelRect = label;
  fill = nullptr;
  vertical = verticalFlag;
  logLaw = logFlag;
  const CSize size = SizeOf(track);
  trackWidth = size.cx;
  trackHeight = size.cy;
  value = minimum;
  tracking = 0;
  reversed = snap = 0;
  enabled = 1;
  callback = cb;
}

void CNewBitmapSlider::InvalidateLabel() const {
  if (window != nullptr && window->GetSafeHwnd() != nullptr && !::IsRectEmpty(&labelRect))
    window->InvalidateRect(&labelRect, TRUE);
}

void CNewBitmapSlider::SetValue(float v) {
  if (v > maximum) v = maximum;
  if (v < minimum) v = minimum;
  if (v != value) value = v;
  InvalidateLabel();
}

BOOL CNewBitmapSlider::OnLButtonDown(POINT pt) {
  if (enabled == 0 || !(pt.x >= sliderRect.left && pt.x < sliderRect.right && pt.y >= sliderRect.top &&
                        pt.y < sliderRect.bottom))
    return FALSE;
  if (window != nullptr) window->SetCapture();
  tracking = 1;
  return TRUE;
}

BOOL CNewBitmapSlider::TrackPoint(POINT pt) {
  if (enabled == 0) return FALSE;
  const int px = pt.x - sliderRect.left;
  const int py = pt.y - sliderRect.top;
  const float range = maximum - minimum;
  float v;
  if (vertical == 0) {
    const int x1 = minPos.x, x2 = maxPos.x;
    const bool belowMin = reversed == 0 ? px < x1 : px > x1;
    const bool beyondMax = reversed == 0 ? px > x2 : px < x2;
    if (belowMin) {
      v = minimum;
    } else if (beyondMax) {
      v = maximum;
    } else if (x1 == x2) {
      v = minimum;
    } else if (logLaw != 0 && horizontalLog != 0) {
      const double t = static_cast<double>(px - x1) / (x2 - x1);
      v = static_cast<float>(minimum + range * (std::pow(10.0, t) - 1.0) / 9.0);
    } else {
      v = minimum + range * static_cast<float>(px - x1) / static_cast<float>(x2 - x1);
    }
  } else {
    const int y1 = minPos.y, y2 = maxPos.y;
    const bool belowMin = reversed == 0 ? py > y1 : py < y1;
    const bool beyondMax = reversed == 0 ? py < y2 : py > y2;
    if (belowMin) {
      v = minimum;
    } else if (beyondMax) {
      v = maximum;
    } else if (y1 == y2) {
      v = minimum;
    } else if (logLaw != 0) {
      const double t = static_cast<double>(py - y1) / (y2 - y1);
      v = static_cast<float>(minimum + range * (std::pow(10.0, t) - 1.0) / 9.0);
    } else {
      v = minimum + range * static_cast<float>(y1 - py) / static_cast<float>(y1 - y2);
    }
  }
  if (snap != 0) v = v < minimum + range / 2.0f ? minimum : maximum;
  if (v == value) return FALSE;
  value = v;
  InvalidateLabel();
  if (callback != nullptr) callback(id, value, user);
  return TRUE;
}

POINT CNewBitmapSlider::ThumbOrigin() const {
  const CSize size = SizeOf(thumb);
  const int tw = size.cx, th = size.cy;
  const double t = std::log10(9.0 * (value - minimum) / (maximum - minimum) + 1.0);
  if (vertical != 0) {
    const int y1 = minPos.y, y2 = maxPos.y;
    int y;
    if (logLaw != 0)
      y = static_cast<int>(std::trunc((y2 - y1) * t + y1 + 0.5)) - th / 2;
    else if (maximum == minimum)
      y = y1 - th / 2;
    else
      y = static_cast<int>(std::trunc(y1 - (y1 - y2) * static_cast<double>(value - minimum) / (maximum - minimum) -
                                      th * 0.5));
    return POINT{minPos.x, y};
  }
  const int x1 = minPos.x, x2 = maxPos.x;
  int x;
  if (logLaw != 0 && horizontalLog != 0)
    x = static_cast<int>(std::trunc((x2 - x1) * t + x1)) - tw / 2;
  else if (maximum == minimum)
    x = static_cast<int>(std::trunc(x1 - tw * 0.5));
  else
    x = static_cast<int>(
        std::trunc(static_cast<double>(value - minimum) * (x2 - x1) / (maximum - minimum) + x1 - tw * 0.5));
  return POINT{x, minPos.y};
}

void CNewBitmapSlider::Draw(CDC* dc) {
  if (enabled == 0 || dc == nullptr || track == nullptr || thumb == nullptr) return;
  const CSize own = SizeOf(track);
  const CSize thumbSize = SizeOf(thumb);
  const int w = vertical != 0 ? trackWidth : own.cx;
  const int h = vertical != 0 ? trackHeight : own.cy;
  CDC compose, source;
  compose.CreateCompatibleDC(dc);
  source.CreateCompatibleDC(dc);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(dc, w, h);
  CBitmap* oldCompose = compose.SelectObject(&buffer);
  CBitmap* oldSource = source.SelectObject(track);
  if (vertical == 0 || (own.cx == trackWidth && own.cy == trackHeight)) {
    compose.BitBlt(0, 0, own.cx, own.cy, &source, 0, 0, SRCCOPY);
  } else {
    ::SetStretchBltMode(compose, HALFTONE);
    ::SetBrushOrgEx(compose, 0, 0, nullptr);
    compose.StretchBlt(0, 0, own.cx, trackHeight, &source, 0, 0, own.cx, own.cy, SRCCOPY);
  }
  const POINT at = ThumbOrigin();
  if (vertical == 0 && fill != nullptr) {
    source.SelectObject(fill);
    compose.BitBlt(0, 0, at.x, thumbSize.cy, &source, 0, 0, SRCCOPY);
  }
  source.SelectObject(thumb);
  compose.BitBlt(at.x, at.y, thumbSize.cx, thumbSize.cy, &source, 0, 0, SRCCOPY);
  dc->BitBlt(sliderRect.left, sliderRect.top, w, h, &compose, 0, 0, SRCCOPY);
  source.SelectObject(oldSource);
  compose.SelectObject(oldCompose);
}

void CNewBitmapSlider::OnMouseMove(CDC* dc, POINT pt) {
  if (tracking == 0) return;
  TrackPoint(pt);
  Draw(dc);
}

void CNewBitmapSlider::OnLButtonUp(CDC* dc, POINT pt) {
  if (tracking == 0) return;
  ::ReleaseCapture();
  tracking = 0;
  TrackPoint(pt);
  Draw(dc);
}

}  // namespace framework
