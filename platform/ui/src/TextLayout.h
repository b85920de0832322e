// Text measuring and drawing shared by the DC calls and the controls.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "winui/WinTypes.h"

#include <string>
#include <vector>

namespace winui::detail {

juce::String Utf8(const char* text, int count);
// Removes the '&' marks of mnemonic prefixes ("&&" stays as one '&').
juce::String StripPrefixes(const juce::String& text);
int TextWidth(const juce::Font& font, const juce::String& text);
int LineHeight(const juce::Font& font);

struct LaidOutLine {
    juce::String text;
    int width;
};

// The lines DrawText would show for the format in a box of the given width.
std::vector<LaidOutLine> LayoutText(const juce::Font& font, const juce::String& text, UINT format, int width);

} // namespace winui::detail
