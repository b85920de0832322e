// The host layer's artwork: knobs, thumb, toggle buttons, value-label
// background and clip lights, drawn once per process at their fixed sizes.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace FrameworkImages {

inline constexpr int kKnobFrames = 151;
inline constexpr int kToggleStyles = 13;

// Four frames of 52 x 60 stacked: off, off pressed, on, on pressed.
juce::Image ToggleButton(int style);
juce::Image ValueLabelBackground();
juce::Image SliderThumb();
// Styles 1 to 6 share one strip of 151 square frames of 63 x 63.
juce::Image KnobFilmstrip();
juce::Image KnobCap(int style);
juce::Image Knob(int style);
juce::Image ClipLight(bool lit);

} // namespace FrameworkImages
