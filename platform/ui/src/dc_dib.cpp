// Device-independent bitmaps into device contexts, and masked transfers.
#include "Raster.h"

#include "winui/WinGdiDib.h"

#include <cstdlib>
#include <cstring>

namespace winui::detail {
namespace {

// Destination pixel i of dstLen onto the source span, nearest pixel.
int Nearest(int i, int dstLen, int srcLen)
{
    return static_cast<int>((static_cast<long long>(2 * i + 1) * srcLen) / (2LL * dstLen));
}

class DibReader {
public:
    DibReader(const void* bits, const BITMAPINFO* info) : bits_(static_cast<const BYTE*>(bits)), info_(info)
    {
        const BITMAPINFOHEADER& h = info->bmiHeader;
        width_ = h.biWidth;
        height_ = std::abs(h.biHeight);
        topDown_ = h.biHeight < 0;
        depth_ = h.biBitCount;
        stride_ = ((width_ * depth_ + 31) / 32) * 4;
        colours_ = h.biClrUsed ? static_cast<int>(h.biClrUsed) : depth_ <= 8 ? 1 << depth_ : 0;
    }

    bool Valid() const
    {
        const bool depthOk = depth_ == 1 || depth_ == 4 || depth_ == 8 || depth_ == 24 || depth_ == 32;
        return bits_ && width_ > 0 && height_ > 0 && depthOk && info_->bmiHeader.biCompression == BI_RGB;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // x and y from the picture's top-left corner.
    juce::uint32 At(int x, int y) const
    {
        const BYTE* row = bits_ + static_cast<std::size_t>(topDown_ ? y : height_ - 1 - y) * stride_;
        if (depth_ >= 24) {
            const BYTE* p = row + static_cast<std::size_t>(x) * (depth_ / 8);
            return 0xFF000000u | (static_cast<juce::uint32>(p[2]) << 16) | (static_cast<juce::uint32>(p[1]) << 8) |
                   p[0];
        }
        const int perByte = 8 / depth_;
        const int shift = (perByte - 1 - x % perByte) * depth_;
        const int index = (row[x / perByte] >> shift) & ((1 << depth_) - 1);
        if (index >= colours_)
            return 0xFF000000u;
        const RGBQUAD& q = info_->bmiColors[index];
        return 0xFF000000u | (static_cast<juce::uint32>(q.rgbRed) << 16) |
               (static_cast<juce::uint32>(q.rgbGreen) << 8) | q.rgbBlue;
    }

private:
    const BYTE* bits_;
    const BITMAPINFO* info_;
    int width_ = 0, height_ = 0, depth_ = 0, stride_ = 0, colours_ = 0;
    bool topDown_ = false;
};

juce::uint32 Pattern(const DeviceContext& dc)
{
    auto brush = std::static_pointer_cast<BrushObject>(dc.state.brush);
    return brush && brush->style != BS_NULL ? SurfaceColour(dc, brush->color) : 0xFF000000u;
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY || wDest <= 0 || hDest <= 0 || wSrc <= 0 ||
        hSrc <= 0)
        return 0;
    const DibReader dib(bits, info);
    if (!dib.Valid())
        return 0;
    const juce::Point<int> d0 = ToDevice(*dc, xDest, yDest);
    ForEachPixel(*dc, juce::Rectangle<int>(d0.x, d0.y, wDest, hDest), [&](int x, int y, juce::uint32& p) {
        const int sx = xSrc + Nearest(x - d0.x, wDest, wSrc);
        const int sy = ySrc + Nearest(y - d0.y, hDest, hSrc);
        if (sx < 0 || sy < 0 || sx >= dib.Width() || sy >= dib.Height())
            return;
        const juce::uint32 s = dib.At(sx, sy);
        p = dc->mono ? ToMono(s) : s;
    });
    return hSrc;
}

BOOL MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc, HBITMAP mask,
             int xMask, int yMask, DWORD rop)
{
    DeviceContext* dst = FindDeviceContext(hdcDest);
    DeviceContext* src = FindDeviceContext(hdcSrc);
    auto maskBitmap = FindGdi<BitmapObject>(mask, GdiKind::Bitmap);
    if (!dst || !src || !src->target.isValid() || !maskBitmap || !maskBitmap->mono || width <= 0 || height <= 0)
        return FALSE;
    const unsigned fore = Rop3Index(rop);
    const unsigned back = (rop >> 24) & 0xFF;
    const juce::uint32 pattern = Pattern(*dst);
    const juce::Image source = src->target == dst->target ? src->target.createCopy() : src->target;
    const juce::Image::BitmapData from(source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData bitsOfMask(maskBitmap->image, juce::Image::BitmapData::readOnly);
    const juce::Point<int> d0 = ToDevice(*dst, xDest, yDest);
    const juce::Point<int> s0 = ToDevice(*src, xSrc, ySrc);
    ForEachPixel(*dst, juce::Rectangle<int>(d0.x, d0.y, width, height), [&](int x, int y, juce::uint32& p) {
        const int sx = s0.x + x - d0.x, sy = s0.y + y - d0.y;
        const int mx = xMask + x - d0.x, my = yMask + y - d0.y;
        if (sx < 0 || sy < 0 || sx >= from.width || sy >= from.height)
            return;
        const bool maskOn = mx >= 0 && my >= 0 && mx < bitsOfMask.width && my < bitsOfMask.height &&
                            (bitsOfMask.getPixelColour(mx, my).getARGB() & 0xFFFFFFu) == 0xFFFFFFu;
        const juce::uint32 s = reinterpret_cast<const juce::uint32*>(from.getLinePointer(sy))[sx];
        const juce::uint32 r = Rop3(maskOn ? fore : back, pattern, s, p);
        p = dst->mono ? ToMono(r) : r;
    });
    return TRUE;
}

int SetStretchBltMode(HDC hdc, int mode)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    const int previous = dc->state.stretchMode;
    dc->state.stretchMode = mode;
    return previous;
}

int GetStretchBltMode(HDC hdc)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    return dc ? dc->state.stretchMode : 0;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.brushOrigin;
    dc->state.brushOrigin = POINT{x, y};
    return TRUE;
}
