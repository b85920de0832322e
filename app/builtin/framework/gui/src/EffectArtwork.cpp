#include "builtin/gui/EffectArtwork.h"

namespace EffectArtwork {

namespace {

juce::Image Blank(int width, int height)
{
    return juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

} // namespace

juce::Image Panel(int width, int height, const juce::String& title, const std::vector<Caption>& captions,
                  const std::vector<juce::Rectangle<int>>& slots)
{
    juce::Image image = Blank(width, height);
    juce::Graphics g(image);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a4048), 0.0f, 0.0f, juce::Colour(0xff1e2226), 0.0f,
                                           static_cast<float>(height), false));
    g.fillAll();
    // Fine horizontal grain, so the panel does not look flat.
    for (int y = 0; y < height; y += 2) {
        g.setColour(juce::Colour(0x08ffffff));
        g.drawHorizontalLine(y, 0.0f, static_cast<float>(width));
    }
    g.setColour(juce::Colour(0xff15181b));
    g.fillRect(0, 0, width, 40);
    g.setColour(juce::Colour(0xff5a6470));
    g.drawHorizontalLine(40, 0.0f, static_cast<float>(width));
    g.drawRect(0, 0, width, height, 1);
    // The menu's hot area shows as a small button at the top left.
    g.setColour(juce::Colour(0xff2c3238));
    g.fillRoundedRectangle(14.0f, 13.0f, 68.0f, 21.0f, 3.0f);
    g.setColour(juce::Colour(0xffa0aab4));
    g.setFont(juce::Font(11.0f, juce::Font::bold));
    g.drawText("Kavlen", juce::Rectangle<int>(14, 13, 68, 21), juce::Justification::centred, false);
    g.setColour(juce::Colour(0xffe8ecf0));
    g.setFont(juce::Font(17.0f, juce::Font::bold));
    g.drawText(title, juce::Rectangle<int>(90, 8, width - 104, 26), juce::Justification::centredRight, false);
    for (const auto& slot : slots) {
        g.setColour(juce::Colour(0xff0c0e10));
        g.fillRoundedRectangle(slot.toFloat(), 2.0f);
        g.setColour(juce::Colour(0xff50585f));
        g.drawRoundedRectangle(slot.toFloat().expanded(0.5f), 2.0f, 1.0f);
    }
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    g.setColour(juce::Colour(0xffc8d0d8));
    for (const auto& caption : captions)
        g.drawFittedText(caption.text, caption.box, juce::Justification::centred, 2);
    return image;
}

juce::Image AboutPicture(int width, int height, const juce::String& title)
{
    juce::Image image = Blank(width, height);
    juce::Graphics g(image);
    g.setColour(juce::Colour(0xf0101418));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 8.0f);
    g.setColour(juce::Colour(0xff5a6470));
    g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(width - 2), static_cast<float>(height - 2), 8.0f, 2.0f);
    g.setColour(juce::Colour(0xffe8ecf0));
    g.setFont(juce::Font(24.0f, juce::Font::bold));
    g.drawText(title, juce::Rectangle<int>(0, height / 5, width, 40), juce::Justification::centred, false);
    return image;
}

juce::Image MeterBar(int width, int height, bool lit, juce::Colour low, juce::Colour high)
{
    juce::Image image = Blank(width, height);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff101214));
    const int cell = 4;
    for (int top = height - cell; top >= 0; top -= cell) {
        const float position = 1.0f - static_cast<float>(top) / static_cast<float>(height);
        const juce::Colour colour = low.interpolatedWith(high, position);
        g.setColour(lit ? colour : colour.withMultipliedBrightness(0.22f));
        g.fillRect(1, top + 1, width - 2, cell - 1);
    }
    return image;
}

} // namespace EffectArtwork
