// Creating, describing and deleting pens, brushes, fonts and bitmaps; the stock objects.
#include "Fonts.h"
#include "GdiObjects.h"
#include "Resources.h"

#include <cstring>
#include <mutex>

namespace winui::detail {
namespace {

template <typename T>
HGDIOBJ AddStock(std::shared_ptr<T> object)
{
    object->stock = true;
    return AddGdiObject(std::move(object));
}

HGDIOBJ StockPen(UINT style, COLORREF color)
{
    auto pen = std::make_shared<PenObject>();
    pen->style = style;
    pen->color = color;
    return AddStock(pen);
}

HGDIOBJ StockBrush(UINT style, COLORREF color)
{
    auto brush = std::make_shared<BrushObject>();
    brush->style = style;
    brush->color = color;
    return AddStock(brush);
}

HGDIOBJ StockFont(const LOGFONT& lf)
{
    auto font = std::make_shared<FontObject>();
    font->logFont = lf;
    font->font = FontFromLogFont(lf);
    return AddStock(font);
}

} // namespace

juce::Image MakeBitmapImage(int width, int height)
{
    // Blank bitmaps are black, as fresh system bitmaps are.
    juce::Image image(juce::Image::ARGB, std::max(1, width), std::max(1, height), false, juce::SoftwareImageType());
    image.clear(image.getBounds(), juce::Colours::black);
    return image;
}

std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool mono)
{
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->image = MakeBitmapImage(width, height);
    bitmap->mono = mono;
    return bitmap;
}

} // namespace winui::detail

using namespace winui::detail;

HGDIOBJ GetStockObject(int i)
{
    static const std::vector<HGDIOBJ> stock = [] {
        std::vector<HGDIOBJ> s(DEFAULT_GUI_FONT + 1, nullptr);
        s[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        s[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        s[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        s[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        s[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        s[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        s[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        s[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        s[NULL_PEN] = StockPen(PS_NULL, 0);
        const HGDIOBJ gui = StockFont(DefaultGuiLogFont());
        for (int f : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT}) {
            LOGFONT fixed = DefaultGuiLogFont();
            std::strncpy(fixed.lfFaceName, "Courier New", LF_FACESIZE - 1);
            s[f] = StockFont(fixed);
        }
        for (int f : {ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_GUI_FONT})
            s[f] = gui;
        return s;
    }();
    return i >= 0 && i < static_cast<int>(stock.size()) ? stock[i] : nullptr;
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    auto pen = std::make_shared<PenObject>();
    pen->style = static_cast<UINT>(iStyle) & 0x0F;
    pen->width = std::max(1, cWidth);
    pen->color = color & 0xFFFFFF;
    return static_cast<HPEN>(AddGdiObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    return plpen ? CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<BrushObject>();
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(AddGdiObject(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (!plbrush)
        return nullptr;
    auto brush = std::make_shared<BrushObject>();
    brush->style = plbrush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID;
    brush->color = plbrush->lbColor & 0xFFFFFF;
    return static_cast<HBRUSH>(AddGdiObject(brush));
}

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    auto font = std::make_shared<FontObject>();
    font->logFont = *lplf;
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    font->font = FontFromLogFont(font->logFont);
    return static_cast<HFONT>(AddGdiObject(font));
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    LOGFONT lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = static_cast<BYTE>(bItalic != 0);
    lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    if (pszFaceName)
        std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1)
        return nullptr;
    const bool mono = nBitCount == 1;
    auto bitmap = MakeBitmap(nWidth, nHeight, mono);
    HBITMAP handle = static_cast<HBITMAP>(AddGdiObject(bitmap));
    if (lpBits) {
        const LONG rowBytes = mono ? ((nWidth + 15) / 16) * 2 : nWidth * 4;
        SetBitmapBits(handle, static_cast<DWORD>(rowBytes * nHeight), lpBits);
    }
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    // Compatible with a fresh memory context means monochrome, as on the system.
    const DeviceContext* dc = hdc ? FindDeviceContext(hdc) : nullptr;
    return static_cast<HBITMAP>(AddGdiObject(MakeBitmap(cx, cy, dc && dc->mono)));
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR lpBitmapName)
{
    return winui::detail::MakeBitmapFromImage(LoadBitmapResource(lpBitmapName));
}

HBITMAP winui::detail::MakeBitmapFromImage(const juce::Image& image)
{
    if (!image.isValid())
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->image = MakeBitmapImage(image.getWidth(), image.getHeight());
    {
        juce::Graphics g(bitmap->image);
        g.drawImageAt(image, 0, 0);
    }
    return static_cast<HBITMAP>(AddGdiObject(bitmap));
}

BOOL DeleteObject(HGDIOBJ ho)
{
    return RemoveGdiObject(ho) ? TRUE : FALSE;
}

int GetObject(HANDLE h, int c, LPVOID pv)
{
    GdiPtr object = FindGdiObject(static_cast<HGDIOBJ>(h));
    if (!object)
        return 0;
    auto give = [&](const auto& value) {
        const int size = static_cast<int>(sizeof(value));
        if (pv == nullptr)
            return size;
        if (c < size)
            return 0;
        std::memcpy(pv, &value, sizeof(value));
        return size;
    };
    switch (object->kind) {
    case GdiKind::Pen: {
        auto& pen = static_cast<PenObject&>(*object);
        return give(LOGPEN{pen.style, POINT{pen.width, 0}, pen.color});
    }
    case GdiKind::Brush: {
        auto& brush = static_cast<BrushObject&>(*object);
        return give(LOGBRUSH{brush.style, brush.color, 0});
    }
    case GdiKind::Font:
        return give(static_cast<FontObject&>(*object).logFont);
    case GdiKind::Bitmap: {
        auto& bitmap = static_cast<BitmapObject&>(*object);
        const LONG w = bitmap.image.getWidth();
        const LONG h2 = bitmap.image.getHeight();
        return give(BITMAP{0, w, h2, bitmap.mono ? ((w + 15) / 16) * 2 : w * 4, 1,
                           static_cast<WORD>(bitmap.mono ? 1 : 32), nullptr});
    }
    }
    return 0;
}

namespace {

// Bits as the system lays them out: monochrome rows padded to 16 bits with the
// high bit first and 1 white; colour rows as 32-bit BGRX pixels.
LONG RowBytes(const BitmapObject& b)
{
    const int w = b.image.getWidth();
    return b.mono ? ((w + 15) / 16) * 2 : w * 4;
}

LONG ReadBits(BitmapObject& b, LONG count, unsigned char* out)
{
    const int w = b.image.getWidth();
    const LONG rowBytes = RowBytes(b);
    const int rows = static_cast<int>(std::min<LONG>(b.image.getHeight(), count / rowBytes));
    const juce::Image::BitmapData data(b.image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < rows; ++y) {
        const auto* pixels = reinterpret_cast<const juce::uint32*>(data.getLinePointer(y));
        unsigned char* row = out + y * rowBytes;
        if (b.mono) {
            std::memset(row, 0, static_cast<size_t>(rowBytes));
            for (int x = 0; x < w; ++x)
                if ((pixels[x] & 0xFFFFFF) == 0xFFFFFF)
                    row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        } else {
            std::memcpy(row, pixels, static_cast<size_t>(rowBytes));
        }
    }
    return rows * rowBytes;
}

LONG WriteBits(BitmapObject& b, LONG count, const unsigned char* in)
{
    const int w = b.image.getWidth();
    const LONG rowBytes = RowBytes(b);
    const int rows = static_cast<int>(std::min<LONG>(b.image.getHeight(), count / rowBytes));
    const juce::Image::BitmapData data(b.image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < rows; ++y) {
        auto* pixels = reinterpret_cast<juce::uint32*>(data.getLinePointer(y));
        const unsigned char* row = in + y * rowBytes;
        for (int x = 0; x < w; ++x) {
            if (b.mono) {
                pixels[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
            } else {
                std::memcpy(&pixels[x], row + x * 4, 4);
                pixels[x] |= 0xFF000000u;
            }
        }
    }
    return rows * rowBytes;
}

} // namespace

LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits)
{
    auto bitmap = FindGdi<BitmapObject>(hbit, GdiKind::Bitmap);
    return bitmap && lpvBits && cb > 0 ? ReadBits(*bitmap, cb, static_cast<unsigned char*>(lpvBits)) : 0;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits)
{
    auto bitmap = FindGdi<BitmapObject>(hbm, GdiKind::Bitmap);
    return bitmap && pvBits ? WriteBits(*bitmap, static_cast<LONG>(cb), static_cast<const unsigned char*>(pvBits)) : 0;
}
