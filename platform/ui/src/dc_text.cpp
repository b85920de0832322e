// TextOut, DrawText and text metrics with the DC's font, colours and background mode.
#include "Fonts.h"
#include "Raster.h"
#include "TextLayout.h"

#include <cmath>

namespace winui::detail {
namespace {

juce::Font FontOf(const DeviceContext& dc)
{
    auto font = std::static_pointer_cast<FontObject>(dc.state.font);
    return font ? font->font : FontFromLogFont(DefaultGuiLogFont());
}

// One line of text with its top-left corner at the device point.
void DrawLine(DeviceContext& dc, const juce::Font& base, const juce::String& text, juce::Point<int> topLeft,
              const juce::Rectangle<int>* clip)
{
    const juce::Font font = FontForText(base, text);
    const int width = TextWidth(base, text);
    const juce::Rectangle<int> cell(topLeft.x, topLeft.y, width, LineHeight(base));
    auto g = OpenGraphics(dc);
    if (!g)
        return;
    g->setOrigin(-dc.state.viewportOrigin.x, -dc.state.viewportOrigin.y);
    if (clip && !g->reduceClipRegion(*clip))
        return;
    if (dc.state.bkMode == OPAQUE) {
        g->setColour(ToColour(dc.state.bkColor));
        g->fillRect(cell);
    }
    g->setColour(ToColour(dc.state.textColor));
    g->setFont(font);
    const int baseline = topLeft.y + juce::roundToInt(font.getAscent());
    // A glyph's ink may pass its advance by a little; a line's height is ample.
    const int slack = cell.getHeight();
    const juce::Rectangle<int> visible = g->getClipBounds();
    const bool cut = visible.getX() > cell.getX() + slack || visible.getRight() < cell.getRight() - slack;
    // An underline runs to the next glyph, so underlined lines are drawn whole.
    if (!cut || font.isUnderlined()) {
        g->drawSingleLineText(text, topLeft.x, baseline);
    } else {
        // A line mostly outside the clip (one field of a long line redrawn):
        // only the glyphs that can reach the clip are drawn, at the places
        // the whole line gives them.
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText(font, text, static_cast<float>(topLeft.x), static_cast<float>(baseline));
        for (int i = glyphs.getNumGlyphs(); --i >= 0;) {
            const juce::PositionedGlyph& glyph = glyphs.getGlyph(i);
            if (glyph.getRight() + static_cast<float>(slack) < static_cast<float>(visible.getX()) ||
                glyph.getLeft() - static_cast<float>(slack) > static_cast<float>(visible.getRight()))
                glyphs.removeRangeOfGlyphs(i, 1);
        }
        glyphs.draw(*g);
    }
    SnapMono(dc, cell);
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lpString || c < 0)
        return FALSE;
    const juce::String text = Utf8(lpString, c);
    const juce::Font font = FontOf(*dc);
    const UINT align = dc->state.textAlign;
    if (align & TA_UPDATECP)
        x = dc->state.position.x, y = dc->state.position.y;
    const int width = TextWidth(font, text);
    int left = x;
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - juce::roundToInt(FontForText(font, text).getAscent());
    else if (align & TA_BOTTOM)
        top = y - LineHeight(font);
    DrawLine(*dc, font, text, ToDevice(*dc, left, top), nullptr);
    if (align & TA_UPDATECP)
        dc->state.position.x = ((align & TA_CENTER) == TA_CENTER) ? x : (align & TA_RIGHT) ? left : x + width;
    return TRUE;
}

int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lpchText || !lprc)
        return 0;
    const juce::Font font = FontOf(*dc);
    const RECT box = *lprc;
    const int width = box.right - box.left;
    const auto lines = LayoutText(font, Utf8(lpchText, cchText), format, width);
    const int lineHeight = LineHeight(font);
    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.width);
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
            lprc->right = box.left + widest;
        lprc->bottom = box.top + height;
        return height;
    }
    int top = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = box.top + ((box.bottom - box.top) - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = box.bottom - lineHeight;
    }
    const juce::Point<int> boxOrigin = ToDevice(*dc, box.left, box.top);
    const juce::Rectangle<int> clip(boxOrigin.x, boxOrigin.y, width, box.bottom - box.top);
    for (const auto& line : lines) {
        int left = box.left;
        if (format & DT_CENTER)
            left = box.left + (width - line.width) / 2;
        else if (format & DT_RIGHT)
            left = box.right - line.width;
        DrawLine(*dc, font, line.text, ToDevice(*dc, left, top), (format & DT_NOCLIP) ? nullptr : &clip);
        top += lineHeight;
    }
    return height;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lpString || !psizl || c < 0)
        return FALSE;
    const juce::Font font = FontOf(*dc);
    *psizl = SIZE{TextWidth(font, Utf8(lpString, c)), LineHeight(font)};
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lptm)
        return FALSE;
    const juce::Font font = FontOf(*dc);
    TEXTMETRIC tm{};
    tm.tmHeight = LineHeight(font);
    tm.tmAscent = juce::roundToInt(font.getAscent());
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - juce::roundToInt(EmSize(font)));
    tm.tmAveCharWidth = TextWidth(font, "x");
    tm.tmMaxCharWidth = TextWidth(font, "W");
    tm.tmWeight = font.isBold() ? FW_BOLD : FW_NORMAL;
    *lptm = tm;
    return TRUE;
}
