#include "shellui/BitmapButtons.h"
#include "shellui/DrawnControls.h"

#include <cmath>

namespace {

void Blit(CDC& target, int x, int y, int width, int height, CBitmap& source, int sourceX, int sourceY)
{
    CDC memory;
    memory.CreateCompatibleDC(&target);
    CBitmap* old = memory.SelectObject(&source);
    target.BitBlt(x, y, width, height, &memory, sourceX, sourceY, SRCCOPY);
    memory.SelectObject(old);
}

} // namespace

void CQVTDrawnSlider::Init(const RECT& sliderRect, const RECT& labelRect, CWnd* owner, CQVTBitmap* background,
                           CQVTBitmap* fill, CQVTBitmap* thumb, float minimum, float maximum, CPoint start, CPoint end,
                           int id, Options options, DrawnControlCallback callback, void* user)
{
    sliderRect_ = sliderRect;
    labelRect_ = labelRect;
    owner_ = owner;
    background_ = background;
    fill_ = fill;
    thumb_ = thumb;
    minimum_ = minimum;
    maximum_ = maximum;
    start_ = start;
    end_ = end;
    id_ = id;
    options_ = options;
    callback_ = callback;
    user_ = user;
    drawWidth_ = background ? GetBitmapWidth(*background) : 0;
    drawHeight_ = background ? GetBitmapHeight(*background) : 0;
    dragging_ = 0;
    enabled_ = TRUE;
    value_ = minimum;
}

void CQVTDrawnSlider::InvalidateLabel()
{
    if (owner_ && owner_->GetSafeHwnd() && !labelRect_.IsRectEmpty())
        owner_->InvalidateRect(&labelRect_);
}

void CQVTDrawnSlider::SetValue(float value, CDC* dc, int notify)
{
    value = std::fmin(std::fmax(value, minimum_), maximum_);
    if (value != value_) {
        value_ = value;
        if (notify && callback_)
            callback_(id_, value_, user_);
    }
    if (dc)
        Draw(*dc);
    InvalidateLabel();
}

BOOL CQVTDrawnSlider::BeginDrag(CPoint point)
{
    if (!enabled_ || !sliderRect_.PtInRect(point))
        return FALSE;
    dragging_ = 1;
    return TRUE;
}

void CQVTDrawnSlider::DragTo(CPoint point, CDC* dc)
{
    if (dragging_ && TrackPoint(point) && dc)
        Draw(*dc);
}

void CQVTDrawnSlider::EndDrag(CPoint point, CDC* dc)
{
    if (!dragging_)
        return;
    dragging_ = 0;
    TrackPoint(point);
    if (dc)
        Draw(*dc);
}

BOOL CQVTDrawnSlider::TrackPoint(CPoint point)
{
    if (!enabled_)
        return FALSE;
    const float x = static_cast<float>(point.x - sliderRect_.left);
    const float y = static_cast<float>(point.y - sliderRect_.top);
    const float x1 = static_cast<float>(start_.x), y1 = static_cast<float>(start_.y);
    const float x2 = static_cast<float>(end_.x), y2 = static_cast<float>(end_.y);
    const float span = maximum_ - minimum_;
    float value;
    if (options_.vertical) {
        const bool beforeStart = options_.reversed ? y < y1 : y > y1;
        const bool beyondEnd = options_.reversed ? y > y2 : y < y2;
        if (beforeStart)
            value = minimum_;
        else if (beyondEnd)
            value = maximum_;
        else if (y1 == y2)
            value = minimum_;
        else if (options_.faderLaw)
            value = minimum_ + span * (std::pow(10.0f, (y - y1) / (y2 - y1)) - 1.0f) / 9.0f;
        else
            value = minimum_ + span * (y1 - y) / (y1 - y2);
    } else {
        const bool beforeStart = options_.reversed ? x > x1 : x < x1;
        const bool beyondEnd = options_.reversed ? x < x2 : x > x2;
        if (beforeStart)
            value = minimum_;
        else if (beyondEnd)
            value = maximum_;
        else
            value = x1 != x2 ? minimum_ + span * (x - x1) / (x2 - x1) : minimum_;
    }
    if (options_.twoPosition)
        value = value < minimum_ + span * 0.5f ? minimum_ : maximum_;
    if (value == value_)
        return FALSE;
    value_ = value;
    InvalidateLabel();
    if (callback_)
        callback_(id_, value_, user_);
    return TRUE;
}

CPoint CQVTDrawnSlider::ThumbTopLeft() const
{
    const int thumbWidth = thumb_ ? GetBitmapWidth(*thumb_) : 0;
    const int thumbHeight = thumb_ ? GetBitmapHeight(*thumb_) : 0;
    const float span = maximum_ - minimum_;
    const double fraction = span != 0.0f ? (value_ - minimum_) / span : 0.0;
    if (options_.vertical) {
        if (span == 0.0f)
            return {start_.x, start_.y - thumbHeight / 2};
        if (options_.faderLaw)
            return {start_.x, static_cast<int>((end_.y - start_.y) * std::log10(fraction * 9 + 1) + start_.y + 0.5) -
                                  thumbHeight / 2};
        return {start_.x, static_cast<int>(start_.y - (start_.y - end_.y) * fraction - thumbHeight * 0.5)};
    }
    const double centre = span != 0.0f ? start_.x + (end_.x - start_.x) * fraction : start_.x;
    return {static_cast<int>(centre - thumbWidth * 0.5), start_.y};
}

void CQVTDrawnSlider::Draw(CDC& dc)
{
    if (!enabled_ || !background_ || drawWidth_ <= 0 || drawHeight_ <= 0)
        return;
    const int backgroundWidth = GetBitmapWidth(*background_);
    const int backgroundHeight = GetBitmapHeight(*background_);
    const int width = options_.vertical ? drawWidth_ : backgroundWidth;
    const int height = options_.vertical ? drawHeight_ : backgroundHeight;
    CBitmap offscreen;
    offscreen.CreateBitmap(width, height, 1, 32, nullptr);
    CDC canvas;
    canvas.CreateCompatibleDC(&dc);
    CBitmap* oldCanvas = canvas.SelectObject(&offscreen);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(background_);
    if (width == backgroundWidth && height == backgroundHeight)
        canvas.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    else
        canvas.StretchBlt(0, 0, width, height, &memory, 0, 0, backgroundWidth, backgroundHeight, SRCCOPY);
    memory.SelectObject(old);
    const CPoint at = ThumbTopLeft();
    if (thumb_) {
        const int thumbHeight = GetBitmapHeight(*thumb_);
        if (!options_.vertical && fill_ && at.x > 0)
            Blit(canvas, 0, 0, at.x, thumbHeight, *fill_, 0, 0);
        // The layer draws in true colour without per-pixel alpha on
        // bitmaps, so a blended thumb is copied.
        Blit(canvas, at.x, at.y, GetBitmapWidth(*thumb_), thumbHeight, *thumb_, 0, 0);
    }
    dc.BitBlt(sliderRect_.left, sliderRect_.top, width, height, &canvas, 0, 0, SRCCOPY);
    canvas.SelectObject(oldCanvas);
}

void CQVTDrawnSwitch::Init(const RECT& switchRect, CWnd* owner, CQVTBitmap* offStrip, CQVTBitmap* onStrip, int id,
                           const RECT& labelRect, BOOL lock, CQVTBitmap* mask, DrawnControlCallback callback,
                           void* user)
{
    switchRect_ = switchRect;
    owner_ = owner;
    offStrip_ = offStrip;
    onStrip_ = onStrip;
    id_ = id;
    labelRect_ = labelRect;
    lock_ = lock;
    mask_ = mask;
    callback_ = callback;
    user_ = user;
    disabledImage_ = nullptr;
    enabled_ = TRUE;
}

void CQVTDrawnSwitch::SetState(int state, int notify)
{
    if (Inert() || state == state_)
        return;
    state_ = state;
    if (notify && callback_)
        callback_(id_, state_ ? 1.0f : 0.0f, user_);
}

void CQVTDrawnSwitch::Press(CDC* dc)
{
    if (Inert())
        return;
    pressed_ = 1;
    if (dc)
        Draw(*dc);
}

void CQVTDrawnSwitch::Release(CDC* dc)
{
    if (Inert() || !pressed_)
        return;
    pressed_ = 0;
    if (dc)
        Draw(*dc);
}

void CQVTDrawnSwitch::Draw(CDC& dc)
{
    const CPoint at = switchRect_.TopLeft();
    if (!enabled_ && disabledImage_) {
        BlitSkinFrame(dc, at, *disabledImage_, 0, GetBitmapWidth(*disabledImage_), GetBitmapHeight(*disabledImage_),
                      mask_, 0);
        return;
    }
    if (!offStrip_)
        return;
    CQVTBitmap* strip = enabled_ && state_ && onStrip_ ? onStrip_ : offStrip_;
    const int frameHeight = GetBitmapHeight(*strip) / 2;
    const int sourceY = enabled_ ? GetBitmapHeight(*offStrip_) / 2 * pressed_ : 0;
    BlitSkinFrame(dc, at, *strip, sourceY, GetBitmapWidth(*strip), frameHeight, mask_, sourceY);
}
