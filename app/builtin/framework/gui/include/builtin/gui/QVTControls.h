// The host layer's controls, configured the same way in every effect.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// JUCE's slider already carries a settable tooltip.
class QVTSlider : public juce::Slider {
public:
    QVTSlider();
    void SetBaseDragDistance(int pixels) { baseDragDistance_ = pixels; }
    int GetBaseDragDistance() const { return baseDragDistance_; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

private:
    // Shift needs six times the distance; the drag restarts where it is, so the value never jumps.
    void ChooseDragDistance(const juce::MouseEvent& e);
    void MoveReference(const juce::MouseEvent& e);
    bool DragsByDistance() const;

    int baseDragDistance_;
    bool ignoreDrag_ = false;
    bool fine_ = false;
    juce::Point<float> reference_;
    double referenceProportion_ = 0.0;
};

class QVTRotary : public QVTSlider {
public:
    QVTRotary(int style, int glowDirection);
};

// A value label with an invisible slider over it, so dragging the label
// moves the value and a double-click types one.
class QVTLabel : public juce::Label, public juce::Slider::Listener {
public:
    explicit QVTLabel(int style);
    ~QVTLabel() override;
    QVTSlider& GetSlider() { return slider_; }

    void sliderValueChanged(juce::Slider* slider) override;
    void sliderDragStarted(juce::Slider* slider) override;
    void sliderDragEnded(juce::Slider* slider) override;
    void editorShown(juce::TextEditor* editor) override;
    void resized() override;

private:
    QVTSlider slider_;
};

class QVTToggleButton : public juce::ToggleButton {
public:
    explicit QVTToggleButton(int style);
    bool hitTest(int x, int y) override;
};
