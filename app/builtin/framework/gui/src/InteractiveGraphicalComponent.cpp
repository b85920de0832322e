#include "builtin/gui/InteractiveGraphicalComponent.h"

#include <algorithm>

#include <cmath>

InteractiveNodeBase::InteractiveNodeBase()
{
    setColour(kDiscColourId, juce::Colour(0xffffffff));
    setColour(kDotColourId, juce::Colour(0xffffffff));
    setSize(50, 50);
}

bool InteractiveNodeBase::hitTest(int x, int y)
{
    juce::Path circle;
    circle.addEllipse(getLocalBounds().toFloat());
    return circle.contains(static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void InteractiveNodeBase::paint(juce::Graphics& g)
{
    const float discAlpha = graphHovered_ && pointerOver_ ? 0.5f : graphHovered_ ? 0.3f : 0.1f;
    g.setColour(findColour(kDiscColourId).withAlpha(discAlpha));
    g.fillEllipse(getLocalBounds().toFloat());
    g.setColour(findColour(kDotColourId).withAlpha(pointerOver_ ? 1.0f : 0.5f));
    g.fillEllipse(getLocalBounds().toFloat().reduced(20.0f));
}

InteractiveGraphicalComponent::InteractiveGraphicalComponent()
{
    addComponentListener(this);
    startTimer(16);
}

InteractiveGraphicalComponent::~InteractiveGraphicalComponent()
{
    stopTimer();
    removeComponentListener(this);
}

void InteractiveGraphicalComponent::AddListener(InteractiveNodeListener* listener)
{
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

InteractiveNodeBase* InteractiveGraphicalComponent::GetNode(int index)
{
    SyncNodes();
    return index >= 0 && index < static_cast<int>(nodes_.size()) ? nodes_[static_cast<std::size_t>(index)] : nullptr;
}

int InteractiveGraphicalComponent::NumNodes()
{
    SyncNodes();
    return static_cast<int>(nodes_.size());
}

InteractiveNodeBase* InteractiveGraphicalComponent::CurrentNode()
{
    SyncNodes();
    return currentNode_;
}

void InteractiveGraphicalComponent::SyncNodes()
{
    std::size_t i = 0;
    for (auto* child : getChildren())
        if (auto* node = dynamic_cast<InteractiveNodeBase*>(child)) {
            if (i >= nodes_.size() || nodes_[i] != node) {
                RebuildNodes();
                return;
            }
            ++i;
        }
    if (i != nodes_.size())
        RebuildNodes();
}

void InteractiveGraphicalComponent::RebuildNodes()
{
    nodes_.clear();
    for (auto* child : getChildren())
        if (auto* node = dynamic_cast<InteractiveNodeBase*>(child))
            nodes_.push_back(node);
    if (std::find(nodes_.begin(), nodes_.end(), currentNode_) == nodes_.end()) {
        currentNode_ = nullptr;
        dragging_ = false;
    }
}

void InteractiveGraphicalComponent::componentChildrenChanged(juce::Component& component)
{
    if (&component == this)
        RebuildNodes();
}

InteractiveNodeBase* InteractiveGraphicalComponent::NodeAt(juce::Point<int> p)
{
    SyncNodes();
    InteractiveNodeBase* best = nullptr;
    int bestDistance = 0;
    for (auto* node : nodes_) {
        const auto local = p - node->getPosition();
        if (!node->getLocalBounds().contains(local) || !node->hitTest(local.x, local.y))
            continue;
        const auto centre = node->Centre();
        const int distance = static_cast<int>(std::hypot(static_cast<double>(p.x - centre.x),
                                                         static_cast<double>(p.y - centre.y)));
        // On a tie the later node wins.
        if (!best || distance <= bestDistance) {
            best = node;
            bestDistance = distance;
        }
    }
    return best;
}

void InteractiveGraphicalComponent::SetCurrentNode(InteractiveNodeBase* node, const juce::MouseEvent& e)
{
    if (node == currentNode_)
        return;
    if (auto* old = currentNode_) {
        old->mouseExit(e.getEventRelativeTo(old));
        Tell([old](InteractiveNodeListener& l) { l.NodeHoverChanged(old, false); });
    }
    currentNode_ = node;
    if (node) {
        node->mouseEnter(e.getEventRelativeTo(node));
        Tell([node](InteractiveNodeListener& l) { l.NodeHoverChanged(node, true); });
    }
}

void InteractiveGraphicalComponent::mouseEnter(const juce::MouseEvent& e)
{
    SyncNodes();
    for (auto* node : nodes_)
        node->SetGraphHovered();
    SetCurrentNode(NodeAt(e.getEventRelativeTo(this).getPosition()), e);
}

void InteractiveGraphicalComponent::mouseMove(const juce::MouseEvent& e)
{
    if (auto* node = NodeAt(e.getEventRelativeTo(this).getPosition()); node != currentNode_)
        SetCurrentNode(node, e);
}

void InteractiveGraphicalComponent::mouseExit(const juce::MouseEvent& e)
{
    SyncNodes();
    SetCurrentNode(nullptr, e);
    for (auto* node : nodes_)
        node->ClearGraphHovered();
}

void InteractiveGraphicalComponent::mouseDown(const juce::MouseEvent& e)
{
    auto* node = CurrentNode();
    if (!node)
        return;
    node->mouseDown(e.getEventRelativeTo(node));
    node->toFront(true);
    const auto position = e.getEventRelativeTo(this).getPosition();
    dragOffset_ = node->Centre() - position;
    dragging_ = true;
    Tell([node](InteractiveNodeListener& l) { l.NodeDragStarted(node); });
    lastMousePosition_ = position;
}

void InteractiveGraphicalComponent::mouseUp(const juce::MouseEvent& e)
{
    auto* node = CurrentNode();
    if (!node)
        return;
    dragging_ = false;
    node->mouseUp(e.getEventRelativeTo(node));
    Tell([node](InteractiveNodeListener& l) { l.NodeDragEnded(node); });
}

void InteractiveGraphicalComponent::mouseDoubleClick(const juce::MouseEvent& e)
{
    auto* node = CurrentNode();
    if (!node)
        return;
    node->mouseDoubleClick(e.getEventRelativeTo(node));
    Tell([node](InteractiveNodeListener& l) { l.NodeDoubleClicked(node); });
}

void InteractiveGraphicalComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto* node = CurrentNode();
    if (!node)
        return;
    node->mouseWheelMove(e.getEventRelativeTo(node), wheel);
    Tell([node, &wheel](InteractiveNodeListener& l) { l.NodeWheelMoved(node, wheel); });
}

void InteractiveGraphicalComponent::timerCallback()
{
    SyncNodes();
    if (!dragging_ || !isMouseButtonDown())
        return;
    DragStep(getMouseXYRelative());
}

void InteractiveGraphicalComponent::DragStep(juce::Point<int> p)
{
    auto* node = CurrentNode();
    if (!dragging_ || !node || p == lastMousePosition_)
        return;
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent drag(source, (p - node->getPosition()).toFloat(), juce::ModifierKeys::currentModifiers,
                                source.getCurrentPressure(), 0.0f, 0.0f, 0.0f, 0.0f, node, node, now,
                                (lastMousePosition_ - node->getPosition()).toFloat(), now,
                                source.getNumberOfMultipleClicks(), false);
    node->mouseDrag(drag);
    const auto centre = p + dragOffset_;
    Tell([node, centre](InteractiveNodeListener& l) { l.NodeMoved(node, centre); });
    lastMousePosition_ = p;
}

void InteractiveGraphicalComponent::Draw(juce::Graphics& g)
{
    for (auto* node : nodes_) {
        const juce::Graphics::ScopedSaveState state(g);
        if (!g.reduceClipRegion(node->getBounds()))
            continue;
        g.setOrigin(node->getPosition());
        g.addTransform(node->getTransform());
        node->paint(g);
    }
    paintOverChildren(g);
}
