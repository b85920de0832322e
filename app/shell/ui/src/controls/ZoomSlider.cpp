#include "shellui/BitmapSlider.h"

#include "resource_bars.h"

#include <algorithm>

CQVTBitmapZoomSliderCtrl::~CQVTBitmapZoomSliderCtrl()
{
    ownBackground_.DeleteObject();
    ownThumb_.DeleteObject();
}

BOOL CQVTBitmapZoomSliderCtrl::Create(const RECT& rect, CWnd* parent, int minimum, int maximum, UINT id,
                                      BOOL vertical, BOOL logarithmic, BOOL reversed)
{
    ownBackground_.LoadResource(vertical ? IDB_ZOOM_SLIDER_V : IDB_ZOOM_SLIDER_H);
    ownThumb_.LoadResource(vertical ? IDB_ZOOM_THUMB_V : IDB_ZOOM_THUMB_H);
    CPoint start, end;
    if (!vertical) {
        start = reversed ? CPoint(62, 1) : CPoint(6, 1);
        end = reversed ? CPoint(6, 1) : CPoint(62, 1);
    } else {
        start = reversed ? CPoint(1, 6) : CPoint(1, 62);
        end = reversed ? CPoint(1, 62) : CPoint(1, 6);
    }
    return CQVTBitmapSlider::Create(rect, parent, &ownBackground_, &ownThumb_, minimum, maximum, start, end, id,
                                    vertical, logarithmic, reversed);
}

BOOL CQVTBitmapZoomSliderCtrl::PosFromPoint(CPoint point)
{
    const long long span = static_cast<long long>(maximum_) - minimum_;
    long long next = position_;
    if (thumbDrag_) {
        if (!vertical_ && end_.x != start_.x)
            next = minimum_ + span * (point.x - start_.x) / (end_.x - start_.x);
        else if (vertical_ && start_.y != end_.y)
            next = minimum_ + span * (start_.y - point.y) / (start_.y - end_.y);
    } else {
        const CPoint thumb = GetThumbPoint();
        bool up;
        if (!vertical_)
            up = reversed_ ? !(point.x > thumb.x) : point.x >= thumb.x;
        else
            up = reversed_ ? point.y >= thumb.y : point.y <= thumb.y;
        next += up ? 1 : -1;
    }
    const int clamped = static_cast<int>(std::clamp<long long>(next, minimum_, maximum_));
    if (clamped == position_)
        return FALSE;
    position_ = clamped;
    return TRUE;
}

void CQVTBitmapZoomSliderCtrl::ShowStep()
{
    DrawNow();
    UpdateWindow();
    NotifyPosition();
}

void CQVTBitmapZoomSliderCtrl::StepTowardPointer()
{
    const CPoint before = GetThumbPoint();
    const BOOL changed = PosFromPoint(lastPointer_);
    if (changed)
        ShowStep();
    const CPoint after = GetThumbPoint();
    const int pointer = vertical_ ? lastPointer_.y : lastPointer_.x;
    const int from = vertical_ ? before.y : before.x;
    const int to = vertical_ ? after.y : after.x;
    const bool passed = to == pointer || (pointer > std::min(from, to) && pointer < std::max(from, to));
    if (!changed || passed)
        KillTimer(kStepTimer);
}

LRESULT CQVTBitmapZoomSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        const CPoint point(lParam);
        // The first timer step aims at the press until the pointer moves.
        lastPointer_ = point;
        dragging_ = 1;
        SetCapture();
        if (HitThumb(point)) {
            thumbDrag_ = TRUE;
        } else if (PosFromPoint(point)) {
            ShowStep();
            SetTimer(kStepTimer, kStepPeriodMs);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        lastPointer_ = CPoint(lParam);
        if (thumbDrag_ && PosFromPoint(lastPointer_))
            ShowStep();
        return 0;
    case WM_TIMER:
        if (wParam == kStepTimer) {
            StepTowardPointer();
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        KillTimer(kStepTimer);
        if (dragging_) {
            dragging_ = 0;
            ReleaseCapture();
            NotifyPosition();
        }
        thumbDrag_ = FALSE;
        return 0;
    default:
        break;
    }
    return CQVTBitmapSlider::WindowProc(message, wParam, lParam);
}
