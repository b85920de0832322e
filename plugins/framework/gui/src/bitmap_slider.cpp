#include "framework/gui/BitmapSlider.h"

#include <cmath>

#include "winui/WinGdiConst.h"

namespace framework::older {

namespace {

CSize SizeOf(const CBitmap* bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || bitmap->GetBitmap(&info) == 0) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

void Copy(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap, CDC* like) {
  CDC source;
  source.CreateCompatibleDC(like);
  CBitmap* old = source.SelectObject(bitmap);
  dc->BitBlt(x, y, w, h, &source, 0, 0, SRCCOPY);
  source.SelectObject(old);
}

}  // namespace

void CBitmapSlider::Init(const RECT* rect, const RECT* label, CWnd* hostWindow, CBitmap* backgroundBitmap,
                         CBitmap* fillBitmap, CBitmap* thumbBitmap, float minimum, float maximum, POINT minimumEnd,
                         POINT maximumEnd, int controlId, int verticalFlag, int logFlag, int reversedFlag,
                         int alphaFlag, int twoPositionFlag, ControlChangeCallback cb, void* userData) {
  rectangle = *rect;
  labelRect = label != nullptr ? *label : RECT{};
  host = hostWindow;
  background = backgroundBitmap;
  fill = fillBitmap;
  thumb = thumbBitmap;
  min = minimum;
  max = maximum;
  minEnd = minimumEnd;
  maxEnd = maximumEnd;
  id = controlId;
  vertical = verticalFlag;
  logLaw = logFlag;
  reversed = reversedFlag;
  alphaThumb = alphaFlag;
  twoPosition = twoPositionFlag;
  callback = cb;
  user = userData;
  const CSize size = background != nullptr ? SizeOf(background)
                                           : CSize(rectangle.right - rectangle.left, rectangle.bottom - rectangle.top);
  width = size.cx;
  height = size.cy;
  value = min;
  sliding = 0;
  enabled = 1;
}

BOOL CBitmapSlider::TrackPoint(CPoint pt) {
  if (enabled == 0) return FALSE;
  const int p = vertical != 0 ? pt.y - rectangle.top : pt.x - rectangle.left;
  const int a = vertical != 0 ? minEnd.y : minEnd.x;
  const int b = vertical != 0 ? maxEnd.y : maxEnd.x;
  // Whether the min end lies at the smaller coordinate.
  const bool minFirst = (vertical == 0) == (reversed == 0);
  float v;
  if (minFirst ? p < a : p > a) {
    v = min;
  } else if (minFirst ? p > b : p < b) {
    v = max;
  } else if (a == b) {
    v = min;
  } else if (vertical == 0) {
    v = min + (max - min) * static_cast<float>(p - a) / static_cast<float>(b - a);
  } else if (logLaw != 0) {
    const double s = static_cast<double>(p - a) / (b - a);
    v = static_cast<float>(min + (max - min) * (std::pow(10.0, s) - 1.0) / 9.0);
  } else {
    v = static_cast<float>(min + (max - min) * static_cast<double>(p - a) / (b - a));
  }
  if (twoPosition != 0) v = v < min + (max - min) / 2.0f ? min : max;
  if (v == value) return FALSE;
  value = v;
  InvalidateLabel();
  Report();
  return TRUE;
}

void CBitmapSlider::SetValue(float v, CDC* dc, BOOL notify) {
  if (v < min) v = min;
  if (v > max) v = max;
  if (v != value) {
    value = v;
    if (notify) Report();
  }
  if (dc != nullptr) Redraw(dc);
  InvalidateLabel();
}

int CBitmapSlider::ThumbOffset() const {
  const CSize size = SizeOf(thumb);
  const double t = (static_cast<double>(value) - min) / (max - min);
  if (vertical != 0) {
    const int a = minEnd.y, b = maxEnd.y;
    if (max == min) return a - size.cy / 2;
    if (logLaw != 0) return static_cast<int>(std::log10(1.0 + 9.0 * t) * (b - a) + a + 0.5) - size.cy / 2;
    return static_cast<int>(a - (a - b) * t - size.cy / 2.0);
  }
  const int a = minEnd.x, b = maxEnd.x;
  if (max == min) return static_cast<int>(a - size.cx / 2.0);
  return static_cast<int>(a + (b - a) * t - size.cx / 2.0);
}

void CBitmapSlider::Draw(CDC* dc) {
  if (enabled == 0 || dc == nullptr || thumb == nullptr) return;
  const CSize thumbSize = SizeOf(thumb);
  const int offset = ThumbOffset();
  const int x = vertical != 0 ? minEnd.x : offset;
  const int y = vertical != 0 ? offset : minEnd.y;
  if (background == nullptr) {
    Copy(dc, rectangle.left + x, rectangle.top + y, thumbSize.cx, thumbSize.cy, thumb, dc);
    return;
  }
  const CSize bg = SizeOf(background);
  const int w = vertical != 0 ? width : bg.cx;
  const int h = vertical != 0 ? height : bg.cy;
  CDC compose;
  compose.CreateCompatibleDC(dc);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(dc, w, h);
  CBitmap* old = compose.SelectObject(&buffer);
  Copy(&compose, 0, 0, bg.cx, bg.cy, background, dc);
  if (vertical == 0 && fill != nullptr) Copy(&compose, 0, 0, x, thumbSize.cy, fill, dc);
  Copy(&compose, x, y, thumbSize.cx, thumbSize.cy, thumb, dc);
  dc->BitBlt(rectangle.left, rectangle.top, width, height, &compose, 0, 0, SRCCOPY);
  compose.SelectObject(old);
}

void CBitmapSlider::Redraw(CDC* dc) {
  if (background != nullptr) {
    Draw(dc);
    return;
  }
  if (host != nullptr && host->GetSafeHwnd() != nullptr) host->InvalidateRect(&rectangle, TRUE);
}

BOOL CBitmapSlider::HitTest(CPoint pt) { return enabled != 0 && ::PtInRect(&rectangle, pt); }

void CBitmapSlider::StartTracking(CPoint) {
  if (host != nullptr && host->GetSafeHwnd() != nullptr) host->SetCapture();
  sliding = 1;
}

void CBitmapSlider::OnMouseDrag(CPoint pt, CDC* dc) {
  if (sliding == 0) return;
  TrackPoint(pt);
  Redraw(dc);
}

void CBitmapSlider::OnLButtonUp(CPoint, CDC* dc) {
  if (sliding == 0) return;
  ::ReleaseCapture();
  sliding = 0;
  Redraw(dc);
}

void CBitmapSlider::OnLButtonDblClk(CDC*) {
  if (parameter == nullptr) return;
  parameter->SetIntValue(parameter->defaultValue);
  value = parameter->value;
  InvalidateLabel();
  Report();
}

void CBitmapScroller::Init(const RECT* rect, CWnd* hostWindow, CBitmap* backgroundBitmap, CBitmap* thumbBitmap,
                           int64_t minimum, int64_t maximum, POINT minimumEnd, POINT maximumEnd, int controlId,
                           int verticalFlag, int alphaFlag, ControlChangeCallback cb, void* userData) {
  rectangle = *rect;
  host = hostWindow;
  background = backgroundBitmap;
  thumb = thumbBitmap;
  min = minimum;
  max = maximum;
  minEnd = minimumEnd;
  maxEnd = maximumEnd;
  id = controlId;
  vertical = verticalFlag;
  alphaThumb = alphaFlag;
  callback = cb;
  user = userData;
  const CSize size = SizeOf(background);
  width = size.cx;
  height = size.cy;
  position = min;
  sliding = 0;
  enabled = 1;
}

BOOL CBitmapScroller::TrackPoint(CPoint pt) {
  if (enabled == 0) return FALSE;
  const int p = vertical != 0 ? pt.y - rectangle.top : pt.x - rectangle.left;
  const int a = vertical != 0 ? minEnd.y : minEnd.x;
  const int b = vertical != 0 ? maxEnd.y : maxEnd.x;
  int64_t next;
  if (p < a || a == b) {
    next = min;
  } else if (p > b) {
    next = max;
  } else {
    const float quotient = static_cast<float>(p - a) / static_cast<float>(b - a);
    next = static_cast<int64_t>(static_cast<double>(min + (max - min) * quotient) + 0.5);
  }
  if (next == position) return FALSE;
  position = next;
  ReportPosition();
  return TRUE;
}

void CBitmapScroller::SetPosition(int64_t newPosition, CDC* dc, BOOL notify) {
  if (newPosition < min) newPosition = min;
  if (newPosition > max) newPosition = max;
  if (newPosition != position) {
    position = newPosition;
    if (notify) ReportPosition();
  }
  if (dc != nullptr) Draw(dc);
}

void CBitmapScroller::OnMouseWheel(UINT, short delta, CPoint, CDC* dc) {
  position += delta > 0 ? -1 : 1;
  if (position < min) position = min;
  if (position > max) position = max;
  ReportPosition();
  if (dc != nullptr) Draw(dc);
}

BOOL CBitmapScroller::HitTest(CPoint pt) { return enabled != 0 && ::PtInRect(&rectangle, pt); }

void CBitmapScroller::StartTracking(CPoint) {
  if (host != nullptr && host->GetSafeHwnd() != nullptr) host->SetCapture();
  sliding = 1;
}

void CBitmapScroller::OnMouseDrag(CPoint pt, CDC* dc) {
  if (sliding == 0) return;
  TrackPoint(pt);
  Draw(dc);
}

void CBitmapScroller::OnLButtonUp(CPoint pt, CDC* dc) {
  if (sliding == 0) return;
  ::ReleaseCapture();
  sliding = 0;
  TrackPoint(pt);
  Draw(dc);
}

void CBitmapScroller::Draw(CDC* dc) {
  if (enabled == 0 || dc == nullptr || background == nullptr) return;
  const CSize thumbSize = SizeOf(thumb);
  const int a = vertical != 0 ? minEnd.y : minEnd.x;
  const int b = vertical != 0 ? maxEnd.y : maxEnd.x;
  const double centre = max == min ? a : a + (b - a) * (static_cast<double>(position - min) / static_cast<double>(max - min));
  const int edge = static_cast<int>(centre - (vertical != 0 ? thumbSize.cy : thumbSize.cx) / 2.0);
  CDC compose;
  compose.CreateCompatibleDC(dc);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(dc, width, height);
  CBitmap* old = compose.SelectObject(&buffer);
  Copy(&compose, 0, 0, width, height, background, dc);
  if (thumb != nullptr) {
    if (vertical != 0)
      Copy(&compose, minEnd.x, edge, thumbSize.cx, thumbSize.cy, thumb, dc);
    else
      Copy(&compose, edge, minEnd.y, thumbSize.cx, thumbSize.cy, thumb, dc);
  }
  dc->BitBlt(rectangle.left, rectangle.top, width, height, &compose, 0, 0, SRCCOPY);
  compose.SelectObject(old);
}

}  // namespace framework::older
