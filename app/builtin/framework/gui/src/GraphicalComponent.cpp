#include "builtin/gui/GraphicalComponent.h"

#include <algorithm>

GraphicalComponent::~GraphicalComponent()
{
    if (xScale_)
        xScale_->RemoveListener(this);
    if (yScale_ && yScale_ != xScale_)
        yScale_->RemoveListener(this);
}

void GraphicalComponent::SetMargins(int top, int bottom, int left, int right)
{
    top_ = top;
    bottom_ = bottom;
    left_ = left;
    right_ = right;
    XScaleChanged();
    YScaleChanged();
    SizeChanged();
    NotifyLayerChanged();
}

void GraphicalComponent::SetScales(DisplayScale* x, DisplayScale* y)
{
    if (xScale_ && xScale_ != x)
        xScale_->RemoveListener(this);
    if (yScale_ && yScale_ != y)
        yScale_->RemoveListener(this);
    xScale_ = x;
    yScale_ = y;
    if (x)
        x->AddListener(this);
    if (y)
        y->AddListener(this);
}

void GraphicalComponent::ScaleChanged(DisplayScale* scale)
{
    if (scale == xScale_)
        OnXScaleChanged();
    if (scale == yScale_)
        OnYScaleChanged();
}

DisplayScale* GraphicalComponent::GetScale(int axis) const
{
    return axis == 0 ? xScale_ : axis == 1 ? yScale_ : nullptr;
}

float GraphicalComponent::GetVisibleMin(int axis, int kind) const
{
    const DisplayScale* scale = GetScale(axis);
    return scale ? scale->GetVisibleMin(kind) : 0.0f;
}

float GraphicalComponent::GetVisibleMax(int axis, int kind) const
{
    const DisplayScale* scale = GetScale(axis);
    return scale ? scale->GetVisibleMax(kind) : 0.0f;
}

float GraphicalComponent::ValueToPosition(int axis, float value) const
{
    const DisplayScale* scale = GetScale(axis);
    return scale ? scale->ValueToPosition(value) : 0.0f;
}

float GraphicalComponent::PositionToValue(int axis, float position) const
{
    const DisplayScale* scale = GetScale(axis);
    return scale ? scale->PositionToValue(position) : 0.0f;
}

float GraphicalComponent::ValueToYPixel(float value) const
{
    return static_cast<float>(getHeight()) - ValueToPosition(1, value) - static_cast<float>(bottom_);
}

void GraphicalComponent::AddListener(Listener* listener)
{
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void GraphicalComponent::RemoveListener(Listener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void GraphicalComponent::NotifyLayerChanged()
{
    // A copy: a listener may remove itself while it is told.
    const auto listeners = listeners_;
    for (auto* listener : listeners)
        listener->LayerChanged();
}

juce::MouseCursor GraphicalComponent::getMouseCursor()
{
    if (auto* parent = getParentComponent())
        return parent->getMouseCursor();
    return juce::Component::getMouseCursor();
}

void GraphicalComponent::resized()
{
    XScaleChanged();
    YScaleChanged();
    NotifyLayerChanged();
}
