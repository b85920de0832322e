// The one look of every built-in effect: knobs, sliders, value labels,
// toggle buttons, the GUI background, the About screen and the meters'
// clip lights, drawn from the host layer's images. Each effect derives its
// own look with its background and logo.
#pragma once

#include "builtin/gui/GruelGUI.h"
#include "builtin/gui/Meters.h"

class QVTLookAndFeel : public juce::LookAndFeel_V3,
                       public GruelGUI::LookAndFeelMethods,
                       public IOMeterGroup::LookAndFeelMethods,
                       public DrawableMeter::LookAndFeelMethods,
                       public IODrawableMeter::LookAndFeelMethods,
                       public ClipLightDrawableMeter::LookAndFeelMethods {
public:
    QVTLookAndFeel();

    virtual juce::Font GetFontForType(int type);
    virtual juce::Image GetBackgroundImage() = 0;
    virtual juce::Image GetAboutLogoImage() = 0;

    juce::MouseCursor getMouseCursorFor(juce::Component& component) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOver,
                          bool isButtonDown) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label&) override { return GetFontForType(3); }
    void drawLinearSliderBackground(juce::Graphics&, int, int, int, int, float, float, float,
                                    juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawLinearSliderThumb(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                               juce::Slider& slider) override;
    int getSliderThumbRadius(juce::Slider& slider) override;
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    void drawGUIBackground(juce::Graphics& g, GruelGUI& gui) override;
    void drawAboutScreen(juce::Graphics& g, GruelGUI& gui) override;
    void getGUISize(int& width, int& height) override;

    void setupIOMeterGroup(IOMeterGroup& group) override;
    void drawIOMeterGroupBackground(juce::Graphics&, IOMeterGroup&) override {}
    void setupDrawableMeter(int, DrawableMeter&) override {}
    void drawDrawableMeter(juce::Graphics&, int, float, DrawableMeter&) override {}
    void drawDrawableMeterScaled(juce::Graphics&, int, float, DrawableMeter&) override {}
    void setupIOMeter(int, IODrawableMeter&) override {}
    void drawIOMeter(juce::Graphics&, int, float, bool, IODrawableMeter&) override {}
    void setupClipLight(int kind, ClipLightDrawableMeter& light) override;
    void drawClipLight(juce::Graphics& g, int kind, bool lit, ClipLightDrawableMeter& light) override;

    // The meter fills from the bottom: rows of the full image below, of the empty one above.
    void DrawSplitMeterImages(juce::Graphics& g, const juce::Image& empty, const juce::Image& full,
                              float proportion);

    // The filmstrip frame a style 1 to 6 knob shows at a position.
    static int KnobFrameFor(float sliderPos, int frames);
    // The knob's glow arc from a to b for a direction, as the knob draws it.
    static void GlowArc(int direction, float start, float end, float angle, float& a, float& b);

protected:
    void DrawRotaryGlow(juce::Graphics& g, juce::Rectangle<float> outer, juce::Rectangle<float> inner, float start,
                        float end, float angle, juce::Slider& slider);
    void DrawRotaryCap(juce::Graphics& g, juce::Slider& slider);
    void DrawRotaryMarkers(juce::Graphics& g, juce::Rectangle<float> outer, juce::Rectangle<float> inner,
                           float start, float end, juce::Slider& slider);
    void DrawRotaryPointer(juce::Graphics& g, juce::Rectangle<float> outer, juce::Rectangle<float> inner,
                           float angle, juce::Slider& slider);
    void DrawValueLabelBackground(juce::Graphics& g, juce::Label& label);
    void DrawValueLabelText(juce::Graphics& g, juce::Label& label);

private:
    juce::Image clipUnlit_;
    juce::Image clipLit_;
};
