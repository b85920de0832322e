// GDI objects and device contexts behind their handles.
#pragma once

#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/WinGdi.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace winui::detail {

enum class GdiKind { Pen, Brush, Font, Bitmap };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    const GdiKind kind;
    bool stock = false;
    HGDIOBJ handle = nullptr;
    CGdiObject* attached = nullptr;        // the object that owns the handle
    std::unique_ptr<CGdiObject> wrapper;   // made on demand for a handle without one
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::Pen) {}
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    LOGFONT logFont{};
    juce::Font font;
};

// Pixels are ARGB with full alpha; a monochrome bitmap holds only black and white.
struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    juce::Image image;
    bool mono = false;
};

using GdiPtr = std::shared_ptr<GdiObject>;

HGDIOBJ AddGdiObject(GdiPtr object);
GdiPtr FindGdiObject(HGDIOBJ handle);
template <typename T>
std::shared_ptr<T> FindGdi(HGDIOBJ handle, GdiKind kind)
{
    GdiPtr p = FindGdiObject(handle);
    return p && p->kind == kind ? std::static_pointer_cast<T>(p) : nullptr;
}
bool RemoveGdiObject(HGDIOBJ handle);

juce::Image MakeBitmapImage(int width, int height);
// A bitmap object holding a copy of the picture; null for an invalid one.
HBITMAP MakeBitmapFromImage(const juce::Image& image);
std::shared_ptr<BitmapObject> MakeBitmap(int width, int height, bool mono);

struct DcState {
    GdiPtr pen, brush, font, bitmap;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    POINT viewportOrigin{0, 0};
    int stretchMode = 1;
    POINT brushOrigin{0, 0};
    bool clipped = false;
    juce::RectangleList<int> clip; // device coordinates, while clipped
};

struct DeviceContext {
    HDC handle = nullptr;
    HWND window = nullptr; // the window whose surface it draws on, if any
    bool memory = false;
    juce::Image target;    // the surface: a window's, or the selected bitmap's
    bool mono = false;
    // The system's clipping (the area being painted), under the caller's own.
    bool baseClipped = false;
    juce::RectangleList<int> baseClip;
    DcState state;
    std::vector<DcState> saved;
    CDC* attached = nullptr;
    std::unique_ptr<CDC> wrapper;
    // The device area drawing has touched, so that a window shows only that
    // again when the context is released.
    juce::Rectangle<int> touched;
    // The raster operations work on 32-bit ARGB pixels: a surface in another
    // format is drawn on an ARGB copy, put back when the context is deleted.
    juce::Image foreignTarget;
    juce::Image foreignCopy;
};

inline void MarkTouched(DeviceContext& dc, juce::Rectangle<int> deviceRect)
{
    if (deviceRect.isEmpty())
        return;
    dc.touched = dc.touched.isEmpty() ? deviceRect : dc.touched.getUnion(deviceRect);
}

HDC AddDeviceContext(std::unique_ptr<DeviceContext> dc);
DeviceContext* FindDeviceContext(HDC hdc);
void RemoveDeviceContext(HDC hdc);

// A device context on an image (a window surface); clip in device coordinates.
HDC CreateSurfaceDC(HWND window, const juce::Image& target, const juce::RectangleList<int>* clip);

// The area drawing may touch, in device coordinates.
juce::RectangleList<int> DrawableArea(const DeviceContext& dc);
// A solid fill without a brush object that also sets the background colour:
// the class library's FillSolidRect.
void FillSolidColour(HDC hDC, const RECT& r, COLORREF colour);
// A JUCE context for the DC: clipped, translated to logical coordinates.
std::unique_ptr<juce::Graphics> OpenGraphics(DeviceContext& dc);

inline juce::Colour ToColour(COLORREF c)
{
    return juce::Colour(GetRValue(c), GetGValue(c), GetBValue(c));
}

inline juce::uint32 ToArgb(COLORREF c)
{
    return 0xFF000000u | (static_cast<juce::uint32>(GetRValue(c)) << 16) |
           (static_cast<juce::uint32>(GetGValue(c)) << 8) | GetBValue(c);
}

inline COLORREF FromArgb(juce::uint32 argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace winui::detail
