// One axis of a graph: values to pixel positions and back, linear or
// logarithmic, within a visible range kept inside fixed limits; zooms
// around a point and pans by pixels.
#pragma once

#include <juce_core/juce_core.h>

class DisplayScale {
public:
    enum Type : int { kLinear = 0, kLogarithmic = 1 };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void ScaleChanged(DisplayScale* scale) = 0;
    };

    DisplayScale(float min, float max);
    virtual ~DisplayScale() = default;

    void SetLimits(float min, float max);
    void SetRange(float min, float max);
    float ValueToPosition(float v) const;
    float PositionToValue(float p) const;
    // Kind 0 the linear end, 1 its log10, -1 whichever the type uses.
    float GetVisibleMin(int kind) const;
    float GetVisibleMax(int kind) const;

    virtual void Zoom(int steps, int position);
    virtual void Pan(int pixels);
    virtual void ShowLimits() { SetRange(limitMin, limitMax); }
    virtual void ResetRange() { SetRange(defaultMin, defaultMax); }

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    void NotifyListeners();

    float limitMin = 0, limitMax = 0;
    float visibleMin = 0, visibleMax = 0;
    float defaultMin = 0, defaultMax = 0;
    int type = kLinear;
    bool inverted = false;
    float logLimitMin = 0, logLimitMax = 0, logVisibleMin = 0, logVisibleMax = 0;
    float zoomStep = 0.03f;
    float minLinearSpan = 1.0f;
    float minLogSpan = 1.0f;
    int length = 0;
    bool zoomable = true;
    bool draggable = true;

private:
    juce::Array<Listener*> listeners_;
};
