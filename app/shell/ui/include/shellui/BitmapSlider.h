// A slider drawn from a track background and a thumb bitmap, with an integer
// range between two track points in client pixels; vertical sliders may map
// positions on a decade scale. It sends 0x704 with the position to its parent.
// The effect panels' slider adds a value label on the parent, a tooltip and a
// value entry on the right button, in 16.16 fixed point, and tells its parent
// 0x708 when it is pressed. The keyboard slider steps with the arrows and
// passes the focus along a chain with Tab.
#pragma once

#include "shellui/KeyboardChain.h"
#include "shellui/QvtBitmap.h"
#include "shellui/SkinControlTip.h"
#include "shellui/FloatEditWnd.h"
#include "winui/afxwin.h"

#include <string>

constexpr UINT UWM_SLIDER_POS = 0x704;
constexpr UINT UWM_SLIDER_PRESS = 0x708;

class CQVTBitmapSlider : public CWnd {
public:
    using CWnd::Create;
    // The bitmaps stay the caller's.
    BOOL Create(const RECT& rect, CWnd* parent, CQVTBitmap* background, CQVTBitmap* thumb, int minimum, int maximum,
                CPoint start, CPoint end, UINT id, BOOL vertical, BOOL logarithmic, BOOL reversed);

    int GetPos() const { return position_; }
    void GetRange(int& minimum, int& maximum) const;
    // No notification.
    void SetPos(int value);
    void SetRange(int a, int b, BOOL repaint);
    void SetFocusFrame(BOOL on) { focusFrame_ = on; }

    // Sets the position from a client point; TRUE when it changed.
    virtual BOOL PosFromPoint(CPoint point);
    CPoint GetThumbPoint() const;
    BOOL HitThumb(CPoint point) const;
    void Draw(CDC& dc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void NotifyPosition();
    void DrawNow();
    CPoint ThumbTopLeft() const;
    int ThumbWidth() const;
    int ThumbHeight() const;

    int minimum_ = 0;
    int maximum_ = 0;
    CPoint start_;
    CPoint end_;
    UINT id_ = 0;
    BOOL vertical_ = FALSE;
    CQVTBitmap* background_ = nullptr;
    CQVTBitmap* thumb_ = nullptr;
    BYTE dragging_ = 0;
    int position_ = -1;
    BOOL focusFrame_ = FALSE;
    BOOL logarithmic_ = FALSE;
    double logSpan_ = 0.0;
    double pixelsPerDecade_ = 1.0;
    BOOL reversed_ = FALSE;
};

class CQVTBitmapSlider2 : public CQVTBitmapSlider {
public:
    using CQVTBitmapSlider::Create;
    // labelRect in the parent's client coordinates, empty for none. A
    // logarithmic slider needs a positive minimum.
    BOOL Create(const RECT& rect, CWnd* parent, CQVTBitmap* background, CQVTBitmap* thumb, int minimum, int maximum,
                CPoint start, CPoint end, UINT id, BOOL vertical, const RECT& labelRect, BOOL logarithmic);
    using CQVTBitmapSlider::SetPos;
    // Clamped and stored also when unchanged; notify 1 sends 0x704.
    void SetPos(int value, int notify);
    void SetToolTip(UINT stringId, BOOL activate) { tip_.SetText(stringId, activate); }
    void SetToolTipText(LPCSTR text, BOOL activate) { tip_.SetText(text, activate); }
    CQVTFloatEditWnd& GetValueEntry() { return entry_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Press();
    void OnMove(WPARAM flags, CPoint point);
    void InvalidateLabel();
    void OpenValueEntry(CPoint point);
    void TakeEnteredValue();

    CRect labelRect_;
    BOOL labelOnRelease_ = TRUE;
    SkinControlTip tip_;
    CQVTFloatEditWnd entry_;
};

class CQVTBitmapSlider2KB : public CQVTBitmapSlider2, public KeyboardChainLink {
public:
    // The control's previous link becomes this slider when it is a keyboard
    // slider or knob.
    void SetNextControl(CWnd* control) { LinkNext(this, control); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    KeyRepeatSteps steps_;
};

// The wave editor's zoom slider: dragging the thumb sets the level, a press
// on the track steps toward the pointer at once and then every half second.
class CQVTBitmapZoomSliderCtrl : public CQVTBitmapSlider {
public:
    static constexpr UINT_PTR kStepTimer = 100;
    static constexpr UINT kStepPeriodMs = 500;

    ~CQVTBitmapZoomSliderCtrl() override;
    using CQVTBitmapSlider::Create;
    BOOL Create(const RECT& rect, CWnd* parent, int minimum, int maximum, UINT id, BOOL vertical, BOOL logarithmic,
                BOOL reversed);
    int GetBackgroundWidth() const { return GetBitmapWidth(ownBackground_); }
    int GetBackgroundHeight() const { return GetBitmapHeight(ownBackground_); }
    BOOL PosFromPoint(CPoint point) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowStep();
    void StepTowardPointer();

    CQVTBitmap ownBackground_;
    CQVTBitmap ownThumb_;
    BOOL thumbDrag_ = FALSE;
    CPoint lastPointer_;
};
