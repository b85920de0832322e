#include "shellui/BitmapKnob.h"

#include "shellui/BitmapButtons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.141592653;

} // namespace

CQVTBitmapTumami::~CQVTBitmapTumami()
{
    tip_.Destroy();
}

BOOL CQVTBitmapTumami::Create(const RECT& windowRect, CWnd* parent, CQVTBitmap* face, int minimum, int maximum,
                              int stepCount, UINT id, const RECT& labelRect, int angleMinimum, int angleMaximum,
                              BOOL fixedPoint, const Look& look)
{
    face_ = face;
    minimum_ = minimum;
    maximum_ = maximum;
    stepCount_ = stepCount > 0 ? stepCount : 1;
    stepSize_ = (maximum - minimum) / stepCount_;
    id_ = id;
    labelRect_ = labelRect;
    angleMinimum_ = angleMinimum;
    angleMaximum_ = angleMaximum;
    angle_ = angleMinimum;
    fixedPoint_ = fixedPoint;
    look_ = look;
    tooltipEnabled_ = TRUE;
    showValueTip_ = TRUE;
    return CreateEx(0, kSkinControlClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, windowRect, parent, id);
}

void CQVTBitmapTumami::Notify(UINT message, LPARAM lParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, id_, lParam);
}

void CQVTBitmapTumami::InvalidateLabel()
{
    CWnd* parent = GetParent();
    if (parent && !labelRect_.IsRectEmpty())
        parent->InvalidateRect(&labelRect_);
}

void CQVTBitmapTumami::SetPos(int value, int notify)
{
    value = std::clamp(value, minimum_, maximum_);
    if (value == position_)
        return;
    position_ = value;
    InvalidateLabel();
    if (maximum_ != minimum_)
        angle_ = angleMinimum_ + static_cast<double>(angleMaximum_ - angleMinimum_) * (position_ - minimum_) /
                                     (maximum_ - minimum_);
    if (notify == 1)
        Notify(UWM_KNOB_POS, position_);
    if (GetSafeHwnd())
        Invalidate();
}

void CQVTBitmapTumami::SetRange(int minimum, int maximum, int stepCount)
{
    if (minimum != -1)
        minimum_ = minimum;
    if (maximum != -1)
        maximum_ = maximum;
    if (stepCount != -1 && stepCount > 0) {
        stepCount_ = stepCount;
        stepSize_ = (maximum_ - minimum_) / stepCount_;
    }
}

void CQVTBitmapTumami::SetTipText(LPCSTR text, BOOL activate)
{
    tipText_ = text ? text : "";
    if (tipText_.empty()) {
        tooltipEnabled_ = FALSE;
        return;
    }
    tip_.SetText(tipText_.c_str(), activate);
}

std::string CQVTBitmapTumami::ValueText() const
{
    char text[32];
    if (fixedPoint_)
        std::snprintf(text, sizeof text, "%.1f", position_ / 65536.0);
    else
        std::snprintf(text, sizeof text, "%d", position_);
    return text;
}

void CQVTBitmapTumami::ShowValueOnTip()
{
    tip_.SetText(ValueText().c_str(), TRUE);
}

void CQVTBitmapTumami::AngleFromPoint(CPoint point)
{
    if (!face_ || angleMaximum_ == angleMinimum_)
        return;
    const int halfWidth = GetBitmapWidth(*face_) / 2;
    const int dx = point.x - halfWidth;
    const int dy = point.y - GetBitmapHeight(*face_) / 2;
    if (dx == 0 && dy == 0)
        return;
    const bool right = point.x > halfWidth;
    if (m_stopAtEnds && ((right && angle_ == angleMinimum_) || (!right && angle_ == angleMaximum_)))
        return;
    double angle;
    if (dx == 0)
        angle = dy < 0 ? 180.0 : 0.0;
    else
        angle = (right ? 360.0 : 0.0) - std::atan2(dx, dy) * 180.0 / kPi;
    angle_ = std::clamp(angle, static_cast<double>(angleMinimum_), static_cast<double>(angleMaximum_));
    position_ = static_cast<int>(minimum_ + static_cast<double>(maximum_ - minimum_) * (angle_ - angleMinimum_) /
                                                (angleMaximum_ - angleMinimum_));
}

CPoint CQVTBitmapTumami::IndicatorCentre() const
{
    const int w = face_ ? GetBitmapWidth(*face_) : 0;
    const int h = face_ ? GetBitmapHeight(*face_) : 0;
    const double r = angle_ * kPi / 180.0;
    return {w / 2 - static_cast<int>(std::floor(std::sin(r) * look_.indicatorRadius)),
            h / 2 + static_cast<int>(std::floor(std::cos(r) * look_.indicatorRadius))};
}

void CQVTBitmapTumami::DrawIndicator(CDC& dc)
{
    const CPoint centre = IndicatorCentre();
    const int radius = look_.dotRadius;
    if (look_.dot) {
        BlitSkinFrame(dc, CPoint(centre.x - radius, centre.y - radius), *look_.dot, 0, GetBitmapWidth(*look_.dot),
                      GetBitmapHeight(*look_.dot), look_.dotMask, 0);
        return;
    }
    CPen pen(PS_SOLID, 1, look_.dotColour);
    CBrush brush(look_.dotColour);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CQVTBitmapTumami::Draw(CDC& dc)
{
    if (!face_ || !face_->GetSafeHandle())
        return;
    const int w = GetBitmapWidth(*face_);
    const int h = GetBitmapHeight(*face_);
    if (look_.faceMask) {
        BlitSkinFrame(dc, CPoint(0, 0), *face_, 0, w, h, look_.faceMask, 0);
        DrawIndicator(dc);
    } else {
        CBitmap offscreen;
        offscreen.CreateBitmap(w, h, 1, 32, nullptr);
        CDC canvas;
        canvas.CreateCompatibleDC(&dc);
        CBitmap* old = canvas.SelectObject(&offscreen);
        BlitSkinFrame(canvas, CPoint(0, 0), *face_, 0, w, h, nullptr, 0);
        DrawIndicator(canvas);
        dc.BitBlt(0, 0, w, h, &canvas, 0, 0, SRCCOPY);
        canvas.SelectObject(old);
    }
    if (focusFrame_)
        DrawFocusFrame(*this, dc);
}

LRESULT CQVTBitmapTumami::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_stopAtEnds = TRUE;
        position_ = -1;
        labelWhileDragging_ = TRUE;
        m_springBack = FALSE;
        focusFrame_ = FALSE;
        if (tooltipEnabled_)
            tip_.Create(*this);
        break;
    case WM_LBUTTONDOWN:
        if (m_enabled) {
            Notify(UWM_KNOB_PRESS, 0);
            SetCapture();
        }
        return 0;
    case WM_MOUSELEAVE:
        tip_.Leave();
        return 0;
    case WM_MOUSEMOVE:
        if (!m_enabled)
            return 0;
        if (GetCapture() == this) {
            AngleFromPoint(CPoint(lParam));
            Notify(UWM_KNOB_POS, position_);
            if (labelWhileDragging_)
                InvalidateLabel();
            DrawControlNow(*this);
            if (tooltipEnabled_ && showValueTip_)
                ShowValueOnTip();
            else if (tooltipEnabled_)
                tip_.Activate(FALSE);
        }
        if (tooltipEnabled_ && (ToolTipsWanted() || showValueTip_))
            tip_.OnMouseMove(*this, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (!m_enabled || GetCapture() != this)
            return 0;
        ReleaseCapture();
        if (m_springBack)
            SetPos(0, 1);
        else
            AngleFromPoint(CPoint(lParam));
        Invalidate();
        Notify(UWM_KNOB_POS, position_);
        Notify(UWM_KNOB_RELEASE, position_);
        InvalidateLabel();
        if (tooltipEnabled_ && showValueTip_) {
            if (!tipText_.empty())
                tip_.SetText(tipText_.c_str(), ToolTipsWanted());
            else
                tip_.Activate(FALSE);
        } else if (tooltipEnabled_) {
            tip_.Activate(ToolTipsWanted());
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (m_enabled)
            Notify(UWM_KNOB_RBUTTON, 0);
        if (message == WM_RBUTTONDOWN)
            return 0;
        break;
    case WM_MOUSEWHEEL:
        return 0;
    case WM_PAINT:
        return PaintControl(*this);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
