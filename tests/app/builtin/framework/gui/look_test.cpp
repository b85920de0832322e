// The host layer's look and controls: knob frames and glow arcs, toggle
// frames and hit areas, value labels, meters split between two images, and
// fine adjustment with Shift.
#include "TestLook.h"
#include "builtin/gui/FrameworkImages.h"
#include "builtin/gui/QVTControls.h"

#include <gtest/gtest.h>

namespace {

constexpr float kPi = juce::MathConstants<float>::pi;

juce::Image Paint(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

TEST(QVTLook, FontsByType)
{
    EXPECT_FLOAT_EQ(Look().GetFontForType(0).getHeight(), 10);
    EXPECT_FLOAT_EQ(Look().GetFontForType(2).getHeight(), 14);
    EXPECT_TRUE(Look().GetFontForType(4).isBold());
    EXPECT_FALSE(Look().GetFontForType(3).isBold());
}

TEST(QVTLook, KnobsPickTheirFilmstripFrameAndStyleZeroDrawsNothing)
{
    EXPECT_EQ(QVTLookAndFeel::KnobFrameFor(0.5f, 151), 75);
    EXPECT_EQ(QVTLookAndFeel::KnobFrameFor(1.0f, 151), 150);
    const auto strip = FrameworkImages::KnobFilmstrip();
    EXPECT_EQ(strip.getWidth(), 63);
    EXPECT_EQ(strip.getHeight(), 9513);

    QVTRotary none(0, 0);
    none.setValue(0.7);
    const auto image = Paint(none);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0);
    EXPECT_EQ(QVTRotary(7, 0).getWidth(), 91);
    EXPECT_EQ(QVTRotary(8, 0).getHeight(), 134);
}

TEST(QVTLook, GlowArcsByDirection)
{
    const float start = 1.2f * kPi, end = 2.8f * kPi;
    float a = 0, b = 0;
    QVTLookAndFeel::GlowArc(0, start, end, 2.0f * kPi, a, b);
    EXPECT_FLOAT_EQ(a, start);
    QVTLookAndFeel::GlowArc(1, start, end, 2.0f * kPi, a, b);
    EXPECT_FLOAT_EQ(a, end);
    QVTLookAndFeel::GlowArc(2, start, end, 2.0f * kPi, a, b);
    EXPECT_FLOAT_EQ(a, b) << "at twelve o'clock the arc is empty";
    QVTLookAndFeel::GlowArc(3, start, end, start, a, b);
    EXPECT_FLOAT_EQ(a, b) << "a centred spread is empty at the start";
    QVTLookAndFeel::GlowArc(3, start, end, start + 0.4f, a, b);
    EXPECT_FLOAT_EQ(a - 2.0f * kPi, -(b - 2.0f * kPi)) << "and grows both ways";

    QVTRotary knob(3, 0);
    knob.setValue(1.0);
    const auto lit = Paint(knob);
    knob.setValue(0.0);
    const auto dark = Paint(knob);
    // Top of the ring: lit by the glow only when the value passes twelve o'clock.
    EXPECT_EQ(lit.getPixelAt(31, 19).getARGB(), 0xff41fcffu);
    EXPECT_NE(dark.getPixelAt(31, 19).getARGB(), 0xff41fcffu);
}

TEST(QVTLook, TogglesDrawTheirStateFrameAndHitTheirFace)
{
    QVTToggleButton off(0);
    QVTToggleButton on(0);
    on.setToggleState(true, juce::dontSendNotification);
    const auto image = FrameworkImages::ToggleButton(0);
    EXPECT_EQ(Paint(off).getPixelAt(26, 49).getARGB(), image.getPixelAt(26, 49).getARGB());
    EXPECT_EQ(Paint(on).getPixelAt(26, 49).getARGB(), image.getPixelAt(26, 120 + 49).getARGB());

    QVTToggleButton five(5);
    EXPECT_FALSE(five.hitTest(40, 20)) << "style 5 is hit only in its small face";
    EXPECT_TRUE(five.hitTest(32, 34));
    EXPECT_TRUE(off.hitTest(40, 20));
    EXPECT_FALSE(off.hitTest(8, 20));
    QVTToggleButton hidden(13);
    EXPECT_FALSE(hidden.hitTest(20, 20));
}

TEST(QVTLook, ValueLabelsDrawTheirBackgroundAndTextButNotWhileEditing)
{
    QVTLabel label(1);
    label.setText("-6.0 dB", juce::dontSendNotification);
    const auto shown = Paint(label);
    EXPECT_EQ(shown.getPixelAt(2, 10).getARGB(), FrameworkImages::ValueLabelBackground().getPixelAt(2, 10).getARGB());
    int dark = 0;
    for (int x = 5; x < 44; ++x)
        for (int y = 4; y < 16; ++y)
            dark += shown.getPixelAt(x, y).getBrightness() < 0.3f ? 1 : 0;
    EXPECT_GT(dark, 10) << "the text is drawn";
    EXPECT_EQ(label.GetSlider().GetBaseDragDistance(), 222);
    EXPECT_FALSE(label.GetSlider().isVisible());
}

TEST(QVTLook, SplitMeterImagesFillFromTheBottom)
{
    juce::Image canvas(juce::Image::ARGB, 10, 10, true, juce::SoftwareImageType());
    {
        juce::Graphics g(canvas);
        Look().DrawSplitMeterImages(g, FlatImage(10, 10, juce::Colours::blue), FlatImage(10, 8, juce::Colours::red),
                                    0.3f);
    }
    EXPECT_EQ(canvas.getPixelAt(5, 6).getARGB(), juce::Colours::blue.getARGB());
    EXPECT_EQ(canvas.getPixelAt(5, 7).getARGB(), juce::Colours::red.getARGB()) << "3 of 10 rows lit";
}

juce::MouseEvent Mouse(juce::Component& c, float x, float y, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, mods, 0, 0, 0, 0, 0, &c, &c,
                            now, {x, y}, now, 1, true);
}

TEST(QVTSlider, ShiftNeedsSixTimesTheDistanceAndNeverJumps)
{
    QVTRotary knob(3, 0);
    knob.setValue(0.5, juce::dontSendNotification);
    const int base = knob.GetBaseDragDistance();
    knob.mouseDown(Mouse(knob, 30, 30, {}));
    knob.mouseDrag(Mouse(knob, 30, 30 - 0.1f * static_cast<float>(base), {}));
    EXPECT_NEAR(knob.getValue(), 0.6, 1e-3);
    const double before = knob.getValue();
    const juce::ModifierKeys shift(juce::ModifierKeys::shiftModifier);
    knob.mouseDrag(Mouse(knob, 30, 30 - 0.1f * static_cast<float>(base), shift));
    EXPECT_DOUBLE_EQ(knob.getValue(), before) << "pressing Shift mid-drag does not move the value";
    knob.mouseDrag(Mouse(knob, 30, 30 - 0.7f * static_cast<float>(base), shift));
    EXPECT_NEAR(knob.getValue(), before + 0.1, 1e-3) << "six times the distance for the same change";
    knob.mouseUp(Mouse(knob, 30, 0, shift));

    const juce::ModifierKeys ctrl(juce::ModifierKeys::commandModifier);
    knob.mouseDown(Mouse(knob, 30, 30, ctrl));
    knob.mouseDrag(Mouse(knob, 30, 0, {}));
    EXPECT_NEAR(knob.getValue(), before + 0.1, 1e-3) << "a Ctrl-click ignores the drag";
    knob.mouseUp(Mouse(knob, 30, 0, {}));
}

} // namespace
