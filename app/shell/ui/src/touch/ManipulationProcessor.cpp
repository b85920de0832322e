#include "shellui/TouchGestures.h"

#include <cmath>

ManipulationProcessor::Shape ManipulationProcessor::Measure() const
{
    Shape s;
    if (contacts_.empty())
        return s;
    for (const auto& [id, p] : contacts_) {
        s.cx += p.first;
        s.cy += p.second;
    }
    const float n = static_cast<float>(contacts_.size());
    s.cx /= n;
    s.cy /= n;
    for (const auto& [id, p] : contacts_)
        s.spread += std::hypot(p.first - s.cx, p.second - s.cy);
    s.spread /= n;
    if (contacts_.size() >= 2) {
        const auto& a = contacts_.begin()->second;
        const auto& b = std::next(contacts_.begin())->second;
        s.angle = std::atan2(b.second - a.second, b.first - a.first);
    }
    return s;
}

HRESULT ManipulationProcessor::ProcessDownWithTime(DWORD id, float x, float y, DWORD time)
{
    HRESULT result = S_OK;
    if (contacts_.empty()) {
        totals_ = ManipulationDeltaValues{};
        velocityX_ = velocityY_ = angularVelocity_ = 0;
        if (events_)
            result = events_->ManipulationStarted(x, y);
    }
    contacts_[id] = {x, y};
    reference_ = Measure(); // a new finger moves nothing by itself
    lastTime_ = time;
    return result;
}

HRESULT ManipulationProcessor::ProcessMoveWithTime(DWORD id, float x, float y, DWORD time)
{
    auto it = contacts_.find(id);
    if (it == contacts_.end())
        return E_INVALIDARG;
    it->second = {x, y};
    const Shape now = Measure();
    ManipulationDeltaValues d;
    d.x = now.cx;
    d.y = now.cy;
    d.translationDeltaX = now.cx - reference_.cx;
    d.translationDeltaY = now.cy - reference_.cy;
    if (contacts_.size() >= 2 && reference_.spread > 0) {
        d.scaleDelta = now.spread / reference_.spread;
        d.expansionDelta = now.spread - reference_.spread;
        d.rotationDelta = now.angle - reference_.angle;
    }
    totals_.cumulativeTranslationX += d.translationDeltaX;
    totals_.cumulativeTranslationY += d.translationDeltaY;
    totals_.cumulativeScale *= d.scaleDelta;
    totals_.cumulativeExpansion += d.expansionDelta;
    totals_.cumulativeRotation += d.rotationDelta;
    d.cumulativeTranslationX = totals_.cumulativeTranslationX;
    d.cumulativeTranslationY = totals_.cumulativeTranslationY;
    d.cumulativeScale = totals_.cumulativeScale;
    d.cumulativeExpansion = totals_.cumulativeExpansion;
    d.cumulativeRotation = totals_.cumulativeRotation;
    if (time > lastTime_) {
        const float dt = static_cast<float>(time - lastTime_);
        velocityX_ = d.translationDeltaX / dt;
        velocityY_ = d.translationDeltaY / dt;
        angularVelocity_ = d.rotationDelta / dt;
        lastTime_ = time;
    }
    reference_ = now;
    return events_ ? events_->ManipulationDelta(d) : S_OK;
}

HRESULT ManipulationProcessor::ProcessUpWithTime(DWORD id, float x, float y, DWORD time)
{
    auto it = contacts_.find(id);
    if (it == contacts_.end())
        return E_INVALIDARG;
    it->second = {x, y};
    if (time > lastTime_ + 100)
        velocityX_ = velocityY_ = angularVelocity_ = 0; // held still before lifting
    contacts_.erase(it);
    if (!contacts_.empty()) {
        reference_ = Measure();
        return S_OK;
    }
    totals_.x = x;
    totals_.y = y;
    return Complete();
}

HRESULT ManipulationProcessor::CompleteManipulation()
{
    if (contacts_.empty())
        return S_OK;
    const Shape last = Measure();
    contacts_.clear();
    totals_.x = last.cx;
    totals_.y = last.cy;
    return Complete();
}

HRESULT ManipulationProcessor::Complete()
{
    if (!events_)
        return S_OK;
    return events_->ManipulationCompleted({totals_.x, totals_.y, totals_.cumulativeTranslationX,
                                           totals_.cumulativeTranslationY, totals_.cumulativeScale,
                                           totals_.cumulativeExpansion, totals_.cumulativeRotation});
}
