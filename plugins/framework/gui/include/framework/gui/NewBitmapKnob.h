// Film-strip knob of the newer kit: the pointer's angle around the centre
// sets the value; the end stops keep a drag from jumping across the dead
// zone at the bottom. CBitmapFreqKnob turns logarithmically in frequency.
// A disabled knob is drawn dimmed and takes a press that hits it without
// capturing the pointer or moving.
#pragma once

#include "framework/gui/NewControlCallback.h"
#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/Wnd.h"

namespace framework {

class CQVTNewBitmapTumamiDC {
 public:
  static constexpr int kFrames = 61;

  CQVTNewBitmapTumamiDC() = default;
  virtual ~CQVTNewBitmapTumamiDC() = default;
  CQVTNewBitmapTumamiDC(const CQVTNewBitmapTumamiDC&) = delete;
  CQVTNewBitmapTumamiDC& operator=(const CQVTNewBitmapTumamiDC&) = delete;

  void Create(const RECT& knobRect, const RECT& labelRect, CWnd* window, CBitmap* filmStrip, float minimum,
              float maximum, int id, float angleAtMin, float angleAtMax, NewControlChangeCallback callback,
              void* user);

  virtual void TrackPoint(POINT pt);
  virtual void SetValue(float value, CDC* dc = nullptr, BOOL notify = FALSE);
  virtual void Draw(CDC* dc);

  BOOL OnLButtonDown(POINT pt);
  void OnMouseMove(CDC* dc, POINT pt);
  void OnLButtonUp(CDC* dc, POINT pt);

  // The strip frame Draw copies for the current value.
  virtual int FrameIndex() const;

  int id = 0;
  CBitmap* filmStrip = nullptr;
  CWnd* window = nullptr;
  float minimum = 0.0f;
  float maximum = 1.0f;
  float value = 0.0f;
  RECT knobRect{};
  float angleAtMin = 30.0f;
  float angleAtMax = 330.0f;
  double angle = 0.0;
  float lastValue = 65535.0f;
  float step = 1.0f / 60.0f;
  int logLaw = 0;
  int tracking = 0;
  int enabled = 1;
  NewControlChangeCallback callback = nullptr;
  void* user = nullptr;
  RECT labelRect{};

 protected:
  // The pointer's angle with the end-stop rules, clamped; false at the centre.
  bool PointerAngle(POINT pt, double* out) const;
  void InvalidateLabel() const;
  void Blit(CDC* dc, int frame) const;
};

class CBitmapFreqKnob final : public CQVTNewBitmapTumamiDC {
 public:
  float lowFrequency = 20.0f;
  float highFrequency = 20000.0f;

  void TrackPoint(POINT pt) override;
  void SetValue(float value, CDC* dc = nullptr, BOOL notify = FALSE) override;
  int FrameIndex() const override;
  float Frequency() const { return lowFrequency + (value - minimum) * (highFrequency - lowFrequency); }
};

}  // namespace framework
