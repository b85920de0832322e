// The older kit's film-strip knob: turned by the pointer's angle around its
// centre, or in vertical mode by 200 pixels of movement for the whole range;
// a double click resets its parameter. CBitmapFreqKnob's angle is
// logarithmic in frequency.
#pragma once

#include "framework/gui/ControlBase.h"
#include "winui/Gdi.h"

namespace framework::older {

class CBitmapKnob : public CControlBase {
 public:
  void Init(const RECT* rect, const RECT* label, CWnd* hostWindow, CBitmap* filmStrip, float minimum, float maximum,
            int controlId, int frameCount, float angleAtMin, float angleAtMax, int reservedValue, int logFlag,
            int alphaFlag, ControlChangeCallback cb, void* userData);

  BOOL TrackPoint(CPoint pt) override;
  void SetValue(float v, CDC* dc, BOOL notify) override;
  // Captures the mouse for the host; in vertical mode hides the cursor and
  // remembers the press.
  void StartTracking(CPoint pt) override;
  void Draw(CDC* dc) override;
  void OnLButtonUp(CPoint pt, CDC* dc) override;
  void OnLButtonDblClk(CDC* dc) override;
  void OnMouseDrag(CPoint pt, CDC* dc) override;
  BOOL IsTracking() override { return tracking; }
  BOOL UpdateFromParam(CDC* dc) override;
  virtual void TrackVertical(CPoint pt);

  int FrameIndex() const;

  CBitmap* strip = nullptr;
  float min = 0.0f;
  float max = 1.0f;
  float minAngle = 30.0f;
  float maxAngle = 330.0f;
  int reserved = 0;
  double angle = 0.0;
  float anchor = 65535.0f;
  double step = 1.0 / 60.0;
  int logLaw = 0;
  int rotary = 1;
  double startAngle = 0.0;
  POINT startPoint{};

 protected:
  virtual double ValueOfAngle(double a) const;
  virtual double AngleOfValue(double v) const;
  // Steps 5 and 6 of a pointer update: value from the angle, label, report.
  void TakeAngle(double a);
};

class CBitmapFreqKnob : public CBitmapKnob {
 public:
  void Init(const RECT* rect, const RECT* label, CWnd* hostWindow, CBitmap* filmStrip, float minimum, float maximum,
            int controlId, int frameCount, float angleAtMin, float angleAtMax, float low, float high,
            int reservedValue, int alphaFlag, ControlChangeCallback cb, void* userData);
  void Draw(CDC* dc) override;

  float lowFrequency = 20.0f;
  float highFrequency = 20000.0f;

 protected:
  double ValueOfAngle(double a) const override;
  double AngleOfValue(double v) const override;
};

}  // namespace framework::older
