#include "builtin/gui/DisplayScale.h"

#include <cmath>
#include <limits>

DisplayScale::DisplayScale(float min, float max)
{
    // Unset ends compare unequal to anything, so the first limits always take.
    limitMin = limitMax = visibleMin = visibleMax = std::numeric_limits<float>::quiet_NaN();
    SetLimits(min, max);
}

void DisplayScale::SetLimits(float min, float max)
{
    if (min == limitMin && max == limitMax)
        return;
    limitMin = min;
    limitMax = max;
    logLimitMin = std::log10(min);
    logLimitMax = std::log10(max);
    SetRange(min, max);
    defaultMin = min;
    defaultMax = max;
}

void DisplayScale::SetRange(float min, float max)
{
    if (min == visibleMin && max == visibleMax)
        return;
    visibleMin = std::max(min, limitMin);
    visibleMax = std::min(max, limitMax);
    logVisibleMin = std::log10(visibleMin);
    logVisibleMax = std::log10(visibleMax);
    NotifyListeners();
}

void DisplayScale::NotifyListeners()
{
    // Newest first; a listener may remove itself while being told.
    for (int i = listeners_.size(); --i >= 0;) {
        if (i >= listeners_.size())
            continue;
        listeners_.getUnchecked(i)->ScaleChanged(this);
    }
}

float DisplayScale::ValueToPosition(float v) const
{
    v = juce::jlimit(std::min(visibleMin, visibleMax), std::max(visibleMin, visibleMax), v);
    const float len = static_cast<float>(length);
    float p = type == kLogarithmic ? (std::log10(v) - logVisibleMin) * len / (logVisibleMax - logVisibleMin)
                                   : (v - visibleMin) * len / (visibleMax - visibleMin);
    return inverted ? len - p : p;
}

float DisplayScale::PositionToValue(float p) const
{
    const float len = static_cast<float>(length);
    if (inverted)
        p = len - p;
    if (type == kLogarithmic)
        return std::pow(10.0f, (logVisibleMax - logVisibleMin) * p / len + logVisibleMin);
    return (visibleMax - visibleMin) * p / len + visibleMin;
}

float DisplayScale::GetVisibleMin(int kind) const
{
    if (kind == -1)
        kind = type == kLogarithmic ? 1 : 0;
    return kind == 0 ? visibleMin : kind == 1 ? logVisibleMin : 0.0f;
}

float DisplayScale::GetVisibleMax(int kind) const
{
    if (kind == -1)
        kind = type == kLogarithmic ? 1 : 0;
    return kind == 0 ? visibleMax : kind == 1 ? logVisibleMax : 0.0f;
}

void DisplayScale::Zoom(int steps, int position)
{
    if (length <= 0 || !zoomable || (type != kLinear && type != kLogarithmic))
        return;
    const bool log = type == kLogarithmic;
    const float lo = log ? logVisibleMin : visibleMin;
    const float hi = log ? logVisibleMax : visibleMax;
    const float span = hi - lo;
    if (span <= 0.0f)
        return;
    const float pos = inverted ? static_cast<float>(length - position) : static_cast<float>(position);
    const float anchor = span * pos / static_cast<float>(length) + lo;
    const float s = static_cast<float>(steps) * zoomStep;
    float next = steps < 0 ? (1.0f - s) * span : span / (1.0f + s);
    next = std::max(next, log ? minLogSpan : minLinearSpan);
    const float d = next - span;
    const float u = (hi - anchor) * d / span;
    if (log)
        SetRange(std::pow(10.0f, lo - (d - u)), std::pow(10.0f, hi + u));
    else
        SetRange(lo - (d - u), hi + u);
}

void DisplayScale::Pan(int pixels)
{
    if (!draggable || length <= 0 || (type != kLinear && type != kLogarithmic))
        return;
    if (inverted)
        pixels = -pixels;
    const bool log = type == kLogarithmic;
    const float lo = log ? logVisibleMin : visibleMin;
    const float hi = log ? logVisibleMax : visibleMax;
    const float limitLo = log ? logLimitMin : limitMin;
    const float limitHi = log ? logLimitMax : limitMax;
    float f = -(hi - lo) * static_cast<float>(pixels) / static_cast<float>(length);
    f = std::max(f, limitLo - lo);
    f = std::min(f, limitHi - hi);
    if (f == 0.0f)
        return;
    if (log)
        SetRange(std::pow(10.0f, lo + f), std::pow(10.0f, hi + f));
    else
        SetRange(lo + f, hi + f);
}

void DisplayScale::AddListener(Listener* listener)
{
    if (listener)
        listeners_.addIfNotAlreadyThere(listener);
}

void DisplayScale::RemoveListener(Listener* listener)
{
    listeners_.removeAllInstancesOf(listener);
}
