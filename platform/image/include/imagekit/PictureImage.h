// One decoded picture (BMP, GIF, JPEG, PNG or TIFF) as a device-independent
// bitmap with its transparency, drawn into the UI layer's device contexts.
#pragma once

#include "winui/WinGdi.h"
#include "winui/WinGdiDib.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imagekit {

// The kit's format numbers.
enum PictureFormat : int {
    kFormatBmp = 1,
    kFormatGif = 2,
    kFormatJpeg = 3,
    kFormatPng = 4,
    kFormatTiff = 6,
};

// Pixels: 8-bit indices into a palette (GIF) or 24-bit blue, green, red,
// rows bottom-up and padded to 4 bytes, as a DIB holds them.
class PictureImage {
public:
    // Largest width x height accepted from a file.
    static constexpr std::int64_t kMaxPixels = 1 << 26;

    bool Load(const char* path, int format);
    bool Decode(const std::uint8_t* data, std::size_t size, int format);

    int Width() const { return header_.bmiHeader.biWidth; }
    int Height() const { return header_.bmiHeader.biHeight; }
    bool IsValid() const { return !bits_.empty(); }
    // Header followed by the palette, and the pixel rows.
    const BITMAPINFO* GetDIB() const { return reinterpret_cast<const BITMAPINFO*>(dib_.data()); }
    std::uint8_t* GetBits() { return bits_.empty() ? nullptr : bits_.data(); }
    // The colour of a pixel, x and y from the top-left corner.
    RGBQUAD GetPixelColor(int x, int y) const;
    // Alpha of a pixel, 255 without an alpha channel.
    std::uint8_t GetAlpha(int x, int y) const;

    long GetTransIndex() const { return transIndex_; }
    void SetTransIndex(long index);
    RGBQUAD GetTransColor() const;
    void SetTransColor(RGBQUAD colour) { transColor_ = colour; }
    bool IsTransparent() const { return transIndex_ >= 0 || HasAlpha(); }
    bool HasAlpha() const { return !alpha_.empty(); }
    bool HasAlphaPalette() const { return false; }
    std::uint8_t GetNearestIndex(RGBQUAD colour) const;
    void SetJpegQuality(std::uint8_t quality) { jpegQuality_ = quality; }
    std::uint8_t GetJpegQuality() const { return jpegQuality_; }

    // At a position and size, nearest pixels, unclipped; transparent pixels
    // and alpha are honoured. False when nothing is loaded or the context is none.
    bool Draw(HDC hdc, int x, int y, int width, int height) const;

    // Decoders fill the picture through these.
    // Top-down red, green, blue of 3 or 4 bytes a pixel; the fourth byte is
    // the alpha when withAlpha.
    void SetPixels24(int width, int height, const std::uint8_t* pixels, int bytesPerPixel, bool withAlpha);
    void SetPixels8(int width, int height, const std::uint8_t* indices, const std::vector<RGBQUAD>& palette);
    void SetDib(const BITMAPINFOHEADER& header, const std::vector<RGBQUAD>& palette, std::vector<std::uint8_t> bits);

private:
    int Stride() const;
    void BuildDib(const std::vector<RGBQUAD>& palette);

    BITMAPINFO header_{};
    std::vector<std::uint8_t> dib_;
    std::vector<std::uint8_t> bits_;
    // Top-down, one byte per pixel; empty without an alpha channel.
    std::vector<std::uint8_t> alpha_;
    long transIndex_ = -1;
    RGBQUAD transColor_{};
    std::uint8_t jpegQuality_ = 90;
};

}  // namespace imagekit
