// Artwork shared by the built-in effects' looks, drawn once in code at the
// sizes the editors lay out: panel backgrounds with captions, the About
// picture and two-state meter bars.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace EffectArtwork {

struct Caption {
    juce::String text;
    juce::Rectangle<int> box;
};

// A brushed dark panel with a title strip, the effect's name at the top right
// the captions in light text and dark slots (fader tracks, display wells).
juce::Image Panel(int width, int height, const juce::String& title, const std::vector<Caption>& captions,
                  const std::vector<juce::Rectangle<int>>& slots = {});
juce::Image AboutPicture(int width, int height, const juce::String& title);
// A bar of LED cells from bottom to top; lit cells take the colours from low to high.
juce::Image MeterBar(int width, int height, bool lit, juce::Colour low, juce::Colour high);

} // namespace EffectArtwork
