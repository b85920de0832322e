// Bitmaps for the skinned controls under test: strips of solid frames, and a
// canvas to draw a control on and read its pixels back.
#pragma once

#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <vector>

// Frames stacked vertically, each frameHeight tall, one colour each.
inline void MakeStrip(CQVTBitmap& bitmap, int width, int frameHeight, std::vector<COLORREF> colours)
{
    const int height = frameHeight * static_cast<int>(colours.size());
    std::vector<uint32_t> bits(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const COLORREF c = colours[static_cast<size_t>(y / frameHeight)];
        for (int x = 0; x < width; ++x)
            bits[static_cast<size_t>(y * width + x)] =
                0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    bitmap.DeleteObject();
    bitmap.CreateBitmap(width, height, 1, 32, bits.data());
}

class Canvas {
public:
    Canvas(int width, int height, COLORREF background = RGB(1, 2, 3))
    {
        dc_.CreateCompatibleDC(nullptr);
        std::vector<uint32_t> bits(static_cast<size_t>(width * height),
                                   0xFF000000u | (GetRValue(background) << 16) | (GetGValue(background) << 8) |
                                       GetBValue(background));
        bitmap_.CreateBitmap(width, height, 1, 32, bits.data());
        old_ = dc_.SelectObject(&bitmap_);
    }
    ~Canvas() { dc_.SelectObject(old_); }
    CDC& dc() { return dc_; }
    COLORREF At(int x, int y) const { return dc_.GetPixel(x, y); }

private:
    CDC dc_;
    CBitmap bitmap_;
    CBitmap* old_ = nullptr;
};
