#include "shellui/AppObject.h"
#include "shellui/DrawnControls.h"

#include "resource_editor_views.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.141592653;

std::string Format(const char* format, auto value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void CQVTDrawnKnob::Init(const RECT& knobRect, const RECT& labelRect, CWnd* owner, CQVTBitmap* filmStrip,
                         float minimum, float maximum, int id, int frameCount, float angleMinimum, float angleMaximum,
                         int ownerTag, DrawnControlCallback callback, void* user)
{
    knobRect_ = knobRect;
    labelRect_ = labelRect;
    owner_ = owner;
    filmStrip_ = filmStrip;
    minimum_ = minimum;
    maximum_ = maximum;
    id_ = id;
    angleMinimum_ = angleMinimum;
    angleMaximum_ = angleMaximum;
    m_ownerTag = ownerTag;
    callback_ = callback;
    user_ = user;
    // Far outside any range, so the first assignment always counts.
    value_ = 65535.0f;
    lastValue_ = 65535.0f;
    SetValue(minimum + (maximum - minimum) * 0.5f, nullptr, 0);
    dragging_ = FALSE;
    frameStep_ = frameCount > 1 ? (maximum - minimum) / static_cast<float>(frameCount - 1) : 0.0f;
}

void CQVTDrawnKnob::InvalidateLabel()
{
    if (owner_ && owner_->GetSafeHwnd() && !labelRect_.IsRectEmpty())
        owner_->InvalidateRect(&labelRect_);
}

void CQVTDrawnKnob::SetValue(float value, CDC* dc, int notify)
{
    value = std::fmin(std::fmax(value, minimum_), maximum_);
    if (value == value_)
        return;
    value_ = value;
    lastValue_ = value;
    angle_ = maximum_ != minimum_
                 ? angleMinimum_ + (angleMaximum_ - angleMinimum_) * (value - minimum_) / (maximum_ - minimum_)
                 : angleMinimum_;
    if (notify && callback_)
        callback_(id_, value_, user_);
    if (dc)
        Draw(*dc);
    InvalidateLabel();
}

BOOL CQVTDrawnKnob::BeginDrag(CPoint point)
{
    if (!knobRect_.PtInRect(point))
        return FALSE;
    dragging_ = TRUE;
    return TRUE;
}

void CQVTDrawnKnob::DragTo(CPoint point, CDC* dc)
{
    if (!dragging_)
        return;
    TrackPoint(point);
    if (dc)
        Draw(*dc);
}

void CQVTDrawnKnob::EndDrag(CPoint point, CDC* dc)
{
    if (!dragging_)
        return;
    dragging_ = FALSE;
    TrackPoint(point);
    lastValue_ = -1.0f;
    if (dc)
        Draw(*dc);
}

void CQVTDrawnKnob::TrackPoint(CPoint point)
{
    const int halfWidth = knobRect_.Width() / 2;
    const int dx = point.x - knobRect_.left - halfWidth;
    const int dy = point.y - knobRect_.top - knobRect_.Height() / 2;
    if (dx == 0 && dy == 0)
        return;
    double angle;
    if (dx == 0) {
        if (lastValue_ == maximum_)
            angle = angleMaximum_;
        else if (lastValue_ == minimum_)
            angle = angleMinimum_;
        else
            angle = dy < 0 ? 180.0 : 0.0;
    } else if (point.x - knobRect_.left > halfWidth) {
        // A knob at its minimum does not jump across the gap at the bottom.
        angle = lastValue_ == minimum_ ? angleMinimum_ : 360.0 - std::atan2(dx, dy) * 180.0 / kPi;
    } else {
        angle = lastValue_ == maximum_ ? angleMaximum_ : -std::atan2(dx, dy) * 180.0 / kPi;
    }
    angle = std::fmin(std::fmax(angle, static_cast<double>(angleMinimum_)), static_cast<double>(angleMaximum_));
    angle_ = angle;
    const double angleSpan = angleMaximum_ - angleMinimum_;
    value_ = static_cast<float>(angleSpan != 0.0 ? minimum_ + (maximum_ - minimum_) * (angle - angleMinimum_) / angleSpan
                                                 : minimum_);
    lastValue_ = value_;
    InvalidateLabel();
    if (callback_)
        callback_(id_, value_, user_);
}

int CQVTDrawnKnob::FrameIndex() const
{
    return frameStep_ > 0.0f ? static_cast<int>(std::floor((value_ - minimum_) / frameStep_ + 0.5)) : 0;
}

std::string CQVTDrawnKnob::ValueText(bool* minusInfinity) const
{
    if (minusInfinity)
        *minusInfinity = false;
    switch (m_textKind) {
    case kTextFloat:
        return Format("%f", static_cast<double>(value_));
    case kTextInteger:
        return Format("%d", static_cast<int>(value_));
    case kTextPan: {
        const float half = (maximum_ - minimum_) * 0.5f;
        if (value_ < half)
            return value_ == minimum_ ? "L" : Format("L%d", static_cast<int>(std::fabs((value_ - half) / half * 100)));
        if (value_ > half)
            return value_ == maximum_ ? "R" : Format("R%d", static_cast<int>((value_ - half) / half * 100));
        return "C";
    }
    case kTextDecibel: {
        if (value_ > 0.0f)
            return Format("%.1f", std::log(static_cast<double>(value_)) / std::log(2.0) * 6);
        if (minusInfinity)
            *minusInfinity = true;
        CString text;
        text.LoadString(IDS_MINUS_INFINITY);
        return static_cast<LPCSTR>(text);
    }
    default:
        return {};
    }
}

void CQVTDrawnKnob::Draw(CDC& dc)
{
    if (filmStrip_ && filmStrip_->GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(filmStrip_);
        dc.BitBlt(knobRect_.left, knobRect_.top, knobRect_.Width(), knobRect_.Height(), &memory, 0,
                  FrameIndex() * knobRect_.Height(), SRCCOPY);
        memory.SelectObject(old);
    }
    if (!m_showText)
        return;
    bool minusInfinity = false;
    const std::string text = ValueText(&minusInfinity);
    if (text.empty())
        return;
    CRect place = knobRect_;
    place.OffsetRect(0, 1);
    CFont* font = nullptr;
    if (CQVTMDIApp* app = GetQvtApp())
        font = app->GetFont(minusInfinity ? UiFont12 : ArialFont9);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(text, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        dc.SelectObject(oldFont);
}
