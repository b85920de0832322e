// Renders a cached-image component once on the test's thread, into an image
// of the component's size, the way the shared background thread does.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

template <typename Drawer>
juce::Image RenderOnce(Drawer& drawer, bool* kept = nullptr)
{
    juce::Image image(juce::Image::ARGB, drawer.getWidth(), drawer.getHeight(), true, juce::SoftwareImageType());
    bool keep = false;
    {
        juce::Graphics g(image);
        keep = drawer.RenderImage(g);
    }
    if (kept)
        *kept = keep;
    return image;
}
