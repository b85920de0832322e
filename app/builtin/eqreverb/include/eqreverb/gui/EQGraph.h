// The EQ's response display: a filled curve per element and the combined
// response over a log frequency axis, computed from the graph's own filter
// units at 44.1 kHz, with one draggable node per element that sets its
// frequency, gain, Q, overshoot or cut slope.
#pragma once

#include "eqreverb_dsp/FilterSection.h"
#include "eqreverb_dsp/SlopeFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

enum EQSettingKind : int { kEQKindIn, kEQKindFreq, kEQKindGain, kEQKindOvershoot, kEQKindQ, kEQKindShelf, kEQKindSlope };

class EQNodeListener {
public:
    virtual ~EQNodeListener() = default;
    virtual void NodeChangeBegins(int element, int kind) = 0;
    virtual void NodeValueChanged(int element, int kind, float value) = 0;
    virtual void NodeChangeEnds(int element, int kind) = 0;
};

class EQGraph : public juce::Component, public juce::Timer {
public:
    static constexpr double kSampleRate = 44100.0;
    static constexpr double kLowestFrequency = 9.0, kHighestFrequency = 22000.0;

    EQGraph();

    // Graph types 0..6 pick section types 3, 4, 5, 6, 0, 1, 2; others add nothing.
    void AddSection(int element, int graphType, juce::Colour colour, EQNodeListener* listener,
                    juce::Range<float> frequencyLimits, juce::Range<float> gainLimits, double numeratorScale,
                    double feedbackScale);
    // Mode 0 is a high-pass cut, 1 a low-pass cut; others add nothing.
    void AddFilter(int element, int mode, juce::Colour colour, EQNodeListener* listener,
                   juce::Range<float> frequencyLimits, const double numeratorScales[3], const double feedbackScales[3]);
    void SetSectionQModes();
    void SetElementSetting(int element, int kind, float value);
    void SetElementSettingIfNotPressed(int element, int kind, float value);

    // The timer's work: curves of changed elements, the combined curve, the range and the nodes.
    void Refresh();
    void timerCallback() override { Refresh(); }

    // Curves in dB at the graph's points, from 9.2 Hz to 22 kHz.
    const std::vector<double>& Frequencies() const { return frequencies_; }
    const std::vector<double>& ElementCurve(int element) const;
    const std::vector<double>& CombinedCurve() const { return combined_; }
    float VisibleLevelSpan() const { return span_; }
    juce::Point<float> NodeCentre(int element) const;
    bool IsNodePressed(int element) const;
    float NodeOpacity(int element) const;

    // Positions and values on the plot.
    juce::Rectangle<float> Plot() const;
    float XForFrequency(double hz) const;
    double FrequencyForX(float x) const;
    float YForLevel(double db) const;
    double LevelForY(float y) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    struct Element {
        int index = -1;
        bool isSection = true;
        CFilterSection section;
        CSlopeFilter filter;
        juce::Colour colour;
        EQNodeListener* listener = nullptr;
        juce::Range<float> frequencyLimits, gainLimits;
        double numeratorScale[3] = {1, 1, 1}, feedbackScale[3] = {1, 1, 1};
        std::vector<double> curve;
        juce::Point<float> node;
        bool pressed = false;
        bool dirty = true;
    };
    Element* Find(int element);
    const Element* Find(int element) const;
    Element* NodeAt(juce::Point<float> p);
    void ComputeGrid();
    void ComputeCurve(Element& e);
    void PlaceNodes();
    void Notify(Element& e, int kind, float value);
    bool Enabled(const Element& e) const { return e.isSection ? e.section.enabled : e.filter.enabled; }
    juce::Path CurvePath(const std::vector<double>& curve, bool closed) const;

    std::vector<Element> elements_;
    std::vector<double> frequencies_, cosW_, cos2W_;
    std::vector<double> combined_;
    float span_ = 20.0f;
    Element* dragging_ = nullptr;
    juce::Point<float> lastMouse_;
};
