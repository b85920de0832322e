#include "CjkText.h"

namespace winui::detail {
namespace {

bool In(juce::juce_wchar c, const wchar_t* set)
{
    for (const wchar_t* p = set; *p; ++p)
        if (static_cast<juce::juce_wchar>(*p) == c)
            return true;
    return false;
}

// Quotes keep to what they quote. Closing brackets, stops, marks of
// iteration and prolonged sound, and the small kana: no line starts with one.
bool MayNotStartLine(juce::juce_wchar c)
{
    return In(c, L"!),.:;?]}%'\"’”、。〃々〆〉》」』】〕〗〙〛〜〞〟ゝゞ゛゜ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                 L"・ーヽヾ！），．：；？］｝～｡｣､･ｧｨｩｪｫｬｭｮｯｰ") ||
           (c >= 0x31F0 && c <= 0x31FF); // small katakana for Ainu
}

// Quotes and opening brackets: no line ends with one.
bool MayNotEndLine(juce::juce_wchar c)
{
    return In(c, L"([{'\"‘“〈《「『【〔〖〘〚〝（［｛｢");
}

} // namespace

bool IsCjkCharacter(juce::juce_wchar c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool MayBreakBetween(juce::juce_wchar before, juce::juce_wchar after)
{
    return (IsCjkCharacter(before) || IsCjkCharacter(after)) && !MayNotStartLine(after) && !MayNotEndLine(before);
}

} // namespace winui::detail
