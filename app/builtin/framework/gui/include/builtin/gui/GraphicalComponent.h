// A graph layer: a transparent child of a display that knows its two axis
// scales and draws itself into the display's background image.
#pragma once

#include "builtin/gui/DisplayScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <vector>

class GraphicalComponent : public juce::Component, public juce::SettableTooltipClient, public DisplayScale::Listener {
public:
    // What a layer may ask of its display.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void LayerChanged() = 0;
        virtual void SetXScaleType(int type) = 0;
        virtual void SetYScaleType(int type) = 0;
        virtual void PanX(int) {}
        virtual void PanY(int) {}
    };

    GraphicalComponent() = default;
    ~GraphicalComponent() override;

    virtual void SetMargins(int top, int bottom, int left, int right);
    virtual void Refresh() {}
    // Called on the rendering thread with the origin at the plot area's corner.
    virtual void Draw(juce::Graphics&) {}
    virtual void SetInteractive(bool interactive) { interactive_ = interactive; }
    virtual bool IsInteractive() const { return interactive_; }
    // Kinds: 0 down, 1 drag, 2 up.
    virtual bool WantsMouseEvent(int, const juce::MouseEvent&) { return false; }
    virtual bool HandleMouseEvent(int, const juce::MouseEvent&) { return true; }
    virtual void SetTag(std::uint64_t tag) { tag_ = tag; }
    virtual void ClearTag() { tag_ = 0; }
    virtual void XScaleChanged() {}
    virtual void YScaleChanged() {}
    virtual void OnXScaleChanged() { XScaleChanged(); }
    virtual void OnYScaleChanged() { YScaleChanged(); }
    virtual void SizeChanged() {}
    virtual void ScalesReset() {}

    void SetScales(DisplayScale* x, DisplayScale* y);
    void ScaleChanged(DisplayScale* scale) override;
    DisplayScale* GetScale(int axis) const;
    float GetVisibleMin(int axis, int kind) const;
    float GetVisibleMax(int axis, int kind) const;
    float ValueToPosition(int axis, float value) const;
    float PositionToValue(int axis, float position) const;
    // The layer's y pixel for a value, y growing downwards.
    float ValueToYPixel(float value) const;

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    void NotifyLayerChanged();

    bool IsSuspended() const { return suspended_.load(std::memory_order_acquire); }
    void SetSuspended(bool suspended) { suspended_.store(suspended, std::memory_order_release); }
    std::uint64_t GetTag() const { return tag_; }
    int MarginTop() const { return top_; }
    int MarginBottom() const { return bottom_; }
    int MarginLeft() const { return left_; }
    int MarginRight() const { return right_; }

    juce::MouseCursor getMouseCursor() override;
    void resized() override;

protected:
    DisplayScale* xScale_ = nullptr;
    DisplayScale* yScale_ = nullptr;
    int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;

private:
    std::atomic<bool> suspended_{true};
    bool interactive_ = false;
    std::uint64_t tag_ = 0;
    std::vector<Listener*> listeners_;
};
