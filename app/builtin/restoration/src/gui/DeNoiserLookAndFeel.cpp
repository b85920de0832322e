#include "restoration/gui/DeNoiserLookAndFeel.h"

namespace {

struct Caption {
    const char* text;
    juce::Rectangle<int> box;
};

juce::Image Panel(int width, int height, bool withCaptions)
{
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a4346), 0, 0, juce::Colour(0xff1c2224), 0,
                                           static_cast<float>(height), false));
    g.fillAll();
    g.setColour(juce::Colour(0xff11161a));
    g.fillRect(0, 0, width, 34);
    g.setColour(juce::Colour(0xffd8e4e6));
    g.setFont(juce::Font(18.0f, juce::Font::bold));
    g.drawText("Kavlen DeNoiser", 0, 6, width - 14, 22, juce::Justification::centredRight);
    g.setColour(juce::Colour(0xff5d6a6c));
    g.drawRect(0, 0, width, height, 1);
    if (!withCaptions)
        return image;
    // Wells behind the graph and the two sliders.
    g.setColour(juce::Colour(0xff0d1112));
    g.fillRoundedRectangle(76.0f, 46.0f, 283.0f, 83.0f, 3.0f);
    for (int x : {91, 315})
        g.fillRoundedRectangle(static_cast<float>(x + 15), 152.0f, 5.0f, 147.0f, 2.0f);
    const Caption captions[] = {
        {"IN", {14, 62, 26, 14}},          {"OUT", {365, 62, 30, 14}},       {"SENSITIVITY", {66, 134, 86, 12}},
        {"ATTENUATION", {290, 134, 86, 12}}, {"HF LIMIT", {205, 142, 60, 12}}, {"MODE", {136, 145, 50, 12}},
        {"INPUT", {12, 318, 48, 12}},      {"OUTPUT", {364, 318, 56, 12}},
    };
    g.setFont(juce::Font(10.0f, juce::Font::bold));
    g.setColour(juce::Colour(0xffb9c7c9));
    for (const Caption& c : captions)
        g.drawText(c.text, c.box, juce::Justification::centred);
    return image;
}

juce::Image MeterPicture(bool lit)
{
    juce::Image image(juce::Image::ARGB, 11, 176, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.fillAll(juce::Colour(0xff0b0e0f));
    for (int y = 2; y + 3 <= 174; y += 4) {
        const float t = 1.0f - static_cast<float>(y) / 176.0f;
        const juce::Colour cell = juce::Colour(0xff20c060).interpolatedWith(juce::Colour(0xfff0e040), t);
        g.setColour(lit ? cell : cell.withMultipliedBrightness(0.22f));
        g.fillRect(2, y, 7, 3);
    }
    return image;
}

} // namespace

DeNoiserLookAndFeel::DeNoiserLookAndFeel()
    : panel_(Panel(435, 343, true)), about_(Panel(421, 328, false)), meterBackground_(MeterPicture(false)),
      meterFill_(MeterPicture(true))
{
}

DeNoiserLookAndFeel& DeNoiserLookAndFeel::Get()
{
    static DeNoiserLookAndFeel look;
    return look;
}

void DeNoiserLookAndFeel::setupIOMeter(int, IODrawableMeter& meter)
{
    meter.setSize(meterBackground_.getWidth(), meterBackground_.getHeight());
}

void DeNoiserLookAndFeel::drawIOMeter(juce::Graphics& g, int, float proportion, bool, IODrawableMeter&)
{
    DrawSplitMeterImages(g, meterBackground_, meterFill_, proportion);
}
