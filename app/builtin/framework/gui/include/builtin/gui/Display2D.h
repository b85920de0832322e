// The effects' two-dimensional plot: two axis scales, a background grid and
// ordered layers, rendered into an off-screen image on the shared thread;
// paint only blits the last finished image. Dragging pans, a modifier drag
// zooms, another modifier shows a crosshair.
#pragma once

#include "builtin/CachedImageDrawer.h"
#include "builtin/gui/DisplayScale.h"
#include "builtin/gui/GraphicalComponent.h"

#include <memory>
#include <vector>

class Display2D : public juce::Component,
                  public GraphicalComponent::Listener,
                  public juce::SettableTooltipClient,
                  public CachedImageDrawer {
public:
    enum ColourIds : int { kBackgroundColourId = 0, kCrosshairColourId = 1 };

    Display2D(float xMin, float xMax, float yMin, float yMax, int renderPeriodMs);
    ~Display2D() override;

    void SetGrid(GraphicalComponent* grid);
    void AddLayer(GraphicalComponent* layer);
    void RemoveLayer(GraphicalComponent* layer);
    void SetMargins(int top, int bottom, int left, int right);
    void SetXRange(float min, float max) { xScale_->SetRange(min, max); }
    void SetYRange(float min, float max) { yScale_->SetRange(min, max); }
    void SetXScaleType(int type) override;
    void SetYScaleType(int type) override;
    void RequestBackgroundRedraw();
    bool RefreshLayers();
    virtual void SetCrosshair(bool visible, int x, int y);

    void LayerChanged() override { postCommandMessage(0); }
    void PanX(int pixels) override { xScale_->Pan(pixels); }
    void PanY(int pixels) override { yScale_->Pan(-pixels); }

    bool RenderImage(juce::Graphics& g) override;

    DisplayScale& XScale() { return *xScale_; }
    DisplayScale& YScale() { return *yScale_; }
    juce::Rectangle<int> PlotArea() const;
    const std::vector<GraphicalComponent*>& Layers() const { return layers_; }

    bool crosshairEnabled = false;
    int zoomModifier = juce::ModifierKeys::commandModifier;
    int crosshairModifier = juce::ModifierKeys::shiftModifier;
    int layerEventMode = 0;
    bool IsCrosshairVisible() const { return crosshairVisible_; }
    bool IsZoomDragActive() const { return zoomDragActive_; }

    void paint(juce::Graphics& g) override { PaintCachedImage(g); }
    void resized() override;
    void handleCommandMessage(int command) override;
    juce::MouseCursor getMouseCursor() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void setTooltip(const juce::String& text) override;

private:
    // Hands the mouse events of the grid and the layers to the display.
    struct ChildEvents : juce::MouseListener {
        explicit ChildEvents(Display2D& display) : owner(display) {}
        void mouseMove(const juce::MouseEvent& e) override { owner.mouseMove(e); }
        void mouseDown(const juce::MouseEvent& e) override { owner.mouseDown(e); }
        void mouseDrag(const juce::MouseEvent& e) override { owner.mouseDrag(e); }
        void mouseUp(const juce::MouseEvent& e) override { owner.mouseUp(e); }
        Display2D& owner;
    };

    bool DispatchToLayers(int kind, const juce::MouseEvent& e);
    bool EventsAllowed() const;
    void EndZoomDrag(const juce::MouseEvent& e);

    std::unique_ptr<DisplayScale> xScale_;
    std::unique_ptr<DisplayScale> yScale_;
    GraphicalComponent* grid_ = nullptr;
    std::vector<GraphicalComponent*> layers_;
    int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
    int lastMouseX_ = 0, lastMouseY_ = 0;
    int downX_ = 0, downY_ = 0;
    bool zoomDragActive_ = false;
    juce::Point<float> savedScreenPosition_;
    bool crosshairVisible_ = false;
    int crosshairX_ = 0, crosshairY_ = 0;
    juce::MouseCursor panCursor_{juce::MouseCursor::DraggingHandCursor};
    juce::MouseCursor zoomCursor_{juce::MouseCursor::UpDownLeftRightResizeCursor};
    juce::MouseCursor crosshairCursor_{juce::MouseCursor::CrosshairCursor};
    juce::MouseCursor normalCursor_{juce::MouseCursor::NormalCursor};
    ChildEvents childEvents_{*this};
};
