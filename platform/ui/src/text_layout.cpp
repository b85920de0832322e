// Line breaking, prefixes and ellipses of DrawText. Lines break at spaces
// and between CJK characters.
#include "CjkText.h"
#include "Fonts.h"
#include "TextLayout.h"

#include "winui/WinGdiConst.h"

#include <cmath>
#include <cstring>

namespace winui::detail {

juce::String Utf8(const char* text, int count)
{
    if (text == nullptr)
        return {};
    const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    return juce::String::fromUTF8(text, static_cast<int>(length));
}

juce::String StripPrefixes(const juce::String& text)
{
    juce::String out;
    for (int i = 0; i < text.length(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.length() && text[i + 1] == '&')
                out += '&';
            ++i;
            if (i < text.length() && text[i] != '&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

int TextWidth(const juce::Font& font, const juce::String& text)
{
    return static_cast<int>(std::ceil(FontForText(font, text).getStringWidthFloat(text)));
}

int LineHeight(const juce::Font& font)
{
    return juce::roundToInt(font.getHeight());
}

namespace {

juce::String WithEllipsis(const juce::Font& font, const juce::String& text, int width)
{
    if (TextWidth(font, text) <= width)
        return text;
    for (int n = text.length() - 1; n > 0; --n) {
        const juce::String candidate = text.substring(0, n) + "...";
        if (TextWidth(font, candidate) <= width)
            return candidate;
    }
    return "...";
}

// The pieces of a word a line may break between: the whole word, unless it
// holds CJK characters, which break between themselves.
juce::StringArray Pieces(const juce::String& word)
{
    juce::StringArray pieces;
    juce::String piece;
    juce::juce_wchar before = 0;
    for (auto p = word.getCharPointer(); !p.isEmpty(); ++p) {
        const juce::juce_wchar c = *p;
        if (piece.isNotEmpty() && MayBreakBetween(before, c)) {
            pieces.add(piece);
            piece.clear();
        }
        piece += c;
        before = c;
    }
    pieces.add(piece);
    return pieces;
}

// As an edit control does, a word wider than the box (a long path) breaks
// where the box ends; the rest begins the next line.
void BreakWideWord(const juce::Font& font, juce::String& line, int width, std::vector<LaidOutLine>& out)
{
    while (line.length() > 1 && TextWidth(font, line) > width) {
        int fit = 1;
        while (fit + 1 < line.length() && TextWidth(font, line.substring(0, fit + 1)) <= width)
            ++fit;
        const juce::String head = line.substring(0, fit);
        out.push_back({head, TextWidth(font, head)});
        line = line.substring(fit);
    }
}

void WrapParagraph(const juce::Font& font, const juce::String& paragraph, int width, bool breakWords,
                   std::vector<LaidOutLine>& out)
{
    juce::String line;
    int start = 0;
    while (start <= paragraph.length()) {
        int end = paragraph.indexOfChar(start, ' ');
        if (end < 0)
            end = paragraph.length();
        const juce::StringArray pieces = Pieces(paragraph.substring(start, end));
        for (int i = 0; i < pieces.size(); ++i) {
            // A word is set off by its space; the pieces of one word join without one.
            const juce::String candidate = line.isEmpty() ? pieces[i] : line + (i == 0 ? " " : "") + pieces[i];
            if (!line.isEmpty() && TextWidth(font, candidate) > width) {
                out.push_back({line, TextWidth(font, line)});
                line = pieces[i];
            } else {
                line = candidate;
            }
            if (breakWords)
                BreakWideWord(font, line, width, out);
        }
        start = end + 1;
    }
    out.push_back({line, TextWidth(font, line)});
}

} // namespace

std::vector<LaidOutLine> LayoutText(const juce::Font& font, const juce::String& source, UINT format, int width)
{
    juce::String text = (format & DT_NOPREFIX) ? source : StripPrefixes(source);
    if (format & DT_EXPANDTABS)
        text = text.replace("\t", "        ");
    std::vector<LaidOutLine> lines;
    if (format & DT_SINGLELINE) {
        juce::String single = text.replaceCharacters("\r\n", "  ");
        if (format & DT_END_ELLIPSIS)
            single = WithEllipsis(font, single, width);
        lines.push_back({single, TextWidth(font, single)});
        return lines;
    }
    juce::StringArray paragraphs;
    paragraphs.addLines(text);
    if (text.endsWithChar('\n'))
        paragraphs.add({});
    if (paragraphs.isEmpty())
        paragraphs.add({});
    for (const juce::String& p : paragraphs) {
        if (format & DT_WORDBREAK)
            WrapParagraph(font, p, width, (format & DT_EDITCONTROL) != 0, lines);
        else
            lines.push_back({p, TextWidth(font, p)});
    }
    if (format & DT_END_ELLIPSIS)
        for (auto& line : lines)
            if (line.width > width) {
                line.text = WithEllipsis(font, line.text, width);
                line.width = TextWidth(font, line.text);
            }
    return lines;
}

} // namespace winui::detail
