#include "imagekit/PictureImage.h"

#include "Decoders.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace imagekit {

namespace {

constexpr std::streamoff kMaxFileBytes = 256 << 20;

}  // namespace

bool PictureImage::Load(const char* path, int format)
{
    if (!path)
        return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || size > kMaxFileBytes)
        return false;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size))
        return false;
    return Decode(data.data(), data.size(), format);
}

bool PictureImage::Decode(const std::uint8_t* data, std::size_t size, int format)
{
    *this = PictureImage{};
    if (!data || size == 0)
        return false;
    bool ok = false;
    switch (format) {
    case kFormatBmp:
        ok = DecodeBmp(data, size, *this);
        break;
    case kFormatGif:
        ok = DecodeGif(data, size, *this);
        break;
    case kFormatJpeg:
        ok = DecodeJpeg(data, size, *this);
        break;
    case kFormatPng:
        ok = DecodePng(data, size, *this);
        break;
    case kFormatTiff:
        ok = DecodeTiff(data, size, *this);
        break;
    default:
        break;
    }
    if (!ok)
        *this = PictureImage{};
    return ok;
}

int PictureImage::Stride() const
{
    return ((Width() * header_.bmiHeader.biBitCount + 31) / 32) * 4;
}

void PictureImage::BuildDib(const std::vector<RGBQUAD>& palette)
{
    header_.bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
    dib_.resize(sizeof(BITMAPINFOHEADER) + palette.size() * sizeof(RGBQUAD) + sizeof(RGBQUAD));
    std::memcpy(dib_.data(), &header_.bmiHeader, sizeof(BITMAPINFOHEADER));
    if (!palette.empty())
        std::memcpy(dib_.data() + sizeof(BITMAPINFOHEADER), palette.data(), palette.size() * sizeof(RGBQUAD));
}

void PictureImage::SetDib(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& palette,
                          std::vector<std::uint8_t> bits)
{
    header_.bmiHeader = header;
    header_.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header_.bmiHeader.biCompression = BI_RGB;
    header_.bmiHeader.biSizeImage = static_cast<DWORD>(bits.size());
    bits_ = std::move(bits);
    BuildDib(palette);
}

IMAGEKIT_PIXEL_LOOP void PictureImage::SetPixels24(int width, int height, const std::uint8_t* pixels,
                                                   int bytesPerPixel, bool withAlpha)
{
    BITMAPINFOHEADER h{};
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const std::size_t stride = ((static_cast<std::size_t>(width) * 24 + 31) / 32) * 4;
    const std::uint8_t* keyPixel = nullptr;
    if (withAlpha) {
        alpha_.resize(count);
        const std::uint8_t* p = pixels;
        for (std::uint8_t* a = alpha_.data(); a != alpha_.data() + count; ++a, p += bytesPerPixel) {
            *a = p[3];
            // The colour of the first clear pixel stands for every clear one.
            if (*a == 0 && !keyPixel)
                keyPixel = p;
        }
    }
    const RGBQUAD key = keyPixel ? RGBQUAD{keyPixel[2], keyPixel[1], keyPixel[0], 0} : RGBQUAD{};
    std::vector<std::uint8_t> bits(stride * height);
    const std::uint8_t* in = pixels;
    const std::uint8_t* a = alpha_.data();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = bits.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, in += bytesPerPixel, out += 3) {
            if (keyPixel && *a++ < 128) {
                out[0] = key.rgbBlue;
                out[1] = key.rgbGreen;
                out[2] = key.rgbRed;
            } else {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
        }
    }
    transColor_ = key;
    SetDib(h, {}, std::move(bits));
}

IMAGEKIT_PIXEL_LOOP void PictureImage::SetPixels8(int width, int height, const std::uint8_t* indices, const std::vector<RGBQUAD>& palette)
{
    BITMAPINFOHEADER h{};
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    const int stride = ((width * 8 + 31) / 32) * 4;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(bits.data() + static_cast<std::size_t>(height - 1 - y) * stride,
                    indices + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
    SetDib(h, palette, std::move(bits));
}

RGBQUAD PictureImage::GetPixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || bits_.empty())
        return RGBQUAD{};
    const std::uint8_t* row = bits_.data() + static_cast<std::size_t>(Height() - 1 - y) * Stride();
    const int depth = header_.bmiHeader.biBitCount;
    if (depth >= 24) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * (depth / 8);
        return RGBQUAD{p[0], p[1], p[2], 0};
    }
    const int perByte = 8 / depth;
    const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * depth)) & ((1 << depth) - 1);
    const DWORD colours = header_.bmiHeader.biClrUsed;
    return static_cast<DWORD>(index) < colours ? GetDIB()->bmiColors[index] : RGBQUAD{};
}

std::uint8_t PictureImage::GetAlpha(int x, int y) const
{
    if (alpha_.empty() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 255;
    return alpha_[static_cast<std::size_t>(y) * Width() + x];
}

void PictureImage::SetTransIndex(long index)
{
    transIndex_ = index;
}

RGBQUAD PictureImage::GetTransColor() const
{
    const DWORD colours = header_.bmiHeader.biClrUsed;
    if (transIndex_ >= 0 && static_cast<DWORD>(transIndex_) < colours)
        return GetDIB()->bmiColors[transIndex_];
    return transColor_;
}

std::uint8_t PictureImage::GetNearestIndex(RGBQUAD c) const
{
    const DWORD colours = header_.bmiHeader.biClrUsed;
    long best = -1;
    std::uint8_t index = 0;
    for (DWORD i = 0; i < colours; ++i) {
        const RGBQUAD& p = GetDIB()->bmiColors[i];
        const long d = (p.rgbRed - c.rgbRed) * (p.rgbRed - c.rgbRed) +
                       (p.rgbGreen - c.rgbGreen) * (p.rgbGreen - c.rgbGreen) +
                       (p.rgbBlue - c.rgbBlue) * (p.rgbBlue - c.rgbBlue);
        if (best < 0 || d < best) {
            best = d;
            index = static_cast<std::uint8_t>(i);
        }
    }
    return index;
}

bool PictureImage::Draw(HDC hdc, int x, int y, int width, int height) const
{
    if (!hdc || bits_.empty() || width <= 0 || height <= 0)
        return false;
    if (!IsTransparent())
        return StretchDIBits(hdc, x, y, width, height, 0, 0, Width(), Height(), bits_.data(), GetDIB(),
                             DIB_RGB_COLORS, SRCCOPY) != 0;
    const RGBQUAD key = GetTransColor();
    for (int j = 0; j < height; ++j) {
        const int sy = static_cast<int>((2LL * j + 1) * Height() / (2LL * height));
        for (int i = 0; i < width; ++i) {
            const int sx = static_cast<int>((2LL * i + 1) * Width() / (2LL * width));
            const RGBQUAD c = GetPixelColor(sx, sy);
            const unsigned a = HasAlpha() ? GetAlpha(sx, sy)
                               : (c.rgbRed == key.rgbRed && c.rgbGreen == key.rgbGreen && c.rgbBlue == key.rgbBlue)
                                   ? 0
                                   : 255;
            if (a == 0)
                continue;
            COLORREF out = RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
            if (a < 255) {
                const COLORREF under = GetPixel(hdc, x + i, y + j);
                auto mix = [a](unsigned top, unsigned bottom) { return (top * a + bottom * (255 - a) + 127) / 255; };
                out = RGB(mix(c.rgbRed, GetRValue(under)), mix(c.rgbGreen, GetGValue(under)),
                          mix(c.rgbBlue, GetBValue(under)));
            }
            SetPixel(hdc, x + i, y + j, out);
        }
    }
    return true;
}

}  // namespace imagekit
