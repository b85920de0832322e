// Fonts: LOGFONT to JUCE fonts, the installed faces behind Windows face names,
// and the Japanese face for text the chosen face cannot show.
#pragma once

#include "winui/WinGdiConst.h"
#include "winui/WinTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace winui::detail {

juce::Font FontFromLogFont(const LOGFONT& lf);
// The typeface JUCE uses for a font of ours (called through the look and feel).
juce::Typeface::Ptr TypefaceFor(const juce::Font& font);
// The font, or the same size and style in the Japanese face when the text
// holds characters of the Japanese (and other CJK) scripts.
juce::Font FontForText(const juce::Font& font, const juce::String& text);
bool NeedsCjkFace(const juce::String& text);
// The font's em size in pixels, the system's character height.
float EmSize(const juce::Font& font);
// Frees fontconfig's state when the session ends.
void ReleaseFontLookup();
// The default font of dialogs and controls: 9 points of the UI face.
const LOGFONT& DefaultGuiLogFont();

} // namespace winui::detail
