#include "shellui/BitmapSlider.h"

#include "shellui/SkinControlTip.h"

#include <algorithm>
#include <cmath>

BOOL CQVTBitmapSlider::Create(const RECT& rect, CWnd* parent, CQVTBitmap* background, CQVTBitmap* thumb, int minimum,
                              int maximum, CPoint start, CPoint end, UINT id, BOOL vertical, BOOL logarithmic,
                              BOOL reversed)
{
    background_ = background;
    thumb_ = thumb;
    minimum_ = minimum;
    maximum_ = maximum;
    start_ = start;
    end_ = end;
    id_ = id;
    vertical_ = vertical;
    logarithmic_ = logarithmic;
    reversed_ = reversed;
    if (logarithmic && minimum > 0 && maximum > 0) {
        logSpan_ = std::log10(static_cast<double>(maximum)) - std::log10(static_cast<double>(minimum));
        pixelsPerDecade_ = logSpan_ != 0.0 ? (start.y - end.y) / logSpan_ : 0.0;
    } else {
        logSpan_ = 0.0;
        pixelsPerDecade_ = 1.0;
    }
    return CreateEx(0, kSkinControlClass, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CQVTBitmapSlider::GetRange(int& minimum, int& maximum) const
{
    minimum = minimum_;
    maximum = maximum_;
}

void CQVTBitmapSlider::SetPos(int value)
{
    value = std::clamp(value, minimum_, maximum_);
    if (value == position_)
        return;
    position_ = value;
    if (GetSafeHwnd())
        Invalidate();
}

void CQVTBitmapSlider::SetRange(int a, int b, BOOL repaint)
{
    minimum_ = std::min(a, b);
    maximum_ = std::max(a, b);
    position_ = minimum_;
    if (repaint && GetSafeHwnd())
        Invalidate();
}

BOOL CQVTBitmapSlider::PosFromPoint(CPoint point)
{
    const long long span = static_cast<long long>(maximum_) - minimum_;
    int result = minimum_;
    if (!vertical_) {
        const bool beforeStart = reversed_ ? point.x > start_.x : point.x < start_.x;
        const bool beyondEnd = reversed_ ? point.x < end_.x : point.x > end_.x;
        if (beyondEnd && !beforeStart)
            result = maximum_;
        else if (!beforeStart && end_.x != start_.x)
            result = static_cast<int>(minimum_ + span * (point.x - start_.x) / (end_.x - start_.x));
    } else {
        const bool beforeStart = reversed_ ? point.y < start_.y : point.y > start_.y;
        const bool beyondEnd = reversed_ ? point.y > end_.y : point.y < end_.y;
        if (beyondEnd && !beforeStart) {
            result = maximum_;
        } else if (!beforeStart && logarithmic_) {
            const int travelled = reversed_ ? point.y - start_.y : start_.y - point.y;
            // The nudge keeps the rounding of pow and log10 from truncating
            // a point on the minimum end to one below the minimum.
            result = minimum_ > 0 && pixelsPerDecade_ != 0.0
                         ? static_cast<int>(std::pow(10.0, std::log10(static_cast<double>(minimum_)) +
                                                               travelled / pixelsPerDecade_) +
                                            1e-7)
                         : 0;
        } else if (!beforeStart && start_.y != end_.y) {
            result = static_cast<int>(minimum_ + span * (start_.y - point.y) / (start_.y - end_.y));
        }
    }
    const BOOL changed = result != position_;
    position_ = result;
    return changed;
}

int CQVTBitmapSlider::ThumbWidth() const
{
    return thumb_ ? GetBitmapWidth(*thumb_) : 0;
}

int CQVTBitmapSlider::ThumbHeight() const
{
    return thumb_ ? GetBitmapHeight(*thumb_) : 0;
}

CPoint CQVTBitmapSlider::GetThumbPoint() const
{
    const double fraction =
        maximum_ != minimum_ ? static_cast<double>(position_ - minimum_) / (maximum_ - minimum_) : 0.0;
    if (!vertical_)
        return {static_cast<int>(start_.x + (end_.x - start_.x) * fraction), start_.y};
    return {start_.x, static_cast<int>(start_.y - (start_.y - end_.y) * fraction)};
}

CPoint CQVTBitmapSlider::ThumbTopLeft() const
{
    const int w = ThumbWidth();
    const int h = ThumbHeight();
    const double fraction =
        maximum_ != minimum_ ? static_cast<double>(position_ - minimum_) / (maximum_ - minimum_) : 0.0;
    if (!vertical_)
        return {static_cast<int>(start_.x + (end_.x - start_.x) * fraction - w / 2.0), start_.y};
    if (!logarithmic_)
        return {start_.x, static_cast<int>(start_.y - (start_.y - end_.y) * fraction - h / 2.0)};
    if (position_ <= 0 || minimum_ <= 0)
        return {start_.x, start_.y - h / 2};
    const double decades = std::log10(static_cast<double>(position_)) - std::log10(static_cast<double>(minimum_));
    if (reversed_)
        return {start_.x, start_.y + static_cast<int>(decades * pixelsPerDecade_ - h / 2.0)};
    return {start_.x, start_.y - static_cast<int>(h / 2.0 + decades * pixelsPerDecade_)};
}

BOOL CQVTBitmapSlider::HitThumb(CPoint point) const
{
    const CPoint at = ThumbTopLeft();
    return point.x >= at.x && point.x <= at.x + ThumbWidth() && point.y >= at.y && point.y <= at.y + ThumbHeight();
}

void CQVTBitmapSlider::Draw(CDC& dc)
{
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    if (background_ && background_->GetSafeHandle()) {
        CBitmap* old = memory.SelectObject(background_);
        dc.BitBlt(0, 0, GetBitmapWidth(*background_), GetBitmapHeight(*background_), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    if (thumb_ && thumb_->GetSafeHandle()) {
        const CPoint at = ThumbTopLeft();
        CBitmap* old = memory.SelectObject(thumb_);
        dc.BitBlt(at.x, at.y, ThumbWidth(), ThumbHeight(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    if (focusFrame_)
        DrawFocusFrame(*this, dc);
}

void CQVTBitmapSlider::DrawNow()
{
    DrawControlNow(*this);
}

void CQVTBitmapSlider::NotifyPosition()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(UWM_SLIDER_POS, id_, position_);
}

LRESULT CQVTBitmapSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        dragging_ = 0;
        position_ = -1;
        focusFrame_ = FALSE;
        break;
    case WM_LBUTTONDOWN:
        if (HitThumb(CPoint(lParam))) {
            dragging_ = 1;
            SetCapture();
        }
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            PosFromPoint(CPoint(lParam));
            NotifyPosition();
            DrawNow();
        }
        return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            dragging_ = 0;
            ReleaseCapture();
        }
        PosFromPoint(CPoint(lParam));
        Invalidate();
        NotifyPosition();
        return 0;
    case WM_PAINT:
        return PaintControl(*this);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
