#include "bridgeui/Controls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bridge {

void BitmapSwitch::SetCheck(int32_t state, bool notify)
{
    state = state != 0 ? 1 : 0;
    if (state == state_)
        return;
    state_ = state;
    if (notify && notify_)
        notify_(kSwitchToggled, id_, state_);
}

bool BitmapSwitch::ButtonDown()
{
    if (Inert())
        return false;
    pressed_ = true;
    return true;
}

void BitmapSwitch::ButtonUp(bool right)
{
    if (Inert() || !pressed_)
        return;
    pressed_ = false;
    state_ = 1 - state_;
    if (notify_)
        notify_(kSwitchToggled, id_, state_ + (right ? kRightButtonToggle : 0));
}

BitmapSwitch::Face BitmapSwitch::face() const
{
    if (!enabled_)
        return hasDisabledImage_ ? kDisabledImage : kNothing;
    if (state_ == 1)
        return pressed_ ? kOnPressed : kOnNormal;
    return pressed_ ? kOffPressed : kOffNormal;
}

void BitmapKnob::SetRange(int32_t minimum, int32_t maximum, bool twoState)
{
    if (minimum != -1)
        minimum_ = minimum;
    if (maximum != -1)
        maximum_ = maximum;
    twoState_ = twoState;
}

double BitmapKnob::AngleOf(int32_t value) const
{
    if (maximum_ == minimum_)
        return shape_.minAngle;
    return shape_.minAngle + static_cast<double>(shape_.maxAngle - shape_.minAngle) * (static_cast<double>(value) - minimum_) /
                                 (static_cast<double>(maximum_) - minimum_);
}

void BitmapKnob::SetPos(int32_t value, bool notify)
{
    value = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    if (value != value_) {
        value_ = value;
        angle_ = AngleOf(value);
    }
    if (notify)
        Tell(kKnobValue, value_);
}

int32_t BitmapKnob::PointToValue(int x, int y)
{
    const int dx = x - shape_.width / 2;
    const int dy = y - shape_.height / 2;
    double angle = 0.0;
    if (dx == 0) {
        if (dy == 0)
            return value_;
        angle = dy > 0 ? 0.0 : 180.0;
    } else {
        angle = (x > shape_.width / 2 ? 360.0 : 0.0) - std::atan2(dx, dy) * 180.0 / 3.141592653;
    }
    angle = std::clamp(angle, static_cast<double>(shape_.minAngle), static_cast<double>(shape_.maxAngle));
    const double span = static_cast<double>(shape_.maxAngle) - shape_.minAngle;
    double value = minimum_;
    if (span != 0.0)
        value += (angle - shape_.minAngle) * (static_cast<double>(maximum_) - minimum_) / span;
    value_ = static_cast<int32_t>(std::trunc(value));
    angle_ = angle;
    if (twoState_) {
        value_ = value_ > 32768 ? 65536 : 0;
        angle_ = AngleOf(value_);
    }
    return value_;
}

void BitmapKnob::LeftButtonDown(int x, int y)
{
    Tell(kKnobPressed, 0);
    dragging_ = true;
    if (keyboardForm_)
        PointToValue(x, y);
}

void BitmapKnob::MouseMove(int x, int y)
{
    if (!dragging_)
        return;
    Tell(kKnobValue, PointToValue(x, y));
}

void BitmapKnob::LeftButtonUp(int x, int y)
{
    if (!dragging_)
        return;
    dragging_ = false;
    Tell(kKnobValue, PointToValue(x, y));
}

int32_t BitmapKnob::BaseStep() const
{
    return fixedPoint_ ? static_cast<int32_t>(stepMultiplier_ * 0.1 * 65536) : stepMultiplier_;
}

int32_t BitmapKnob::RepeatStep() const
{
    const int32_t m = stepMultiplier_;
    int32_t step = BaseStep();
    const int64_t distance = std::llabs(static_cast<int64_t>(value_) - repeatStart_);
    if (fixedPoint_) {
        const int64_t units = distance / 65536;
        if (units > 5 * m)
            step += m * 65536;
        if (units > 100 * m)
            step += 10 * m * 65536;
        if (units > 1000 * m)
            step += 100 * m * 65536;
    } else {
        if (distance > 50 * m)
            step += 10 * m;
        if (distance > 1000 * m)
            step += 100 * m;
    }
    return step;
}

void BitmapKnob::KeyDown(Key key, bool repeat)
{
    if (!repeat) {
        repeating_ = false;
    } else if (!repeating_) {
        repeating_ = true;
        repeatStart_ = value_;
    }
    const int64_t step = repeating_ ? RepeatStep() : BaseStep();
    const int64_t moved = key == kUp || key == kRight ? int64_t{value_} + step : int64_t{value_} - step;
    SetPos(static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX)), true);
}

void BitmapKnob::PointerCentre(int* x, int* y) const
{
    const double radians = angle_ * 3.141592653589793 / 180.0;
    *x = shape_.width / 2 - static_cast<int>(std::floor(std::sin(radians) * shape_.radius));
    *y = shape_.height / 2 + static_cast<int>(std::floor(std::cos(radians) * shape_.radius));
}

} // namespace bridge
