// Scroll positions of 64 bits on a control of 32: the values are kept whole
// and shifted right for the control by as many bits as the range needs.
#pragma once

#include "winui/ScrollBar.h"

// The system's scroll-information mask bits, which the 64-bit record shares.
constexpr UINT ScrollMaskRange = SIF_RANGE;
constexpr UINT ScrollMaskPage = SIF_PAGE;
constexpr UINT ScrollMaskPos = SIF_POS;
constexpr UINT ScrollMaskTrackPos = SIF_TRACKPOS;

struct SCROLLINFO64 {
    UINT cbSize = sizeof(SCROLLINFO64);
    UINT fMask = 0;
    LONGLONG nMin = 0;
    LONGLONG nMax = 0;
    UINT nPage = 0;
    LONGLONG nPos = 0;
    LONGLONG nTrackPos = 0;
};

// The bits to shift right so that v fits in 31 bits.
int ScrollShiftForValue(ULONGLONG v);
int ScrollShiftForRange(LONGLONG minimum, LONGLONG maximum);

static_assert(sizeof(SCROLLINFO64) == 48);

// What the control gets: the system's scroll information (its size is 28).
struct ScrollInfo32 {
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// The 64-bit side of a scroll bar: the values as set, and the shift that
// maps them onto the control.
class ScrollBar64State {
public:
    // Stores what the mask names (positions clamped into the range) and
    // gives the control's values, shifted; the page goes unshifted.
    ScrollInfo32 SetScrollInfo64(const SCROLLINFO64& info);
    // While the thumb is dragged the control knows the track position: it
    // comes back shifted up.
    void TakeControlTrackPos(int controlTrackPos);
    // Copies what the mask names; TRUE.
    BOOL GetScrollInfo64(SCROLLINFO64* info, UINT mask) const;
    int Shift() const { return shift_; }

private:
    LONGLONG min_ = 0;
    LONGLONG max_ = 0;
    UINT page_ = 0;
    LONGLONG pos_ = 0;
    LONGLONG trackPos_ = 0;
    int shift_ = 1; // before the first range
};

// The program's scroll bar: 64-bit values kept here, the control showing them shifted.
class CScrollBar64 : public CScrollBar {
public:
    // The control's position after it took the values, as the system answers.
    int SetScrollInfo64(SCROLLINFO64* info, BOOL redraw);
    // TRUE. While the owner handles a thumb message from this bar, the track
    // position comes from the control first.
    BOOL GetScrollInfo64(SCROLLINFO64* info, UINT mask);
    int GetShift() const { return state_.Shift(); }

private:
    ScrollBar64State state_;
};
