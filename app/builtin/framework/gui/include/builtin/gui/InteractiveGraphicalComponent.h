// A graph layer with draggable circular nodes. The layer finds the node
// under the pointer, drives dragging from a 16 ms timer and reports every
// step to its listeners, which move the nodes; nodes are painted only into
// the display's background image.
#pragma once

#include "builtin/gui/GraphicalComponent.h"

#include <vector>

class InteractiveNodeBase : public juce::Component {
public:
    enum ColourIds : int { kDiscColourId = 0, kDotColourId = 1 };
    InteractiveNodeBase();

    void mouseMove(const juce::MouseEvent&) override {}
    void mouseEnter(const juce::MouseEvent&) override { pointerOver_ = true; }
    void mouseExit(const juce::MouseEvent&) override { pointerOver_ = false; }
    void mouseDown(const juce::MouseEvent&) override { pressed_ = true; }
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override { pressed_ = false; }
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    // A node stays hidden: it is drawn into the background image only.
    void setVisible(bool) override {}
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    virtual void SetGraphHovered() { graphHovered_ = true; }
    virtual void ClearGraphHovered() { graphHovered_ = false; }

    bool IsPressed() const { return pressed_; }
    bool IsPointerOver() const { return pointerOver_; }
    bool IsGraphHovered() const { return graphHovered_; }
    juce::Point<int> Centre() const { return {getX() + getWidth() / 2, getY() + getHeight() / 2}; }

private:
    bool pressed_ = false;
    bool pointerOver_ = false;
    bool graphHovered_ = false;
};

class InteractiveNodeListener {
public:
    virtual ~InteractiveNodeListener() = default;
    // The node is being dragged and should be centred there (layer coordinates).
    virtual void NodeMoved(InteractiveNodeBase*, juce::Point<int>) {}
    virtual void NodeDragStarted(InteractiveNodeBase*) {}
    virtual void NodeDragEnded(InteractiveNodeBase*) {}
    virtual void NodeHoverChanged(InteractiveNodeBase*, bool) {}
    virtual void NodeDoubleClicked(InteractiveNodeBase*) {}
    virtual void NodeWheelMoved(InteractiveNodeBase*, const juce::MouseWheelDetails&) {}
};

class InteractiveGraphicalComponent : public GraphicalComponent, public juce::ComponentListener, public juce::Timer {
public:
    InteractiveGraphicalComponent();
    ~InteractiveGraphicalComponent() override;

    virtual InteractiveNodeBase* NodeAt(juce::Point<int> p);
    void AddListener(InteractiveNodeListener* listener);
    InteractiveNodeBase* GetNode(int index);
    int NumNodes();
    InteractiveNodeBase* CurrentNode();
    bool IsDragging() const { return dragging_; }

    void Draw(juce::Graphics& g) override;
    void componentChildrenChanged(juce::Component& component) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void timerCallback() override;
    // One drag step for a pointer at p (layer coordinates), as the timer takes it.
    void DragStep(juce::Point<int> p);

private:
    void SetCurrentNode(InteractiveNodeBase* node, const juce::MouseEvent& e);
    void RebuildNodes();
    // Hidden children leave without telling their parent, so the list is checked on use.
    void SyncNodes();
    template <typename Call>
    void Tell(Call call)
    {
        for (auto* listener : listeners_)
            call(*listener);
    }

    std::vector<InteractiveNodeBase*> nodes_;
    InteractiveNodeBase* currentNode_ = nullptr;
    juce::Point<int> dragOffset_;
    juce::Point<int> lastMousePosition_;
    bool dragging_ = false;
    std::vector<InteractiveNodeListener*> listeners_;
};
