#include "eqreverb/gui/LimiterLookAndFeel.h"

#include "builtin/gui/EffectArtwork.h"

#include <cmath>

namespace {

std::vector<EffectArtwork::Caption> Captions()
{
    return {
        {"IN", {14, 56, 36, 14}},         {"INPUT", {45, 56, 69, 14}},    {"ATTACK", {110, 56, 59, 14}},
        {"HOLD", {163, 56, 63, 14}},      {"RELEASE", {215, 56, 69, 14}}, {"GR", {270, 128, 29, 14}},
        {"WARMTH", {292, 56, 67, 14}},    {"OUTPUT", {346, 56, 69, 14}},  {"THRESHOLD", {155, 198, 79, 14}},
        {"OUT", {449, 56, 36, 14}},
    };
}

// Tracks behind the five faders.
std::vector<juce::Rectangle<int>> Slots()
{
    std::vector<juce::Rectangle<int>> slots;
    for (int x : {66, 126, 236, 312, 367})
        slots.push_back({x + 15, 108, 5, 178});
    return slots;
}

} // namespace

LimiterLookAndFeel::LimiterLookAndFeel()
    : background_(EffectArtwork::Panel(500, 300, "Kavlen Limiter", Captions(), Slots())),
      about_(EffectArtwork::AboutPicture(484, 285, "Kavlen Limiter")),
      inputOff_(EffectArtwork::MeterBar(11, 201, false, juce::Colour(0xff20c060), juce::Colour(0xfff0e040))),
      inputOn_(EffectArtwork::MeterBar(11, 201, true, juce::Colour(0xff20c060), juce::Colour(0xfff0e040))),
      outputOff_(EffectArtwork::MeterBar(11, 201, false, juce::Colour(0xff2090e0), juce::Colour(0xff60e0f0))),
      outputOn_(EffectArtwork::MeterBar(11, 201, true, juce::Colour(0xff2090e0), juce::Colour(0xff60e0f0))),
      // The reduction bar grows from the top, so its brightest cells are at the top.
      reduction_(EffectArtwork::MeterBar(11, 91, true, juce::Colour(0xffff3020), juce::Colour(0xffffa040))),
      rest_(EffectArtwork::MeterBar(11, 91, false, juce::Colour(0xffff3020), juce::Colour(0xffffa040)))
{
}

LimiterLookAndFeel& LimiterLookAndFeel::Get()
{
    static LimiterLookAndFeel look;
    return look;
}

void LimiterLookAndFeel::setupIOMeter(int kind, IODrawableMeter& meter)
{
    const juce::Image& picture = kind == kInputMeterKind ? inputOff_ : outputOff_;
    meter.setSize(picture.getWidth(), picture.getHeight());
}

void LimiterLookAndFeel::drawIOMeter(juce::Graphics& g, int kind, float proportion, bool, IODrawableMeter&)
{
    if (kind == kInputMeterKind)
        DrawSplitMeterImages(g, inputOff_, inputOn_, proportion);
    else
        DrawSplitMeterImages(g, outputOff_, outputOn_, proportion);
}

void LimiterLookAndFeel::setupDrawableMeter(int kind, DrawableMeter& meter)
{
    if (kind == kGainReductionMeterKind)
        meter.setSize(rest_.getWidth(), rest_.getHeight());
}

int LimiterLookAndFeel::ReductionRows(float proportion, int height)
{
    return static_cast<int>(std::nearbyint(static_cast<float>(height) * proportion));
}

void LimiterLookAndFeel::drawDrawableMeter(juce::Graphics& g, int kind, float proportion, DrawableMeter&)
{
    if (kind != kGainReductionMeterKind)
        return;
    const int height = reduction_.getHeight();
    const int rows = juce::jlimit(0, height, ReductionRows(proportion, height));
    const int width = reduction_.getWidth();
    if (rows > 0)
        g.drawImage(reduction_, 0, 0, width, rows, 0, 0, width, rows);
    if (rows < height)
        g.drawImage(rest_, 0, rows, width, height - rows, 0, rows, width, height - rows);
}
