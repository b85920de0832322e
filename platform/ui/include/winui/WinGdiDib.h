// Device-independent bitmaps drawn into device contexts, masked transfers
// with two raster operations, and the stretch settings of a context.
#pragma once

#include "winui/Export.h"
#include "winui/WinGdiConst.h"
#include "winui/WinTypes.h"

struct HPALETTE__;
using HPALETTE = HPALETTE__*;

#pragma pack(push, 1)
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // Positive: rows bottom-up; negative: top-down.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define BLACKONWHITE 1
#define COLORONCOLOR 3
#define HALFTONE 4
// The foreground operation where the mask is 1, the background one where it is 0.
#define MAKEROP4(fore, back) ((((back) << 8) & 0xFF000000UL) | (fore))

// Rows are padded to 4 bytes; 1, 4 and 8 bits index the colour table, 24
// and 32 bits are blue, green, red (and one unused byte). Only BI_RGB.
// The lines copied, 0 on failure.
WINUI_API int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                            int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// The monochrome mask chooses per pixel between the two operations of rop.
WINUI_API BOOL MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
                       HBITMAP mask, int xMask, int yMask, DWORD rop);
WINUI_API int SetStretchBltMode(HDC hdc, int mode);
WINUI_API int GetStretchBltMode(HDC hdc);
WINUI_API BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous);
