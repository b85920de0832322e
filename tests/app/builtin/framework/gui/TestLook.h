// A look for the tests' effect: a plain background and logo, and meters
// drawn from two flat images (dark when empty, green when full).
#pragma once

#include "builtin/gui/QVTLookAndFeel.h"

inline juce::Image FlatImage(int w, int h, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics(image).fillAll(colour);
    return image;
}

inline constexpr juce::uint32 kBackground = 0xff405060;
inline constexpr juce::uint32 kMeterEmpty = 0xff202020;
inline constexpr juce::uint32 kMeterFull = 0xff00c000;

class TestLook : public QVTLookAndFeel {
public:
    juce::Image GetBackgroundImage() override { return background_; }
    juce::Image GetAboutLogoImage() override { return logo_; }
    void setupIOMeter(int, IODrawableMeter& meter) override { meter.setSize(11, 100); }
    void drawIOMeter(juce::Graphics& g, int, float proportion, bool, IODrawableMeter&) override
    {
        DrawSplitMeterImages(g, empty_, full_, proportion);
    }

private:
    juce::Image background_ = FlatImage(320, 200, juce::Colour(kBackground));
    juce::Image logo_ = FlatImage(120, 40, juce::Colour(0xffe0e0e0));
    juce::Image empty_ = FlatImage(11, 100, juce::Colour(kMeterEmpty));
    juce::Image full_ = FlatImage(11, 100, juce::Colour(kMeterFull));
};

inline TestLook& Look()
{
    static TestLook* look = new TestLook();
    return *look;
}
