#include "shellui/TouchGestures.h"

#include <algorithm>
#include <cmath>

HRESULT InertiaProcessor::put_DesiredDeceleration(float deceleration)
{
    if (!(deceleration > 0))
        return E_INVALIDARG;
    deceleration_ = deceleration;
    return S_OK;
}

HRESULT InertiaProcessor::put_DesiredAngularDeceleration(float deceleration)
{
    if (!(deceleration > 0))
        return E_INVALIDARG;
    angularDeceleration_ = deceleration;
    return S_OK;
}

HRESULT InertiaProcessor::put_InitialOriginX(float x)
{
    originX_ = x;
    return S_OK;
}

HRESULT InertiaProcessor::put_InitialOriginY(float y)
{
    originY_ = y;
    return S_OK;
}

HRESULT InertiaProcessor::put_InitialVelocityX(float v)
{
    velocityX_ = v;
    return S_OK;
}

HRESULT InertiaProcessor::put_InitialVelocityY(float v)
{
    velocityY_ = v;
    return S_OK;
}

HRESULT InertiaProcessor::put_InitialAngularVelocity(float v)
{
    angularVelocity_ = v;
    return S_OK;
}

HRESULT InertiaProcessor::Process(DWORD time, BOOL* completed)
{
    if (completed)
        *completed = FALSE;
    if (!running_) {
        running_ = TRUE;
        lastTime_ = time;
        totals_ = ManipulationDeltaValues{};
        totals_.x = originX_;
        totals_.y = originY_;
        return events_ ? events_->ManipulationStarted(originX_, originY_) : S_OK;
    }
    const float dt = static_cast<float>(time - lastTime_);
    lastTime_ = time;
    // The speed falls linearly; the distance is the mean speed over the step.
    const float speed = std::hypot(velocityX_, velocityY_);
    const float slower = deceleration_ > 0 ? std::max(speed - deceleration_ * dt, 0.0f) : 0.0f;
    const float moved = (speed + slower) / 2 * dt;
    ManipulationDeltaValues d;
    if (speed > 0) {
        d.translationDeltaX = velocityX_ / speed * moved;
        d.translationDeltaY = velocityY_ / speed * moved;
        velocityX_ *= slower / speed;
        velocityY_ *= slower / speed;
    }
    const float spin = std::fabs(angularVelocity_);
    const float slowerSpin = angularDeceleration_ > 0 ? std::max(spin - angularDeceleration_ * dt, 0.0f) : 0.0f;
    if (spin > 0) {
        d.rotationDelta = std::copysign((spin + slowerSpin) / 2 * dt, angularVelocity_);
        angularVelocity_ = std::copysign(slowerSpin, angularVelocity_);
    }
    totals_.x += d.translationDeltaX;
    totals_.y += d.translationDeltaY;
    totals_.cumulativeTranslationX += d.translationDeltaX;
    totals_.cumulativeTranslationY += d.translationDeltaY;
    totals_.cumulativeRotation += d.rotationDelta;
    d.x = totals_.x;
    d.y = totals_.y;
    d.cumulativeTranslationX = totals_.cumulativeTranslationX;
    d.cumulativeTranslationY = totals_.cumulativeTranslationY;
    d.cumulativeRotation = totals_.cumulativeRotation;
    HRESULT result = events_ ? events_->ManipulationDelta(d) : S_OK;
    if (slower == 0 && slowerSpin == 0) {
        running_ = FALSE;
        if (completed)
            *completed = TRUE;
        if (events_)
            result = events_->ManipulationCompleted({totals_.x, totals_.y, totals_.cumulativeTranslationX,
                                                     totals_.cumulativeTranslationY, 1, 0,
                                                     totals_.cumulativeRotation});
    }
    return result;
}
