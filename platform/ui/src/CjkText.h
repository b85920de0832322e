// Characters of the Chinese, Japanese and Korean scripts: which they are, and
// where a line of them may break, since they take no spaces between words.
#pragma once

#include <juce_core/juce_core.h>

namespace winui::detail {

bool IsCjkCharacter(juce::juce_wchar c);

// Whether a line may break between two characters with no space between
// them: beside a CJK character, unless that would start a line with closing
// punctuation or a small kana, or end one with opening punctuation.
bool MayBreakBetween(juce::juce_wchar before, juce::juce_wchar after);

} // namespace winui::detail
