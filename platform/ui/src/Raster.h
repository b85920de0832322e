// Pixel-level drawing: the raster operations JUCE does not have (XOR,
// inversion, masks), applied to the ARGB pixels of a device context's surface.
#pragma once

#include "GdiObjects.h"

namespace winui::detail {

// Ternary raster operation: bit (P * 4 + S * 2 + D) of the code's index byte
// is the result for those input bits, applied to every bit of the colour.
inline juce::uint32 Rop3(unsigned index, juce::uint32 p, juce::uint32 s, juce::uint32 d)
{
    juce::uint32 r = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (index & (1u << i))
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return (r & 0xFFFFFFu) | 0xFF000000u;
}

inline unsigned Rop3Index(DWORD rop)
{
    return (rop >> 16) & 0xFF;
}

inline bool RopUsesSource(unsigned index)
{
    return (((index >> 2) ^ index) & 0x33) != 0;
}

// Binary raster operation of pens: R2_x - 1 is the truth table over (P, D).
inline juce::uint32 Rop2(int rop2, juce::uint32 pen, juce::uint32 d)
{
    const unsigned table = static_cast<unsigned>(rop2 - 1);
    juce::uint32 r = 0;
    for (unsigned i = 0; i < 4; ++i)
        if (table & (1u << i))
            r |= ((i & 2) ? pen : ~pen) & ((i & 1) ? d : ~d);
    return (r & 0xFFFFFFu) | 0xFF000000u;
}

// Monochrome surfaces keep only black and white.
inline juce::uint32 ToMono(juce::uint32 argb)
{
    const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFFFFu : 0xFF000000u;
}

// Calls f(x, y, pixel) for each pixel of the device rectangle that drawing may touch.
template <typename F>
void ForEachPixel(DeviceContext& dc, juce::Rectangle<int> deviceRect, F&& f)
{
    if (!dc.target.isValid())
        return;
    juce::RectangleList<int> area = DrawableArea(dc);
    area.clipTo(deviceRect);
    if (area.isEmpty())
        return;
    MarkTouched(dc, area.getBounds());
    juce::Image::BitmapData data(dc.target, juce::Image::BitmapData::readWrite);
    for (const auto& r : area)
        for (int y = r.getY(); y < r.getBottom(); ++y) {
            auto* row = reinterpret_cast<juce::uint32*>(data.getLinePointer(y));
            for (int x = r.getX(); x < r.getRight(); ++x)
                f(x, y, row[x]);
        }
}

// Calls f(y, row, left, right) for each row piece of the device rectangle
// that drawing may touch: the fast form for fills and straight copies.
template <typename F>
void ForEachRow(DeviceContext& dc, juce::Rectangle<int> deviceRect, F&& f)
{
    if (!dc.target.isValid())
        return;
    juce::RectangleList<int> area = DrawableArea(dc);
    area.clipTo(deviceRect);
    if (area.isEmpty())
        return;
    MarkTouched(dc, area.getBounds());
    juce::Image::BitmapData data(dc.target, juce::Image::BitmapData::readWrite);
    for (const auto& r : area)
        for (int y = r.getY(); y < r.getBottom(); ++y)
            f(y, reinterpret_cast<juce::uint32*>(data.getLinePointer(y)), r.getX(), r.getRight());
}

// After JUCE drew into a monochrome surface, snaps the area back to black and white.
inline void SnapMono(DeviceContext& dc, juce::Rectangle<int> deviceRect)
{
    if (dc.mono)
        ForEachPixel(dc, deviceRect, [](int, int, juce::uint32& p) { p = ToMono(p); });
}

// The colour a solid brush or pen paints with on this surface.
inline juce::uint32 SurfaceColour(const DeviceContext& dc, COLORREF c)
{
    const juce::uint32 argb = ToArgb(c);
    return dc.mono ? ToMono(argb) : argb;
}

inline juce::Point<int> ToDevice(const DeviceContext& dc, int x, int y)
{
    return {x + dc.state.viewportOrigin.x, y + dc.state.viewportOrigin.y};
}

// A line of the selected pen from a to b (device units), the end point left out.
void DrawPenLine(DeviceContext& dc, juce::Point<int> a, juce::Point<int> b);

} // namespace winui::detail
