// Device contexts: creation, the selected objects, attributes, saved states,
// clipping and the viewport origin.
#include "GdiObjects.h"

#include "winui/WinUser.h"

namespace winui::detail {
namespace {

void SelectDefaults(DcState& s)
{
    s.pen = FindGdiObject(GetStockObject(BLACK_PEN));
    s.brush = FindGdiObject(GetStockObject(WHITE_BRUSH));
    s.font = FindGdiObject(GetStockObject(SYSTEM_FONT));
}

// A memory context starts with a 1x1 monochrome bitmap, as the system's does.
std::shared_ptr<BitmapObject> DefaultMemoryBitmap()
{
    return MakeBitmap(1, 1, true);
}

} // namespace

HDC CreateSurfaceDC(HWND window, const juce::Image& target, const juce::RectangleList<int>* clip)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->target = target;
    if (target.isValid() && target.getFormat() != juce::Image::ARGB) {
        dc->foreignTarget = target;
        dc->foreignCopy = target.convertedToFormat(juce::Image::ARGB);
        dc->target = dc->foreignCopy;
    }
    SelectDefaults(dc->state);
    if (clip) {
        dc->baseClipped = true;
        dc->baseClip = *clip;
    }
    return AddDeviceContext(std::move(dc));
}

juce::RectangleList<int> DrawableArea(const DeviceContext& dc)
{
    juce::RectangleList<int> area(dc.target.isValid() ? dc.target.getBounds() : juce::Rectangle<int>());
    if (dc.baseClipped)
        area.clipTo(dc.baseClip);
    if (dc.state.clipped)
        area.clipTo(dc.state.clip);
    return area;
}

std::unique_ptr<juce::Graphics> OpenGraphics(DeviceContext& dc)
{
    if (!dc.target.isValid())
        return nullptr;
    auto g = std::make_unique<juce::Graphics>(dc.target);
    const juce::RectangleList<int> area = DrawableArea(dc);
    if (!g->reduceClipRegion(area))
        return nullptr;
    // What JUCE draws is not known here: all it may reach.
    MarkTouched(dc, area.getBounds());
    g->setOrigin(dc.state.viewportOrigin.x, dc.state.viewportOrigin.y);
    return g;
}

} // namespace winui::detail

using namespace winui::detail;

HDC CreateCompatibleDC(HDC)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    SelectDefaults(dc->state);
    auto bitmap = DefaultMemoryBitmap();
    dc->state.bitmap = bitmap;
    dc->target = bitmap->image;
    dc->mono = true;
    return AddDeviceContext(std::move(dc));
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    if (dc->foreignTarget.isValid() && !dc->touched.isEmpty()) {
        juce::Graphics g(dc->foreignTarget);
        g.reduceClipRegion(dc->touched);
        g.drawImageAt(dc->foreignCopy, 0, 0);
    }
    RemoveDeviceContext(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    GdiPtr object = FindGdiObject(h);
    if (!dc || !object)
        return nullptr;
    GdiPtr* slot = nullptr;
    switch (object->kind) {
    case GdiKind::Pen:
        slot = &dc->state.pen;
        break;
    case GdiKind::Brush:
        slot = &dc->state.brush;
        break;
    case GdiKind::Font:
        slot = &dc->state.font;
        break;
    case GdiKind::Bitmap: {
        if (!dc->memory)
            return nullptr; // only memory contexts take bitmaps
        auto& bitmap = static_cast<BitmapObject&>(*object);
        dc->target = bitmap.image;
        dc->mono = bitmap.mono;
        slot = &dc->state.bitmap;
        break;
    }
    }
    GdiPtr previous = std::exchange(*slot, object);
    return previous ? previous->handle : nullptr;
}

int SaveDC(HDC hdc)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    const int count = static_cast<int>(dc->saved.size());
    const int level = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > count)
        return FALSE;
    dc->state = dc->saved[static_cast<size_t>(level - 1)];
    dc->saved.resize(static_cast<size_t>(level - 1));
    if (dc->memory)
        if (auto bitmap = std::static_pointer_cast<BitmapObject>(dc->state.bitmap)) {
            dc->target = bitmap->image;
            dc->mono = bitmap->mono;
        }
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case BITSPIXEL:
        return dc && dc->mono ? 1 : 32;
    case HORZRES:
        return dc && dc->memory ? dc->target.getWidth() : GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return dc && dc->memory ? dc->target.getHeight() : GetSystemMetrics(SM_CYSCREEN);
    default:
        return 0;
    }
}

namespace {

template <typename T, typename F>
T Exchange(HDC hdc, T invalid, F&& field)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    return dc ? field(dc->state) : invalid;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return Exchange(hdc, CLR_INVALID, [&](DcState& s) { return std::exchange(s.textColor, color & 0xFFFFFF); });
}
COLORREF GetTextColor(HDC hdc)
{
    return Exchange(hdc, CLR_INVALID, [](DcState& s) { return s.textColor; });
}
COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return Exchange(hdc, CLR_INVALID, [&](DcState& s) { return std::exchange(s.bkColor, color & 0xFFFFFF); });
}
COLORREF GetBkColor(HDC hdc)
{
    return Exchange(hdc, CLR_INVALID, [](DcState& s) { return s.bkColor; });
}
int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(hdc, 0, [&](DcState& s) { return std::exchange(s.bkMode, mode); });
}
int GetBkMode(HDC hdc)
{
    return Exchange(hdc, 0, [](DcState& s) { return s.bkMode; });
}
int SetROP2(HDC hdc, int rop2)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return Exchange(hdc, 0, [&](DcState& s) { return std::exchange(s.rop2, rop2); });
}
int GetROP2(HDC hdc)
{
    return Exchange(hdc, 0, [](DcState& s) { return s.rop2; });
}
UINT SetTextAlign(HDC hdc, UINT align)
{
    return Exchange(hdc, static_cast<UINT>(-1), [&](DcState& s) { return std::exchange(s.textAlign, align); });
}
UINT GetTextAlign(HDC hdc)
{
    return Exchange(hdc, static_cast<UINT>(-1), [](DcState& s) { return s.textAlign; });
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->state.viewportOrigin;
    dc->state.viewportOrigin = POINT{x, y};
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    const POINT o = dc->state.viewportOrigin;
    return SetViewportOrgEx(hdc, o.x + x, o.y + y, lppt);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lppoint)
        return FALSE;
    *lppoint = dc->state.viewportOrigin;
    return TRUE;
}

namespace {

int RegionKind(const DeviceContext& dc)
{
    const juce::RectangleList<int> area = DrawableArea(dc);
    if (area.isEmpty())
        return NULLREGION;
    return area.getNumRectangles() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

juce::Rectangle<int> DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    return juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom)
        .translated(dc.state.viewportOrigin.x, dc.state.viewportOrigin.y);
}

} // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return ERROR;
    const juce::Rectangle<int> r = DeviceRect(*dc, left, top, right, bottom);
    if (!dc->state.clipped) {
        dc->state.clipped = true;
        dc->state.clip = juce::RectangleList<int>(r);
    } else {
        dc->state.clip.clipTo(r);
    }
    return RegionKind(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return ERROR;
    if (!dc->state.clipped) {
        dc->state.clipped = true;
        dc->state.clip = juce::RectangleList<int>(dc->target.getBounds());
    }
    dc->state.clip.subtract(DeviceRect(*dc, left, top, right, bottom));
    return RegionKind(*dc);
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !lprect)
        return ERROR;
    const juce::Rectangle<int> box =
        DrawableArea(*dc).getBounds().translated(-dc->state.viewportOrigin.x, -dc->state.viewportOrigin.y);
    *lprect = RECT{box.getX(), box.getY(), box.getRight(), box.getBottom()};
    return RegionKind(*dc);
}

int SelectClipRgn(HDC hdc, void* hrgn)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || hrgn != nullptr)
        return ERROR;
    dc->state.clipped = false;
    dc->state.clip.clear();
    return RegionKind(*dc);
}
