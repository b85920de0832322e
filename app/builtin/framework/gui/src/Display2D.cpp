#include "builtin/gui/Display2D.h"

#include <algorithm>

Display2D::Display2D(float xMin, float xMax, float yMin, float yMax, int renderPeriodMs)
    : CachedImageDrawer(renderPeriodMs), xScale_(std::make_unique<DisplayScale>(xMin, xMax)),
      yScale_(std::make_unique<DisplayScale>(yMin, yMax))
{
    xScale_->minLinearSpan = 500.0f;
    xScale_->minLogSpan = 0.4f;
    yScale_->minLinearSpan = 10.0f;
    yScale_->minLogSpan = 10.0f;
    SetXScaleType(DisplayScale::kLinear);
    SetYScaleType(DisplayScale::kLinear);
    setColour(kBackgroundColourId, juce::Colour(0xff000000));
    setColour(kCrosshairColourId, juce::Colour(0xffd3d3d3));
}

Display2D::~Display2D()
{
    // Waits for a render in progress, which may be drawing the layers.
    Stop();
    // Only layers still alive are still children.
    for (auto* child : getChildren()) {
        child->removeMouseListener(&childEvents_);
        if (auto* layer = dynamic_cast<GraphicalComponent*>(child)) {
            layer->RemoveListener(this);
            layer->SetScales(nullptr, nullptr);
        }
    }
    layers_.clear();
    grid_ = nullptr;
}

void Display2D::SetGrid(GraphicalComponent* grid)
{
    if (!grid)
        return;
    grid->SetScales(xScale_.get(), yScale_.get());
    grid->setVisible(true);
    addChildComponent(grid);
    grid_ = grid;
    grid->setBounds(getLocalBounds());
    grid->SetMargins(top_, bottom_, left_, right_);
    grid->AddListener(this);
    grid->addMouseListener(&childEvents_, true);
}

void Display2D::AddLayer(GraphicalComponent* layer)
{
    if (!layer)
        return;
    layer->SetScales(xScale_.get(), yScale_.get());
    layer->setVisible(true);
    addChildComponent(layer);
    layers_.push_back(layer);
    layer->AddListener(this);
    layer->addMouseListener(&childEvents_, true);
    layer->setBounds(PlotArea());
}

void Display2D::RemoveLayer(GraphicalComponent* layer)
{
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

juce::Rectangle<int> Display2D::PlotArea() const
{
    return {left_, top_, getWidth() - left_ - right_, getHeight() - top_ - bottom_};
}

void Display2D::SetMargins(int top, int bottom, int left, int right)
{
    top_ = top;
    bottom_ = bottom;
    left_ = left;
    right_ = right;
    if (grid_)
        grid_->SetMargins(top, bottom, left, right);
    resized();
}

void Display2D::SetXScaleType(int type)
{
    xScale_->type = type;
    xScale_->NotifyListeners();
    xScale_->Zoom(0, 0);
    xScale_->SetRange(xScale_->visibleMin, xScale_->visibleMax);
}

void Display2D::SetYScaleType(int type)
{
    yScale_->type = type;
    yScale_->NotifyListeners();
    yScale_->Zoom(0, 0);
    yScale_->SetRange(yScale_->visibleMin, yScale_->visibleMax);
}

void Display2D::RequestBackgroundRedraw()
{
    if (grid_)
        grid_->SetSuspended(false);
    for (auto* layer : layers_)
        layer->SetSuspended(false);
    Start();
}

bool Display2D::RefreshLayers()
{
    bool refreshed = false;
    for (auto* layer : layers_)
        if (!layer->IsSuspended()) {
            layer->Refresh();
            refreshed = true;
        }
    return refreshed;
}

void Display2D::SetCrosshair(bool visible, int x, int y)
{
    crosshairVisible_ = visible;
    crosshairX_ = x;
    crosshairY_ = y;
}

void Display2D::resized()
{
    xScale_->length = getWidth() - right_ - left_;
    yScale_->length = getHeight() - bottom_ - top_;
    if (grid_)
        grid_->setBounds(getLocalBounds());
    for (auto* layer : layers_)
        layer->setBounds(PlotArea());
}

bool Display2D::RenderImage(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
    if (grid_) {
        const juce::Graphics::ScopedSaveState state(g);
        if (g.reduceClipRegion(grid_->getBounds()) && IsRegistered())
            grid_->Draw(g);
    }
    if (!IsRegistered())
        return false;
    {
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(PlotArea());
        g.setOrigin(left_, top_);
        for (auto* layer : layers_) {
            if (!IsRegistered())
                break;
            if (!layer->IsSuspended())
                layer->Draw(g);
        }
    }
    if (!IsRegistered())
        return false;
    const int w = getWidth();
    const int h = getHeight();
    if (crosshairEnabled && crosshairVisible_ && crosshairX_ > left_ && crosshairX_ < w - right_ && crosshairY_ > top_ &&
        crosshairY_ < h - bottom_) {
        g.setColour(findColour(kCrosshairColourId));
        g.drawVerticalLine(crosshairX_, static_cast<float>(top_), static_cast<float>(h - bottom_));
        g.drawHorizontalLine(crosshairY_, static_cast<float>(left_), static_cast<float>(w - right_));
        const float yValue = yScale_->PositionToValue(static_cast<float>(h - crosshairY_ - bottom_));
        const float xValue = xScale_->PositionToValue(static_cast<float>(crosshairX_ - left_));
        g.drawSingleLineText(juce::String(static_cast<double>(yValue)), crosshairX_ + 10, crosshairY_ - 2);
        g.drawSingleLineText(juce::String(static_cast<double>(xValue), 1), crosshairX_ + 2, crosshairY_ + 20);
    }
    if (!IsRegistered())
        return false;
    postCommandMessage(0);
    return true;
}

void Display2D::handleCommandMessage(int command)
{
    if (command == 0)
        repaint();
}

juce::MouseCursor Display2D::getMouseCursor()
{
    if (!isEnabled())
        return normalCursor_;
    const auto mods = juce::ModifierKeys::currentModifiers;
    if ((xScale_->zoomable || yScale_->zoomable) && (mods.testFlags(zoomModifier) || zoomDragActive_))
        return zoomCursor_;
    if (crosshairEnabled && mods.testFlags(crosshairModifier))
        return crosshairCursor_;
    if (xScale_->draggable || yScale_->draggable)
        return panCursor_;
    return normalCursor_;
}

bool Display2D::EventsAllowed() const
{
    for (const juce::Component* c = this; c; c = c->getParentComponent())
        if (!c->isEnabled())
            return false;
    return true;
}

bool Display2D::DispatchToLayers(int kind, const juce::MouseEvent& e)
{
    for (auto* layer : layers_)
        if (layer->IsInteractive() && layer->WantsMouseEvent(kind, e))
            if (layer->HandleMouseEvent(kind, e) && layerEventMode == 1)
                return true;
    return false;
}

void Display2D::mouseMove(const juce::MouseEvent& e)
{
    juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
    const auto p = e.getEventRelativeTo(this).getPosition();
    if (crosshairEnabled && e.mods.testFlags(crosshairModifier))
        SetCrosshair(true, p.x, p.y);
    else if (crosshairVisible_)
        SetCrosshair(false, 0, 0);
}

void Display2D::mouseDown(const juce::MouseEvent& e)
{
    if (!EventsAllowed())
        return;
    DispatchToLayers(0, e);
    const auto p = e.getEventRelativeTo(this).getPosition();
    lastMouseX_ = downX_ = p.x;
    lastMouseY_ = downY_ = p.y;
}

void Display2D::mouseDrag(const juce::MouseEvent& e)
{
    if (!EventsAllowed())
        return;
    if (DispatchToLayers(1, e))
        return;
    const auto p = e.getEventRelativeTo(this).getPosition();
    const bool zoomable = xScale_->zoomable || yScale_->zoomable;
    if (zoomable && e.mods.testFlags(zoomModifier)) {
        if (!zoomDragActive_) {
            savedScreenPosition_ = e.source.getScreenPosition();
            e.source.enableUnboundedMouseMovement(true);
            zoomDragActive_ = true;
        }
    } else if (zoomDragActive_) {
        EndZoomDrag(e);
    }
    const int w = getWidth();
    const int h = getHeight();
    const bool inRightMargin = downY_ > top_ && downY_ < h - bottom_ && downX_ > w - right_;
    const bool inBottomMargin = downX_ > left_ && downX_ < w - right_ && downY_ > h - bottom_;
    const int dx = p.x - lastMouseX_;
    const int dy = lastMouseY_ - p.y;
    if (!inRightMargin && dx != 0) {
        if (zoomDragActive_)
            xScale_->Zoom(dx, downX_ - left_);
        else if (xScale_->draggable)
            xScale_->Pan(dx);
    }
    if (!inBottomMargin && dy != 0) {
        if (zoomDragActive_)
            yScale_->Zoom(dy, h - downY_ - bottom_);
        else if (yScale_->draggable)
            yScale_->Pan(dy);
    }
    lastMouseX_ = p.x;
    lastMouseY_ = p.y;
}

void Display2D::EndZoomDrag(const juce::MouseEvent& e)
{
    juce::MouseInputSource source = e.source;
    source.enableUnboundedMouseMovement(false);
    source.setScreenPosition(savedScreenPosition_);
    zoomDragActive_ = false;
}

void Display2D::mouseUp(const juce::MouseEvent& e)
{
    if (!EventsAllowed())
        return;
    DispatchToLayers(2, e);
    if (zoomDragActive_)
        EndZoomDrag(e);
}

void Display2D::setTooltip(const juce::String& text)
{
    juce::SettableTooltipClient::setTooltip(text);
    if (grid_)
        grid_->setTooltip(text);
    for (auto* layer : layers_)
        layer->setTooltip(text);
}
