// Block transfers with every ternary raster operation, between colour and
// monochrome surfaces as the system converts them: a monochrome source paints
// its black in the destination's text colour and its white in the background
// colour; a colour source gives white where it has its background colour.
#include "Raster.h"

#include <algorithm>
#include <optional>

namespace winui::detail {
namespace {

juce::uint32 PatternColour(const DeviceContext& dc)
{
    auto brush = std::static_pointer_cast<BrushObject>(dc.state.brush);
    if (!brush || brush->style == BS_NULL)
        return 0xFF000000u;
    return SurfaceColour(dc, brush->color);
}

class SourceReader {
public:
    // A surface that is also the destination is read from a copy.
    SourceReader(const DeviceContext& src, const DeviceContext& dst)
        : image_(src.target == dst.target ? src.target.createCopy() : src.target),
          data_(image_, juce::Image::BitmapData::readOnly),
          fromMono_(src.mono && !dst.mono),
          toMono_(!src.mono && dst.mono),
          srcBk_(ToArgb(src.state.bkColor) & 0xFFFFFFu),
          dstText_(ToArgb(dst.state.textColor)),
          dstBk_(ToArgb(dst.state.bkColor))
    {
    }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < data_.width && y < data_.height; }
    // Colour to colour: pixels pass unchanged.
    bool Straight() const { return !fromMono_ && !toMono_; }
    int Width() const { return data_.width; }
    const juce::uint32* Row(int y) const { return reinterpret_cast<const juce::uint32*>(data_.getLinePointer(y)); }

    juce::uint32 At(int x, int y) const
    {
        const juce::uint32 p = reinterpret_cast<const juce::uint32*>(data_.getLinePointer(y))[x];
        if (fromMono_)
            return (p & 0xFFFFFFu) == 0xFFFFFFu ? dstBk_ : dstText_;
        if (toMono_)
            return (p & 0xFFFFFFu) == srcBk_ ? 0xFFFFFFFFu : 0xFF000000u;
        return p;
    }

private:
    juce::Image image_;
    juce::Image::BitmapData data_;
    bool fromMono_, toMono_;
    juce::uint32 srcBk_, dstText_, dstBk_;
};

// Maps destination pixel i of a span of dstLen onto the source span, nearest
// pixel; a negative length on either side mirrors.
int MapSpan(int i, int dstLen, int srcLen)
{
    const int d = std::abs(dstLen), s = std::abs(srcLen);
    int j = static_cast<int>((static_cast<long long>(2 * i + 1) * s) / (2LL * d));
    if ((dstLen < 0) != (srcLen < 0))
        j = s - 1 - j;
    return j;
}

BOOL Transfer(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
              int hSrc, DWORD rop)
{
    DeviceContext* dst = FindDeviceContext(hdcDest);
    if (!dst)
        return FALSE;
    const unsigned index = Rop3Index(rop);
    DeviceContext* src = RopUsesSource(index) ? FindDeviceContext(hdcSrc) : nullptr;
    if (RopUsesSource(index) && (!src || !src->target.isValid()))
        return FALSE;
    if (wDest == 0 || hDest == 0)
        return TRUE;
    const juce::uint32 pattern = PatternColour(*dst);
    const juce::Point<int> d0 = ToDevice(*dst, std::min(xDest, xDest + wDest), std::min(yDest, yDest + hDest));
    const juce::Rectangle<int> destRect(d0.x, d0.y, std::abs(wDest), std::abs(hDest));
    const int sx0 = std::min(xSrc, xSrc + wSrc), sy0 = std::min(ySrc, ySrc + hSrc);
    const juce::Point<int> sOrigin = src ? ToDevice(*src, sx0, sy0) : juce::Point<int>();

    std::optional<SourceReader> reader;
    if (src)
        reader.emplace(*src, *dst);
    const bool mono = dst->mono;
    if (reader && index == 0xCC && wDest == wSrc && hDest == hSrc && wDest > 0 && hDest > 0 && !mono &&
        reader->Straight()) {
        // A plain copy of the same size: whole rows.
        const int dx = sOrigin.x - destRect.getX(), dy = sOrigin.y - destRect.getY();
        ForEachRow(*dst, destRect, [&](int y, juce::uint32* row, int left, int right) {
            const int sy = y + dy;
            const int from = std::max(left, -dx), to = std::min(right, reader->Width() - dx);
            if (!reader->Inside(0, sy) || from >= to)
                return;
            const juce::uint32* source = reader->Row(sy) + dx;
            for (int x = from; x < to; ++x)
                row[x] = source[x] | 0xFF000000u;
        });
        return TRUE;
    }
    ForEachPixel(*dst, destRect, [&](int x, int y, juce::uint32& p) {
        juce::uint32 s = 0;
        if (reader) {
            const int sx = sOrigin.x + MapSpan(x - destRect.getX(), wDest, wSrc);
            const int sy = sOrigin.y + MapSpan(y - destRect.getY(), hDest, hSrc);
            if (!reader->Inside(sx, sy))
                return;
            s = reader->At(sx, sy);
        }
        const juce::uint32 r = index == 0xCC ? s : Rop3(index, pattern, s, p);
        p = mono ? ToMono(r) : (r | 0xFF000000u);
    });
    return TRUE;
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    if (RopUsesSource(Rop3Index(rop)))
        return FALSE;
    return Transfer(hdc, x, y, w, h, nullptr, 0, 0, w, h, rop);
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    return Transfer(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    if (wSrc == 0 || hSrc == 0)
        return FALSE;
    return Transfer(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop);
}

BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                    int yoriginSrc, int wSrc, int hSrc, UINT crTransparent)
{
    DeviceContext* dst = FindDeviceContext(hdcDest);
    DeviceContext* src = FindDeviceContext(hdcSrc);
    if (!dst || !src || wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0)
        return FALSE;
    const juce::uint32 key = ToArgb(crTransparent);
    const juce::Point<int> d0 = ToDevice(*dst, xoriginDest, yoriginDest);
    const juce::Point<int> s0 = ToDevice(*src, xoriginSrc, yoriginSrc);
    const SourceReader reader(*src, *dst);
    ForEachPixel(*dst, juce::Rectangle<int>(d0.x, d0.y, wDest, hDest), [&](int x, int y, juce::uint32& p) {
        const int sx = s0.x + MapSpan(x - d0.x, wDest, wSrc);
        const int sy = s0.y + MapSpan(y - d0.y, hDest, hSrc);
        if (!reader.Inside(sx, sy))
            return;
        const juce::uint32 s = reader.At(sx, sy);
        if ((s & 0xFFFFFFu) != (key & 0xFFFFFFu))
            p = dst->mono ? ToMono(s) : s;
    });
    return TRUE;
}
