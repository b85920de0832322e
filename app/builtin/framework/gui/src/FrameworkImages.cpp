#include "builtin/gui/FrameworkImages.h"

#include <cmath>
#include <map>
#include <mutex>

namespace FrameworkImages {
namespace {

constexpr float kPi = juce::MathConstants<float>::pi;

juce::Image Blank(int w, int h)
{
    return juce::Image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

// Each image is drawn once and kept for the process, like decoded artwork.
template <typename Draw>
juce::Image Cached(const juce::String& name, Draw draw)
{
    static std::mutex lock;
    static std::map<juce::String, juce::Image> images;
    const std::lock_guard<std::mutex> hold(lock);
    auto found = images.find(name);
    if (found == images.end())
        found = images.emplace(name, draw()).first;
    return found->second;
}

juce::Colour StyleColour(int style)
{
    static const juce::uint32 kColours[] = {0xff3a8fd8, 0xff46b04a, 0xffe0a030, 0xffd04a3a, 0xff8a5ad0,
                                            0xff30b0b0, 0xffc0c040, 0xffd070a0, 0xff7090a0, 0xffa07050,
                                            0xff50a070, 0xff6070d0, 0xffb0b0b0};
    return juce::Colour(kColours[style % 13]);
}

void DrawToggleFrame(juce::Graphics& g, int style, int top, bool on, bool down)
{
    const juce::Rectangle<float> body(6.0f, static_cast<float>(top) + 8.0f, 40.0f, 32.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(down ? 0xff505458 : 0xff6a6e72), body.getTopLeft(),
                                           juce::Colour(0xff2a2c2e), body.getBottomLeft(), false));
    g.fillRoundedRectangle(body, 4.0f);
    g.setColour(juce::Colour(0xff1a1a1a));
    g.drawRoundedRectangle(body, 4.0f, 1.0f);
    const juce::Rectangle<float> led(20.0f, static_cast<float>(top) + 46.0f, 12.0f, 6.0f);
    g.setColour(on ? StyleColour(style).brighter(0.3f) : juce::Colour(0xff303030));
    g.fillRoundedRectangle(led, 2.0f);
}

void DrawKnobBody(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour tint)
{
    g.setColour(juce::Colour(0xff4a4e52));
    g.fillEllipse(area);
    g.setColour(tint.withAlpha(0.6f));
    g.drawEllipse(area.reduced(1.0f), 1.5f);
}

} // namespace

juce::Image ToggleButton(int style)
{
    return Cached("qvt.toggle." + juce::String(style), [style] {
        juce::Image image = Blank(52, 240);
        juce::Graphics g(image);
        for (int frame = 0; frame < 4; ++frame)
            DrawToggleFrame(g, style, frame * 60, frame >= 2, frame % 2 == 1);
        return image;
    });
}

juce::Image ValueLabelBackground()
{
    return Cached("qvt.label", [] {
        juce::Image image = Blank(49, 20);
        juce::Graphics g(image);
        g.setColour(juce::Colour(0xffd8dcd0));
        g.fillRoundedRectangle(0.5f, 0.5f, 48.0f, 19.0f, 3.0f);
        g.setColour(juce::Colour(0xff60646a));
        g.drawRoundedRectangle(0.5f, 0.5f, 48.0f, 19.0f, 3.0f, 1.0f);
        return image;
    });
}

juce::Image SliderThumb()
{
    return Cached("qvt.thumb", [] {
        juce::Image image = Blank(35, 50);
        juce::Graphics g(image);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xffb0b4b8), 0.0f, 0.0f, juce::Colour(0xff404448), 0.0f,
                                               50.0f, false));
        g.fillRoundedRectangle(2.0f, 8.0f, 31.0f, 34.0f, 3.0f);
        g.setColour(juce::Colours::white);
        g.fillRect(4, 24, 27, 2);
        return image;
    });
}

juce::Image KnobFilmstrip()
{
    return Cached("qvt.knobstrip", [] {
        juce::Image image = Blank(63, 63 * kKnobFrames);
        juce::Graphics g(image);
        for (int k = 0; k < kKnobFrames; ++k) {
            // Clipped to its frame, each drawing stays small in the tall strip.
            const juce::Graphics::ScopedSaveState state(g);
            g.reduceClipRegion(0, k * 63, 63, 63);
            const float cx = 31.5f;
            const float cy = static_cast<float>(k * 63) + 31.5f;
            // A small body under the cap; the glow shows on the ring around it.
            DrawKnobBody(g, {cx - 8.0f, cy - 8.0f, 16.0f, 16.0f}, juce::Colour(0xff41fcff));
            g.setColour(juce::Colour(0x90101418));
            g.drawEllipse(cx - 17.5f, cy - 17.5f, 35.0f, 35.0f, 3.0f);
            // The tick outside the ring turns with the frame over the knob's travel.
            const float angle = 1.2f * kPi + static_cast<float>(k) / (kKnobFrames - 1) * 1.6f * kPi;
            g.setColour(juce::Colours::white);
            g.drawLine(cx + std::sin(angle) * 16.0f, cy - std::cos(angle) * 16.0f, cx + std::sin(angle) * 22.0f,
                       cy - std::cos(angle) * 22.0f, 2.5f);
        }
        return image;
    });
}

juce::Image KnobCap(int style)
{
    return Cached("qvt.cap." + juce::String(style), [style] {
        juce::Image image = Blank(17, 17);
        juce::Graphics g(image);
        g.setColour(StyleColour(style));
        g.fillEllipse(1.0f, 1.0f, 15.0f, 15.0f);
        g.setColour(juce::Colour(0x60000000));
        g.drawEllipse(1.0f, 1.0f, 15.0f, 15.0f, 1.0f);
        return image;
    });
}

juce::Image Knob(int style)
{
    const bool large = style == 8;
    return Cached("qvt.knob." + juce::String(style), [large] {
        juce::Image image = large ? Blank(134, 137) : Blank(91, 92);
        juce::Graphics g(image);
        // The body fills the inner circle; glow and pointer use the ring outside it.
        const juce::Rectangle<float> area = large ? juce::Rectangle<float>(20.0f, 22.0f, 75.0f, 75.0f)
                                                  : juce::Rectangle<float>(13.0f, 13.0f, 50.0f, 50.0f);
        DrawKnobBody(g, area, juce::Colour(0xffe0e0e0));
        return image;
    });
}

juce::Image ClipLight(bool lit)
{
    return Cached(lit ? "qvt.clip.lit" : "qvt.clip.unlit", [lit] {
        juce::Image image = Blank(11, 6);
        juce::Graphics g(image);
        g.setColour(lit ? juce::Colour(0xffff2020) : juce::Colour(0xff401010));
        g.fillRect(0, 0, 11, 6);
        return image;
    });
}

} // namespace FrameworkImages
