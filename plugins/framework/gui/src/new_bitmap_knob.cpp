#include "framework/gui/NewBitmapKnob.h"

#include <cmath>

#include "winui/WinGdiConst.h"
#include "winui/WinUser.h"

namespace framework {

void CQVTNewBitmapTumamiDC::Create(const RECT& knob, const RECT& label, CWnd* host, CBitmap* strip, float lo,
                                   float hi, int controlId, float stopMin, float stopMax,
                                   NewControlChangeCallback cb, void* userData) {
  knobRect = knob;
  labelRect = label;
  window = host;
  filmStrip = strip;
  minimum = lo;
  maximum = hi;
  id = controlId;
  angleAtMin = stopMin;
  angleAtMax = stopMax;
  logLaw = 0;
  value = lastValue = 65535.0f;
  callback = nullptr;
  SetValue(minimum + (maximum - minimum) / 2.0f);
  tracking = 0;
  callback = cb;
  user = userData;
  step = (maximum - minimum) / 60.0f;
}

void CQVTNewBitmapTumamiDC::InvalidateLabel() const {
  if (window != nullptr && window->GetSafeHwnd() != nullptr && !::IsRectEmpty(&labelRect))
    window->InvalidateRect(&labelRect, TRUE);
}

void CQVTNewBitmapTumamiDC::SetValue(float v, CDC* dc, BOOL notify) {
  if (v > maximum) v = maximum;
  if (v < minimum) v = minimum;
  if (v == value) return;
  value = lastValue = v;
  angle = angleAtMin + (angleAtMax - angleAtMin) * (value - minimum) / (maximum - minimum);
  if (notify && callback != nullptr) callback(id, value, user);
  if (dc != nullptr) Draw(dc);
  InvalidateLabel();
}

bool CQVTNewBitmapTumamiDC::PointerAngle(POINT pt, double* out) const {
  const int halfW = (knobRect.right - knobRect.left) / 2;
  const int halfH = (knobRect.bottom - knobRect.top) / 2;
  const int dx = (pt.x - knobRect.left) - halfW;
  const int dy = (pt.y - knobRect.top) - halfH;
  if (dx == 0 && dy == 0) return false;
  const double theta = std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * 180.0 / 3.141592653;
  double a;
  if (dx == 0) {
    if (lastValue == maximum)
      a = angleAtMax;
    else if (lastValue == minimum)
      a = angleAtMin;
    else
      a = dy < 0 ? 180.0 : 0.0;
  } else if (dx > 0) {
    a = lastValue == minimum ? angleAtMin : 360.0 - theta;
  } else {
    a = lastValue == maximum ? angleAtMax : -theta;
  }
  if (a < angleAtMin) a = angleAtMin;
  if (a > angleAtMax) a = angleAtMax;
  *out = a;
  return true;
}

void CQVTNewBitmapTumamiDC::TrackPoint(POINT pt) {
  double a;
  if (enabled == 0 || !PointerAngle(pt, &a)) return;
  const double t = (a - angleAtMin) / (angleAtMax - angleAtMin);
  const double fraction = logLaw != 0 ? (std::pow(10.0, t) - 1.0) / 9.0 : t;
  value = lastValue = static_cast<float>(minimum + (maximum - minimum) * fraction);
  angle = a;
  InvalidateLabel();
  if (callback != nullptr) callback(id, value, user);
}

int CQVTNewBitmapTumamiDC::FrameIndex() const {
  double r;
  if (logLaw != 0) {
    const double t = (value - minimum) / (maximum - minimum);
    r = std::log10(9.0 * t + 1.0) / step;
  } else {
    r = (value - minimum) / step;
  }
  return static_cast<int>(std::floor(r + 0.5));
}

void CQVTNewBitmapTumamiDC::Blit(CDC* dc, int frame) const {
  if (dc == nullptr || filmStrip == nullptr) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(filmStrip);
  const int h = knobRect.bottom - knobRect.top;
  const int w = knobRect.right - knobRect.left;
  dc->BitBlt(knobRect.left, knobRect.top, w, h, &memory, 0, frame * h, SRCCOPY);
  memory.SelectObject(old);
  if (enabled != 0) return;
  // Dimmed to half brightness: the frame stays readable but looks out of use.
  for (int y = knobRect.top; y < knobRect.bottom; ++y)
    for (int x = knobRect.left; x < knobRect.right; ++x) {
      const COLORREF c = dc->GetPixel(x, y);
      dc->SetPixel(x, y, RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2));
    }
}

void CQVTNewBitmapTumamiDC::Draw(CDC* dc) { Blit(dc, FrameIndex()); }

BOOL CQVTNewBitmapTumamiDC::OnLButtonDown(POINT pt) {
  if (!(pt.x >= knobRect.left && pt.x < knobRect.right && pt.y >= knobRect.top && pt.y < knobRect.bottom))
    return FALSE;
  if (enabled == 0) return TRUE;
  if (window != nullptr) window->SetCapture();
  tracking = 1;
  return TRUE;
}

void CQVTNewBitmapTumamiDC::OnMouseMove(CDC* dc, POINT pt) {
  if (tracking == 0) return;
  TrackPoint(pt);
  Draw(dc);
}

void CQVTNewBitmapTumamiDC::OnLButtonUp(CDC* dc, POINT pt) {
  if (tracking == 0) return;
  ::ReleaseCapture();
  tracking = 0;
  TrackPoint(pt);
  lastValue = -1.0f;
  Draw(dc);
}

void CBitmapFreqKnob::SetValue(float v, CDC* dc, BOOL notify) {
  if (v > maximum) v = maximum;
  if (v < minimum) v = minimum;
  if (v == value) return;
  value = v;
  const float f = Frequency();
  angle = angleAtMin + (angleAtMax - angleAtMin) * (std::log10(f) - std::log10(lowFrequency)) /
                           (std::log10(highFrequency) - std::log10(lowFrequency));
  lastValue = v;
  if (notify && callback != nullptr) callback(id, value, user);
  if (dc != nullptr) Draw(dc);
  InvalidateLabel();
}

void CBitmapFreqKnob::TrackPoint(POINT pt) {
  double a;
  if (enabled == 0 || !PointerAngle(pt, &a)) return;
  const float decades = std::log10(highFrequency) - std::log10(lowFrequency);
  const float x = std::log10(lowFrequency) +
                  static_cast<float>(a - angleAtMin) / ((angleAtMax - angleAtMin) / decades);
  const float f = std::pow(10.0f, x);
  value = lastValue = (f - lowFrequency) / (highFrequency - lowFrequency);
  angle = a;
  InvalidateLabel();
  if (callback != nullptr) callback(id, value, user);
}

int CBitmapFreqKnob::FrameIndex() const {
  const double t = (angle - angleAtMin) / (angleAtMax - angleAtMin);
  const double x = minimum + (maximum - minimum) * t;
  return static_cast<int>(std::floor((x - minimum) / step + 0.5));
}

}  // namespace framework
