#include "builtin/gui/QVTLookAndFeel.h"

#include "builtin/gui/FrameworkImages.h"
#include "builtin/gui/InteractiveGraphicalComponent.h"
#include "builtin/gui/QVTControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

int StyleOf(juce::Component& component, int fallback)
{
    return component.getProperties().getWithDefault("Style", fallback);
}

const juce::String& HostDescription()
{
    static const juce::String description = juce::PluginHostType().getHostDescription();
    return description;
}

} // namespace

QVTLookAndFeel::QVTLookAndFeel()
    : clipUnlit_(FrameworkImages::ClipLight(false)), clipLit_(FrameworkImages::ClipLight(true))
{
}

juce::Font QVTLookAndFeel::GetFontForType(int type)
{
    switch (type) {
    case 0: return juce::Font(10.0f);
    case 1: return juce::Font(12.0f);
    case 2: return juce::Font(14.0f);
    case 3: return juce::Font(11.0f);
    case 4: return juce::Font(11.0f, juce::Font::bold);
    default: return juce::Font();
    }
}

juce::MouseCursor QVTLookAndFeel::getMouseCursorFor(juce::Component& component)
{
    if (dynamic_cast<InteractiveGraphicalComponent*>(&component) && component.isMouseButtonDown())
        return juce::MouseCursor::NoCursor;
    return juce::LookAndFeel_V3::getMouseCursorFor(component);
}

void QVTLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool isButtonDown)
{
    const int style = StyleOf(button, 1);
    if (style >= 0 && style < FrameworkImages::kToggleStyles) {
        const juce::Image image = FrameworkImages::ToggleButton(style);
        const int frame = image.getHeight() / 4;
        const int row = frame * (button.getToggleState() ? (isButtonDown ? 3 : 2) : (isButtonDown ? 1 : 0));
        g.drawImage(image, 0, 0, image.getWidth(), frame, 0, row, image.getWidth(), frame);
    }
    juce::Rectangle<int> box;
    if (style >= 3 && style <= 8)
        box = {8, 10, 25, 25};
    else if ((style >= 0 && style <= 2) || (style >= 9 && style <= 12))
        box = {9, 11, 31, 24};
    // A text wider than the face is drawn smaller rather than cut short.
    juce::Font font = GetFontForType(4);
    const float needed = font.getStringWidthFloat(button.getButtonText());
    if (needed > static_cast<float>(box.getWidth()) && needed > 0.0f)
        font.setHeight(font.getHeight() * static_cast<float>(box.getWidth()) / needed);
    g.setColour(juce::Colours::black);
    g.setFont(font);
    g.drawText(button.getButtonText(), box, juce::Justification::centred, false);
}

void QVTLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (!dynamic_cast<QVTLabel*>(&label)) {
        juce::LookAndFeel_V3::drawLabel(g, label);
        return;
    }
    DrawValueLabelBackground(g, label);
    DrawValueLabelText(g, label);
}

void QVTLookAndFeel::DrawValueLabelBackground(juce::Graphics& g, juce::Label& label)
{
    if (StyleOf(label, 0) == 1)
        g.drawImageAt(FrameworkImages::ValueLabelBackground(), 0, 0);
}

void QVTLookAndFeel::DrawValueLabelText(juce::Graphics& g, juce::Label& label)
{
    if (label.isBeingEdited())
        return;
    const juce::Font font = getLabelFont(label);
    const juce::Colour colour = label.findColour(juce::Label::textColourId);
    const auto bounds = label.getLocalBounds();
    const int lines = juce::jmax(1, static_cast<int>(static_cast<float>(bounds.getHeight()) / font.getHeight()));
    g.setFont(font);
    g.setColour(colour.contrasting(1.0f));
    g.drawFittedText(label.getText(), bounds.translated(1, 1), juce::Justification::centred, lines,
                     label.getMinimumHorizontalScale());
    g.setColour(label.isEnabled() ? colour : colour.withMultipliedAlpha(0.5f));
    g.drawFittedText(label.getText(), bounds, juce::Justification::centred, lines, label.getMinimumHorizontalScale());
}

void QVTLookAndFeel::drawLinearSliderThumb(juce::Graphics& g, int x, int y, int, int, float sliderPos, float, float,
                                           juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const juce::Image thumb = FrameworkImages::SliderThumb();
    if (style == juce::Slider::LinearVertical)
        g.drawImageAt(thumb, static_cast<int>(x + 1 + slider.getWidth() / 2 - thumb.getWidth() / 2),
                      static_cast<int>(sliderPos - static_cast<float>(thumb.getHeight()) / 2.0f));
    else
        g.drawImageAt(thumb, 0, 0);
    juce::ignoreUnused(y);
}

int QVTLookAndFeel::getSliderThumbRadius(juce::Slider&)
{
    return juce::roundToInt(FrameworkImages::SliderThumb().getHeight() / 2.0f);
}

int QVTLookAndFeel::KnobFrameFor(float sliderPos, int frames)
{
    return juce::roundToInt(static_cast<float>(frames - 1) * sliderPos);
}

void QVTLookAndFeel::drawRotarySlider(juce::Graphics& g, int, int, int, int, float pos, float start, float end,
                                      juce::Slider& slider)
{
    const int style = StyleOf(slider, 0);
    const float p = static_cast<float>(static_cast<double>(slider.getProperties().getWithDefault("ImagePadding", 0)));
    juce::Image image;
    juce::Rectangle<float> outer, inner;
    if (style >= 1 && style <= 6) {
        const juce::Image strip = FrameworkImages::KnobFilmstrip();
        const int w = strip.getWidth();
        const int frames = strip.getHeight() / w;
        const int k = KnobFrameFor(pos, frames);
        image = strip.getClippedImage({0, k * w, w, w});
        outer = {w / 2.0f - 15.0f, w / 2.0f - 15.0f, 30.0f, 30.0f};
        inner = outer.reduced(7.0f);
    } else if (style == 7) {
        image = FrameworkImages::Knob(7);
        outer = {p + 7.0f, p + 7.0f, 62.0f, 62.0f};
        inner = outer.reduced(6.0f);
    } else if (style == 8) {
        image = FrameworkImages::Knob(8);
        outer = {p + 11.0f, p + 13.0f, 93.0f, 93.0f};
        inner = outer.reduced(9.0f);
    } else {
        return;
    }
    const float angle = start + pos * (end - start);
    DrawRotaryGlow(g, outer, inner, start, end, angle, slider);
    g.drawImageAt(image, static_cast<int>(p), static_cast<int>(p));
    DrawRotaryCap(g, slider);
    DrawRotaryMarkers(g, outer, inner, start, end, slider);
    DrawRotaryPointer(g, outer, inner, angle, slider);
}

void QVTLookAndFeel::GlowArc(int direction, float start, float end, float angle, float& a, float& b)
{
    switch (direction) {
    case 0: a = start; b = angle; break;
    case 1: a = end; b = angle; break;
    case 2:
        if (angle < kTwoPi) {
            a = kTwoPi;
            b = angle;
        } else {
            a = angle;
            b = kTwoPi;
        }
        break;
    case 3: {
        const float h = (start - angle) / 2.0f;
        a = kTwoPi + h;
        b = kTwoPi - h;
        break;
    }
    default: a = b = 0.0f; break;
    }
}

void QVTLookAndFeel::DrawRotaryGlow(juce::Graphics& g, juce::Rectangle<float> outer, juce::Rectangle<float> inner,
                                    float start, float end, float angle, juce::Slider& slider)
{
    float a = 0.0f, b = 0.0f;
    GlowArc(slider.getProperties().getWithDefault("GlowDirection", 0), start, end, angle, a, b);
    if (a == b)
        return;
    juce::Path ring;
    ring.addPieSegment(inner, a, b, outer.getWidth() / inner.getWidth());
    g.setColour(slider.findColour(juce::Slider::rotarySliderFillColourId));
    g.fillPath(ring);
}

void QVTLookAndFeel::DrawRotaryCap(juce::Graphics& g, juce::Slider& slider)
{
    const int style = StyleOf(slider, 0);
    if (style < 1 || style > 6)
        return;
    g.drawImageAt(FrameworkImages::KnobCap(style), (slider.getWidth() - 17) / 2, (slider.getHeight() - 17) / 2);
}

void QVTLookAndFeel::DrawRotaryMarkers(juce::Graphics& g, juce::Rectangle<float> outer, juce::Rectangle<float> inner,
                                       float start, float end, juce::Slider& slider)
{
    const auto& properties = slider.getProperties();
    const int n = properties.getWithDefault("NumberOfMarkers", 0);
    const juce::Font font = GetFontForType(3);
    std::vector<juce::Rectangle<int>> drawn;
    for (int i = 0; i < n; ++i) {
        const juce::String stem = "Marker" + juce::String(i) + "_";
        const float q = static_cast<float>(static_cast<double>(properties.getWithDefault(stem + "ProportionalPosition", 0.0)));
        const juce::String text = properties.getWithDefault(stem + "Text", juce::String()).toString();
        const float a = start + q * (end - start);
        const float bigR = outer.getWidth() / 2.0f;
        const float r = inner.getWidth() / 2.0f;
        const auto centre = outer.getCentre();
        const juce::Point<float> tickOuter(centre.x + std::sin(a) * bigR, centre.y - std::cos(a) * bigR);
        const juce::Point<float> tickInner(centre.x + std::sin(a) * r, centre.y - std::cos(a) * r);
        g.setColour(juce::Colours::black);
        g.drawLine({tickOuter, tickInner}, 0.5f);
        const float tw = font.getStringWidthFloat(text);
        const float th = font.getHeight();
        const float rx = (tickInner.x - inner.getX()) / inner.getWidth();
        const float ry = (tickInner.y - inner.getY()) / inner.getHeight();
        juce::Rectangle<int> box(juce::roundToInt(tickInner.x - (1.0f - rx) * tw + (2.0f * rx - 1.0f) * 2.0f),
                                 juce::roundToInt(tickInner.y - (1.0f - ry) * th + (2.0f * ry - 1.0f) * 2.0f),
                                 juce::roundToInt(tw), juce::roundToInt(th));
        // Marks close together: the later text moves in towards the centre
        // until it clears the texts already drawn.
        const auto overlaps = [&drawn](const juce::Rectangle<int>& b) {
            return std::any_of(drawn.begin(), drawn.end(), [&b](const auto& d) { return d.intersects(b); });
        };
        const juce::Rectangle<int> start = box;
        for (int step = 1; step <= 24 && overlaps(box); ++step)
            box = start.translated(juce::roundToInt(-std::sin(a) * static_cast<float>(step)),
                                   juce::roundToInt(std::cos(a) * static_cast<float>(step)));
        drawn.push_back(box);
        g.setFont(font);
        g.setColour(juce::Colours::white.withAlpha(0.5f));
        g.drawText(text, box.translated(1, 1), juce::Justification::centred, true);
        g.setColour(juce::Colours::black);
        g.drawText(text, box, juce::Justification::centred, true);
    }
}

void QVTLookAndFeel::DrawRotaryPointer(juce::Graphics& g, juce::Rectangle<float> outer, juce::Rectangle<float> inner,
                                       float angle, juce::Slider& slider)
{
    const int style = StyleOf(slider, 0);
    float hw = 0.0f;
    if (style == 7)
        hw = 4.5f;
    else if (style == 8)
        hw = static_cast<bool>(slider.getProperties().getWithDefault("IsFineAdjustMode", false)) ? 8.5f : 6.5f;
    else
        return;
    const auto centre = inner.getCentre();
    juce::Path pointer;
    pointer.addTriangle(centre.x, inner.getY() - 2.0f, centre.x - hw, outer.getY(), centre.x + hw, outer.getY());
    pointer.applyTransform(juce::AffineTransform::rotation(angle, centre.x, centre.y));
    g.setColour(juce::Colours::white);
    g.fillPath(pointer);
}

void QVTLookAndFeel::drawGUIBackground(juce::Graphics& g, GruelGUI&)
{
    const juce::Image background = GetBackgroundImage();
    if (background.isValid())
        g.drawImageAt(background, 0, 0);
}

void QVTLookAndFeel::getGUISize(int& width, int& height)
{
    const juce::Image background = GetBackgroundImage();
    width = background.isValid() ? background.getWidth() : 0;
    height = background.isValid() ? background.getHeight() : 0;
}

void QVTLookAndFeel::drawAboutScreen(juce::Graphics& g, GruelGUI& gui)
{
    drawGUIBackground(g, gui);
    const juce::Image logo = GetAboutLogoImage();
    const juce::Image background = GetBackgroundImage();
    if (!logo.isValid() || !background.isValid())
        return;
    const int x = juce::roundToInt((background.getWidth() - logo.getWidth()) / 2.0);
    const int y = juce::roundToInt((background.getHeight() - logo.getHeight()) / 2.0);
    g.drawImageAt(logo, x, y);
    g.setColour(juce::Colour(0xffffffff).withAlpha(0.9f));
    g.setFont(GetFontForType(1));
    const juce::String lines[] = {"Version 2.10.0 for " + HostDescription(), "Built on Jul  7 2017 at 14:35:58"};
    const juce::Rectangle<int> box(x, y + logo.getHeight() / 2, logo.getWidth(), logo.getHeight() / 8);
    const float lineStep = 1.2f * GetFontForType(3).getHeight();
    for (int i = 0; i < 2; ++i)
        g.drawText(lines[i], box.translated(0, juce::roundToInt(static_cast<float>(i) * lineStep)),
                   juce::Justification::centred, false);
}

void QVTLookAndFeel::setupIOMeterGroup(IOMeterGroup& group)
{
    group.SetGap(2);
    switch (group.GetStyle()) {
    case 0x200000: group.SetSpacing(18); group.setSize(40, 164); break;
    case 0x200001:
    case 0x200002: group.SetSpacing(14); group.setSize(36, 209); break;
    case 0x200003: group.SetSpacing(18); group.setSize(40, 159); break;
    case 0x200004: group.SetSpacing(23); group.setSize(45, 184); break;
    default: break;
    }
}

void QVTLookAndFeel::setupClipLight(int, ClipLightDrawableMeter& light)
{
    light.setSize(clipUnlit_.getWidth(), clipUnlit_.getHeight());
}

void QVTLookAndFeel::drawClipLight(juce::Graphics& g, int, bool lit, ClipLightDrawableMeter&)
{
    g.drawImageAt(lit ? clipLit_ : clipUnlit_, 0, 0);
}

void QVTLookAndFeel::DrawSplitMeterImages(juce::Graphics& g, const juce::Image& empty, const juce::Image& full,
                                          float proportion)
{
    const int emptyHeight = empty.isValid() ? empty.getHeight() : 0;
    const int fullHeight = full.isValid() ? full.getHeight() : 0;
    const int h = juce::jmax(emptyHeight, fullHeight);
    if (h == 0)
        return;
    const int n = juce::roundToInt(static_cast<float>(h) * proportion);
    if (empty.isValid() && h - n > 0)
        g.drawImage(empty, 0, 0, empty.getWidth(), h - n, 0, 0, empty.getWidth(), h - n);
    if (full.isValid() && n > 0)
        g.drawImage(full, 0, h - n, full.getWidth(), n, 0, h - n, full.getWidth(), n);
}
