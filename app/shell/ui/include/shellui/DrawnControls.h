// Controls without a window of their own, painted by their owner's window
// (the mixer's strips): a film-strip knob, a fader and a switch. The owner
// routes its mouse events to them and hears of value changes through a
// callback (control id, new value, user data).
#pragma once

#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <string>

using DrawnControlCallback = void (*)(int id, float value, void* user);

class CQVTDrawnKnob {
public:
    enum TextKind { kTextFloat = 0, kTextInteger = 1, kTextPan = 2, kTextDecibel = 3 };

    void Init(const RECT& knobRect, const RECT& labelRect, CWnd* owner, CQVTBitmap* filmStrip, float minimum,
              float maximum, int id, int frameCount, float angleMinimum, float angleMaximum, int ownerTag,
              DrawnControlCallback callback, void* user);
    void SetValue(float value, CDC* dc, int notify);
    float GetValue() const { return value_; }
    double GetAngle() const { return angle_; }
    BOOL BeginDrag(CPoint point);
    void DragTo(CPoint point, CDC* dc);
    void EndDrag(CPoint point, CDC* dc);
    BOOL IsDragging() const { return dragging_; }
    void Draw(CDC& dc);
    // The film-strip frame the value shows.
    int FrameIndex() const;
    // The value text of the kind; the decibel text of silence is "-INF" from
    // the string table, told by minusInfinity.
    std::string ValueText(bool* minusInfinity = nullptr) const;

    int m_showText = 1;
    int m_textKind = kTextFloat;
    int m_ownerTag = 0;

private:
    void TrackPoint(CPoint point);
    void InvalidateLabel();

    CRect knobRect_;
    CRect labelRect_;
    CWnd* owner_ = nullptr;
    CQVTBitmap* filmStrip_ = nullptr;
    float minimum_ = 0, maximum_ = 0, value_ = 0;
    float angleMinimum_ = 0, angleMaximum_ = 0;
    double angle_ = 0;
    float lastValue_ = 0;
    float frameStep_ = 0;
    int id_ = 0;
    BOOL dragging_ = FALSE;
    DrawnControlCallback callback_ = nullptr;
    void* user_ = nullptr;
};

class CQVTDrawnSlider {
public:
    struct Options {
        BOOL vertical = FALSE;
        BOOL faderLaw = FALSE;
        BOOL reversed = FALSE;
        BOOL alphaThumb = FALSE;
        BOOL twoPosition = FALSE;
    };

    // Track points are relative to the slider rectangle.
    void Init(const RECT& sliderRect, const RECT& labelRect, CWnd* owner, CQVTBitmap* background, CQVTBitmap* fill,
              CQVTBitmap* thumb, float minimum, float maximum, CPoint start, CPoint end, int id, Options options,
              DrawnControlCallback callback, void* user);
    void SetValue(float value, CDC* dc, int notify);
    float GetValue() const { return value_; }
    void Enable(BOOL enable) { enabled_ = enable; }
    void SetDrawingHeight(int height) { drawHeight_ = height; }
    BOOL BeginDrag(CPoint point);
    void DragTo(CPoint point, CDC* dc);
    void EndDrag(CPoint point, CDC* dc);
    BOOL IsDragging() const { return dragging_ != 0; }
    void Draw(CDC& dc);
    // The thumb's top-left in the slider's own coordinates.
    CPoint ThumbTopLeft() const;

private:
    BOOL TrackPoint(CPoint point);
    void InvalidateLabel();

    CRect sliderRect_;
    CRect labelRect_;
    CWnd* owner_ = nullptr;
    CQVTBitmap* background_ = nullptr;
    CQVTBitmap* fill_ = nullptr;
    CQVTBitmap* thumb_ = nullptr;
    float minimum_ = 0, maximum_ = 0, value_ = 0;
    CPoint start_, end_;
    int id_ = 0;
    Options options_;
    int drawWidth_ = 0, drawHeight_ = 0;
    BOOL enabled_ = FALSE;
    BYTE dragging_ = 0;
    DrawnControlCallback callback_ = nullptr;
    void* user_ = nullptr;
};

class CQVTDrawnSwitch {
public:
    void Init(const RECT& switchRect, CWnd* owner, CQVTBitmap* offStrip, CQVTBitmap* onStrip, int id,
              const RECT& labelRect, BOOL lock, CQVTBitmap* mask, DrawnControlCallback callback, void* user);
    void SetState(int state, int notify);
    int GetState() const { return state_ != 0 ? 1 : 0; }
    void Enable(BOOL enable) { enabled_ = enable; }
    BOOL IsEnabled() const { return enabled_; }
    void SetDisabledImage(CQVTBitmap* image) { disabledImage_ = image; }
    BOOL HitTest(CPoint point) const { return switchRect_.PtInRect(point); }
    BOOL IsPressed() const { return pressed_ != 0; }
    void Press(CDC* dc);
    void Release(CDC* dc);
    void Draw(CDC& dc);

private:
    BOOL Inert() const { return !enabled_ || (lock_ && state_ != 0); }

    CRect switchRect_;
    CRect labelRect_;
    CWnd* owner_ = nullptr;
    CQVTBitmap* offStrip_ = nullptr;
    CQVTBitmap* onStrip_ = nullptr;
    CQVTBitmap* mask_ = nullptr;
    CQVTBitmap* disabledImage_ = nullptr;
    int id_ = 0;
    int state_ = 0;
    BYTE pressed_ = 0;
    BOOL lock_ = FALSE;
    BOOL enabled_ = FALSE;
    DrawnControlCallback callback_ = nullptr;
    void* user_ = nullptr;
};
