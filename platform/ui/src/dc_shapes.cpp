// Filled shapes, frames, edges and single pixels.
#include "Raster.h"

#include "winui/WinUser.h"

#include <algorithm>

namespace winui::detail {
namespace {

// Brush handles may also be system colour indexes plus one, as FillRect takes them.
std::shared_ptr<BrushObject> BrushOf(HBRUSH hbr)
{
    const auto value = reinterpret_cast<std::uintptr_t>(hbr);
    if (value >= 1 && value <= COLOR_INFOBK + 1) {
        auto brush = std::make_shared<BrushObject>();
        brush->color = GetSysColor(static_cast<int>(value - 1));
        return brush;
    }
    return FindGdi<BrushObject>(hbr, GdiKind::Brush);
}

// The drawable area when it is one rectangle (no clipping, or rectangular
// clipping, the usual case), so that a fill needs no rectangle list.
bool SingleDrawableRect(const DeviceContext& dc, juce::Rectangle<int>* area)
{
    *area = dc.target.getBounds();
    for (const juce::RectangleList<int>* clip : {dc.baseClipped ? &dc.baseClip : nullptr,
                                                  dc.state.clipped ? &dc.state.clip : nullptr}) {
        if (!clip)
            continue;
        if (clip->getNumRectangles() > 1)
            return false;
        *area = clip->isEmpty() ? juce::Rectangle<int>() : area->getIntersection(clip->getRectangle(0));
    }
    return true;
}

void FillPiece(juce::Image::BitmapData& data, juce::Rectangle<int> r, juce::uint32 c)
{
    juce::uint8* line = data.getPixelPointer(r.getX(), r.getY());
    const int width = r.getWidth();
    if (width == 1) {
        // The waveform's columns: one pixel a row, no row set-up.
        for (int y = r.getHeight(); y > 0; --y, line += data.lineStride)
            *reinterpret_cast<juce::uint32*>(line) = c;
        return;
    }
    for (int y = r.getHeight(); y > 0; --y, line += data.lineStride)
        std::fill_n(reinterpret_cast<juce::uint32*>(line), width, c);
}

// One pass under rectangular clipping; row by row under a clip of many pieces.
void FillSolidDevice(DeviceContext& dc, juce::Rectangle<int> r, juce::uint32 c)
{
    if (!dc.target.isValid())
        return;
    juce::Rectangle<int> single;
    if (SingleDrawableRect(dc, &single)) {
        single = single.getIntersection(r);
        if (single.isEmpty())
            return;
        MarkTouched(dc, single);
        juce::Image::BitmapData data(dc.target, juce::Image::BitmapData::readWrite);
        FillPiece(data, single, c);
        return;
    }
    ForEachRow(dc, r, [c](int, juce::uint32* row, int left, int right) { std::fill(row + left, row + right, c); });
}

// Fills a device rectangle with a colour under a pen mix mode.
void FillDevice(DeviceContext& dc, juce::Rectangle<int> r, COLORREF colour, int rop2)
{
    const juce::uint32 c = SurfaceColour(dc, colour);
    if (rop2 == R2_COPYPEN) {
        FillSolidDevice(dc, r, c);
        return;
    }
    ForEachPixel(dc, r, [&](int, int, juce::uint32& p) { p = Rop2(rop2, c, p); });
}

juce::Rectangle<int> DeviceRect(const DeviceContext& dc, const RECT& r)
{
    return juce::Rectangle<int>::leftTopRightBottom(r.left, r.top, r.right, r.bottom)
        .translated(dc.state.viewportOrigin.x, dc.state.viewportOrigin.y);
}

void FillWithBrush(DeviceContext& dc, const RECT& r, const BrushObject* brush, int rop2)
{
    if (brush && brush->style != BS_NULL)
        FillDevice(dc, DeviceRect(dc, r), brush->color, rop2);
}

// The pen's outline of a rectangle: the edge pixels inside it.
void OutlineRect(DeviceContext& dc, const RECT& r)
{
    const juce::Point<int> tl = ToDevice(dc, r.left, r.top);
    const juce::Point<int> br = ToDevice(dc, r.right - 1, r.bottom - 1);
    DrawPenLine(dc, tl, {br.x, tl.y});
    DrawPenLine(dc, {br.x, tl.y}, br);
    DrawPenLine(dc, br, {tl.x, br.y});
    DrawPenLine(dc, {tl.x, br.y}, tl);
}

juce::Path PolygonPath(const DeviceContext& dc, const POINT* apt, int cpt)
{
    juce::Path path;
    for (int i = 0; i < cpt; ++i) {
        const juce::Point<float> p = ToDevice(dc, apt[i].x, apt[i].y).toFloat();
        if (i == 0)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
    }
    path.closeSubPath();
    return path;
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return TRUE;
    auto pen = std::static_pointer_cast<PenObject>(dc->state.pen);
    const bool outlined = pen && pen->style != PS_NULL;
    const RECT inner = outlined ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : r;
    if (inner.right > inner.left && inner.bottom > inner.top)
        FillWithBrush(*dc, inner, static_cast<BrushObject*>(dc->state.brush.get()), dc->state.rop2);
    if (outlined)
        OutlineRect(*dc, r);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    auto g = OpenGraphics(*dc);
    if (!g)
        return TRUE;
    const auto box = juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom).toFloat();
    auto brush = std::static_pointer_cast<BrushObject>(dc->state.brush);
    if (brush && brush->style != BS_NULL) {
        g->setColour(ToColour(brush->color));
        g->fillEllipse(box);
    }
    auto pen = std::static_pointer_cast<PenObject>(dc->state.pen);
    if (pen && pen->style != PS_NULL) {
        g->setColour(ToColour(pen->color));
        const float w = static_cast<float>(pen->width);
        g->drawEllipse(box.reduced(w / 2), w);
    }
    SnapMono(*dc, juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom));
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !apt || cpt < 2)
        return FALSE;
    auto brush = std::static_pointer_cast<BrushObject>(dc->state.brush);
    if (brush && brush->style != BS_NULL) {
        if (auto g = OpenGraphics(*dc)) {
            g->setOrigin(-dc->state.viewportOrigin.x, -dc->state.viewportOrigin.y);
            g->setColour(ToColour(brush->color));
            const juce::Path path = PolygonPath(*dc, apt, cpt);
            g->fillPath(path);
            SnapMono(*dc, path.getBounds().getSmallestIntegerContainer());
        }
    }
    for (int i = 0; i < cpt; ++i) {
        const POINT& a = apt[i];
        const POINT& b = apt[(i + 1) % cpt];
        DrawPenLine(*dc, ToDevice(*dc, a.x, a.y), ToDevice(*dc, b.x, b.y));
    }
    return TRUE;
}

void winui::detail::FillSolidColour(HDC hDC, const RECT& r, COLORREF colour)
{
    if (DeviceContext* dc = FindDeviceContext(hDC)) {
        // The class library's solid fill leaves its colour as the background colour.
        dc->state.bkColor = colour & 0xFFFFFF;
        FillDevice(*dc, DeviceRect(*dc, r), colour, R2_COPYPEN);
    }
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* dc = FindDeviceContext(hDC);
    auto brush = BrushOf(hbr);
    if (!dc || !lprc || !brush)
        return FALSE;
    FillWithBrush(*dc, *lprc, brush.get(), R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* dc = FindDeviceContext(hDC);
    auto brush = BrushOf(hbr);
    if (!dc || !lprc || !brush)
        return FALSE;
    const RECT& r = *lprc;
    if (r.right <= r.left || r.bottom <= r.top)
        return TRUE;
    FillWithBrush(*dc, RECT{r.left, r.top, r.right, r.top + 1}, brush.get(), R2_COPYPEN);
    FillWithBrush(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush.get(), R2_COPYPEN);
    FillWithBrush(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, brush.get(), R2_COPYPEN);
    FillWithBrush(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, brush.get(), R2_COPYPEN);
    return TRUE;
}

BOOL InvertRect(HDC hDC, const RECT* lprc)
{
    return lprc ? PatBlt(hDC, lprc->left, lprc->top, lprc->right - lprc->left, lprc->bottom - lprc->top, DSTINVERT)
                : FALSE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc)
{
    DeviceContext* dc = FindDeviceContext(hDC);
    if (!dc || !lprc)
        return FALSE;
    // Every other pixel of the edge inverted, so drawing it twice removes it.
    const juce::Rectangle<int> r = DeviceRect(*dc, *lprc);
    if (r.isEmpty())
        return TRUE;
    ForEachPixel(*dc, r, [&](int x, int y, juce::uint32& p) {
        const bool edge = x == r.getX() || x == r.getRight() - 1 || y == r.getY() || y == r.getBottom() - 1;
        if (edge && ((x + y) & 1) == 0)
            p = (~p & 0xFFFFFFu) | 0xFF000000u;
    });
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !qrc)
        return FALSE;
    RECT r = *qrc;
    // Outer ring then inner ring: the colours of the top-left and bottom-right sides.
    struct Ring {
        UINT raised, sunken;
        int raisedTL, raisedBR, sunkenTL, sunkenBR;
    };
    const Ring rings[2] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Ring& ring : rings) {
        if (!(edge & (ring.raised | ring.sunken)))
            continue;
        const bool raised = (edge & ring.raised) != 0;
        const COLORREF tl = GetSysColor(raised ? ring.raisedTL : ring.sunkenTL);
        const COLORREF br = GetSysColor(raised ? ring.raisedBR : ring.sunkenBR);
        if (grfFlags & BF_TOP)
            FillDevice(*dc, DeviceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}), tl, R2_COPYPEN);
        if (grfFlags & BF_LEFT)
            FillDevice(*dc, DeviceRect(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}), tl, R2_COPYPEN);
        if (grfFlags & BF_BOTTOM)
            FillDevice(*dc, DeviceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}), br, R2_COPYPEN);
        if (grfFlags & BF_RIGHT)
            FillDevice(*dc, DeviceRect(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}), br, R2_COPYPEN);
        r = RECT{r.left + ((grfFlags & BF_LEFT) ? 1 : 0), r.top + ((grfFlags & BF_TOP) ? 1 : 0),
                 r.right - ((grfFlags & BF_RIGHT) ? 1 : 0), r.bottom - ((grfFlags & BF_BOTTOM) ? 1 : 0)};
    }
    if (grfFlags & BF_MIDDLE)
        FillDevice(*dc, DeviceRect(*dc, r), GetSysColor(COLOR_BTNFACE), R2_COPYPEN);
    if (grfFlags & BF_ADJUST)
        *qrc = r;
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return CLR_INVALID;
    const juce::Point<int> p = ToDevice(*dc, x, y);
    COLORREF set = CLR_INVALID;
    ForEachPixel(*dc, juce::Rectangle<int>(p.x, p.y, 1, 1), [&](int, int, juce::uint32& pixel) {
        pixel = SurfaceColour(*dc, color);
        set = FromArgb(pixel);
    });
    return set;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return CLR_INVALID;
    const juce::Point<int> p = ToDevice(*dc, x, y);
    COLORREF got = CLR_INVALID;
    ForEachPixel(*dc, juce::Rectangle<int>(p.x, p.y, 1, 1),
                 [&](int, int, juce::uint32& pixel) { got = FromArgb(pixel); });
    return got;
}
