// The rotary knob: a face bitmap with an indicator on a circle round its
// centre, turned by dragging round the centre. Angles grow clockwise from
// straight down. It tells its parent 0x706 position, 0x707 press, 0x709
// right button and 0x710 release; the keyboard knob steps with the arrows
// and passes the focus along a chain with Tab.
#pragma once

#include "shellui/KeyboardChain.h"
#include "shellui/QvtBitmap.h"
#include "shellui/SkinControlTip.h"
#include "winui/afxwin.h"

#include <string>

constexpr UINT UWM_KNOB_POS = 0x706;
constexpr UINT UWM_KNOB_PRESS = 0x707;
constexpr UINT UWM_KNOB_RBUTTON = 0x709;
constexpr UINT UWM_KNOB_RELEASE = 0x710;

class CQVTBitmapTumami : public CWnd {
public:
    struct Look {
        COLORREF dotColour = RGB(0, 0, 0);
        int dotRadius = 2;
        int indicatorRadius = 10;
        CQVTBitmap* dot = nullptr;
        CQVTBitmap* dotMask = nullptr;
        CQVTBitmap* faceMask = nullptr;
    };

    ~CQVTBitmapTumami() override;
    using CWnd::Create;
    // The face and the look's bitmaps stay the caller's.
    BOOL Create(const RECT& windowRect, CWnd* parent, CQVTBitmap* face, int minimum, int maximum, int stepCount, UINT id,
                const RECT& labelRect, int angleMinimum, int angleMaximum, BOOL fixedPoint, const Look& look);
    void SetPos(int value, int notify);
    int GetPos() const { return position_; }
    double GetAngle() const { return angle_; }
    void SetRange(int minimum, int maximum, int stepCount);
    int GetStepSize() const { return stepSize_; }
    void EnableToolTip(BOOL on) { tooltipEnabled_ = on; }
    void SetShowValueTip(BOOL on) { showValueTip_ = on; }
    void SetFocusFrame(BOOL on) { focusFrame_ = on; }
    void SetTipText(LPCSTR text, BOOL activate);
    // "%.1f" of position / 65536 in fixed-point display, else "%d".
    std::string ValueText() const;
    // The indicator's centre in client pixels.
    CPoint IndicatorCentre() const;
    virtual void Draw(CDC& dc);

    BOOL m_enabled = TRUE;
    BOOL m_springBack = FALSE;
    BOOL m_stopAtEnds = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AngleFromPoint(CPoint point);
    void Notify(UINT message, LPARAM lParam);
    void InvalidateLabel();
    void ShowValueOnTip();
    void DrawIndicator(CDC& dc);

    UINT id_ = 0;
    CQVTBitmap* face_ = nullptr;
    Look look_;
    int minimum_ = 0, maximum_ = 0;
    int position_ = -1;
    int stepCount_ = 1, stepSize_ = 0;
    CRect labelRect_;
    int angleMinimum_ = 0, angleMaximum_ = 0;
    double angle_ = 0;
    BOOL fixedPoint_ = FALSE;
    BOOL focusFrame_ = FALSE;
    BOOL labelWhileDragging_ = TRUE;
    BOOL tooltipEnabled_ = TRUE;
    BOOL showValueTip_ = TRUE;
    std::string tipText_;
    SkinControlTip tip_;
};

class CQVTBitmapTumamiKB : public CQVTBitmapTumami, public KeyboardChainLink {
public:
    void SetToolTip(UINT stringId, BOOL activate);
    // The control's previous link becomes this knob when it is a keyboard
    // knob or slider.
    void SetNextControl(CWnd* control) { LinkNext(this, control); }
    void SetKeyStep(int step) { keyStep_ = step; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StepByKey(bool up, bool repeated);

    KeyRepeatSteps steps_;
    int keyStep_ = 1;
};
