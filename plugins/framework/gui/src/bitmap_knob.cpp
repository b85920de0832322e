#include "framework/gui/BitmapKnob.h"

#include <cmath>

#include <juce_gui_basics/juce_gui_basics.h>

#include "winui/WinGdiConst.h"

namespace framework::older {

void CBitmapKnob::Init(const RECT* rect, const RECT* label, CWnd* hostWindow, CBitmap* filmStrip, float minimum,
                       float maximum, int controlId, int frameCount, float angleAtMin, float angleAtMax,
                       int reservedValue, int logFlag, int alphaFlag, ControlChangeCallback cb, void* userData) {
  rectangle = *rect;
  labelRect = label != nullptr ? *label : RECT{};
  host = hostWindow;
  strip = filmStrip;
  min = minimum;
  max = maximum;
  id = controlId;
  minAngle = angleAtMin;
  maxAngle = angleAtMax;
  reserved = reservedValue;
  logLaw = logFlag;
  alpha = alphaFlag;
  callback = cb;
  user = userData;
  value = anchor = 65535.0f;
  SetValue(min + (max - min) / 2.0f, nullptr, FALSE);
  step = (static_cast<double>(max) - min) / (frameCount - 1);
  tracking = 0;
}

double CBitmapKnob::ValueOfAngle(double a) const {
  if (logLaw != 0) {
    const double t = (a - minAngle) / (maxAngle - minAngle);
    return min + (max - min) * (std::pow(10.0, t) - 1.0) / 9.0;
  }
  return min + (a - minAngle) * (max - min) / (maxAngle - minAngle);
}

double CBitmapKnob::AngleOfValue(double v) const {
  double u = (v - min) / (max - min);
  if (logLaw != 0) u = std::log10(1.0 + 9.0 * u);
  return minAngle + (maxAngle - minAngle) * u;
}

void CBitmapKnob::SetValue(float v, CDC* dc, BOOL notify) {
  if (v < min) v = min;
  if (v > max) v = max;
  if (v == value) return;
  value = v;
  angle = AngleOfValue(value);
  anchor = value;
  if (notify) Report();
  if (dc != nullptr) Redraw(dc);
  InvalidateLabel();
}

void CBitmapKnob::TakeAngle(double a) {
  if (a < minAngle) a = minAngle;
  if (a > maxAngle) a = maxAngle;
  value = static_cast<float>(ValueOfAngle(a));
  angle = a;
  anchor = value;
  InvalidateLabel();
  Report();
}

BOOL CBitmapKnob::TrackPoint(CPoint pt) {
  if (rotary == 0) {
    TrackVertical(pt);
    return TRUE;
  }
  const int x = pt.x - rectangle.left;
  const int y = pt.y - rectangle.top;
  const int cx = (rectangle.right - rectangle.left) / 2;
  const int cy = (rectangle.bottom - rectangle.top) / 2;
  const double dx = x - cx;
  const double dy = y - cy;
  if (dx == 0.0 && dy == 0.0) return TRUE;
  double a;
  if (dx == 0.0)
    a = anchor == max ? maxAngle : anchor == min ? minAngle : (dy < 0.0 ? 180.0 : 0.0);
  else if (x <= cx)
    a = anchor == max ? maxAngle : -std::atan2(dx, dy) * 180.0 / 3.141592653;
  else
    a = anchor == min ? minAngle : 360.0 - std::atan2(dx, dy) * 180.0 / 3.141592653;
  TakeAngle(a);
  return TRUE;
}

void CBitmapKnob::TrackVertical(CPoint pt) {
  const int dy = pt.y - startPoint.y;
  if (dy == 0) return;
  TakeAngle(startAngle - dy * (static_cast<double>(maxAngle) - minAngle) / 200.0);
}

void CBitmapKnob::StartTracking(CPoint pt) {
  if (host != nullptr && host->GetSafeHwnd() != nullptr) host->SetCapture();
  tracking = 1;
  if (rotary == 0) {
    startAngle = angle;
    startPoint = pt;
    juce::Desktop::getInstance().getMainMouseSource().hideCursor();
  }
}

void CBitmapKnob::OnMouseDrag(CPoint pt, CDC* dc) {
  if (tracking == 0) return;
  TrackPoint(pt);
  Redraw(dc);
}

void CBitmapKnob::OnLButtonUp(CPoint pt, CDC* dc) {
  if (tracking == 0) return;
  ::ReleaseCapture();
  tracking = 0;
  TrackPoint(pt);
  if (rotary == 0) {
    POINT screen = startPoint;
    if (host != nullptr && host->GetSafeHwnd() != nullptr) host->ClientToScreen(&screen);
    juce::Desktop::setMousePosition(juce::Point<int>(screen.x, screen.y));
    juce::Desktop::getInstance().getMainMouseSource().revealCursor();
  }
  anchor = -1.0f;
  Redraw(dc);
}

void CBitmapKnob::OnLButtonDblClk(CDC* dc) {
  if (parameter == nullptr) return;
  parameter->SetIntValue(parameter->defaultValue);
  value = parameter->value;
  angle = AngleOfValue(value);
  anchor = value;
  Redraw(dc);
  InvalidateLabel();
  Report();
}

BOOL CBitmapKnob::UpdateFromParam(CDC* dc) {
  if (!ParamDiffers()) return FALSE;
  SetValue(parameter->value, dc, FALSE);
  return TRUE;
}

int CBitmapKnob::FrameIndex() const {
  const double u = logLaw != 0 ? std::log10(1.0 + 9.0 * (value - min) / (max - min)) * (max - min) : value - min;
  return static_cast<int>(u / step + 0.5);
}

void CBitmapKnob::Draw(CDC* dc) {
  if (dc == nullptr || strip == nullptr) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(strip);
  const int h = rectangle.bottom - rectangle.top;
  dc->BitBlt(rectangle.left, rectangle.top, rectangle.right - rectangle.left, h, &memory, 0, FrameIndex() * h,
             SRCCOPY);
  memory.SelectObject(old);
}

void CBitmapFreqKnob::Init(const RECT* rect, const RECT* label, CWnd* hostWindow, CBitmap* filmStrip, float minimum,
                           float maximum, int controlId, int frameCount, float angleAtMin, float angleAtMax,
                           float low, float high, int reservedValue, int alphaFlag, ControlChangeCallback cb,
                           void* userData) {
  lowFrequency = low;
  highFrequency = high;
  CBitmapKnob::Init(rect, label, hostWindow, filmStrip, minimum, maximum, controlId, frameCount, angleAtMin,
                    angleAtMax, reservedValue, 0, alphaFlag, cb, userData);
}

double CBitmapFreqKnob::ValueOfAngle(double a) const {
  const float logLo = std::log10(lowFrequency);
  const float logHi = std::log10(highFrequency);
  const double f = std::pow(10.0, (a - minAngle) * (logHi - logLo) / (maxAngle - minAngle) + logLo);
  return (f - lowFrequency) / (highFrequency - lowFrequency);
}

double CBitmapFreqKnob::AngleOfValue(double v) const {
  const float f = static_cast<float>(lowFrequency + (v - min) * (highFrequency - lowFrequency));
  const float logLo = std::log10(lowFrequency);
  const float logHi = std::log10(highFrequency);
  return minAngle + (std::log10(f) - logLo) * (maxAngle - minAngle) / (logHi - logLo);
}

// The frame follows the angle, so the strip turns evenly in frequency.
void CBitmapFreqKnob::Draw(CDC* dc) {
  if (dc == nullptr || strip == nullptr) return;
  const double u = (angle - minAngle) / (maxAngle - minAngle) * (max - min);
  const int frame = static_cast<int>(u / step + 0.5);
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(strip);
  const int h = rectangle.bottom - rectangle.top;
  dc->BitBlt(rectangle.left, rectangle.top, rectangle.right - rectangle.left, h, &memory, 0, frame * h, SRCCOPY);
  memory.SelectObject(old);
}

}  // namespace framework::older
