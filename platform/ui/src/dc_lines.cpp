// Lines: one-pixel pens are drawn pixel by pixel as the system draws them
// (the end point left out, the pen's style dashes, the mix mode of SetROP2);
// wider pens are stroked by JUCE.
#include "Raster.h"

namespace winui::detail {
namespace {

// On/off run lengths of the dashed styles of one-pixel pens.
const std::vector<int>& DashPattern(UINT style)
{
    static const std::vector<int> none;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH:
        return dash;
    case PS_DOT:
        return dot;
    case PS_DASHDOT:
        return dashDot;
    case PS_DASHDOTDOT:
        return dashDotDot;
    default:
        return none;
    }
}

bool DashOn(const std::vector<int>& pattern, int step)
{
    if (pattern.empty())
        return true;
    int total = 0;
    for (int run : pattern)
        total += run;
    int at = step % total;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return true;
}

void ThinLine(DeviceContext& dc, const PenObject& pen, juce::Point<int> a, juce::Point<int> b)
{
    const juce::uint32 colour = SurfaceColour(dc, pen.color);
    const int rop2 = dc.state.rop2;
    const auto& pattern = DashPattern(pen.style);
    const juce::RectangleList<int> area = DrawableArea(dc);
    if (area.isEmpty())
        return;
    MarkTouched(dc, area.getBounds().getIntersection(juce::Rectangle<int>::leftTopRightBottom(
                        std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1)));
    juce::Image::BitmapData data(dc.target, juce::Image::BitmapData::readWrite);
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (int step = 0; x != b.x || y != b.y; ++step) {
        if (DashOn(pattern, step) && area.containsPoint(juce::Point<int>(x, y))) {
            auto& p = reinterpret_cast<juce::uint32*>(data.getLinePointer(y))[x];
            p = Rop2(rop2, colour, p);
        }
        const int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x += sx;
        if (e2 <= dx)
            err += dx, y += sy;
    }
}

void WideLine(DeviceContext& dc, const PenObject& pen, juce::Point<int> a, juce::Point<int> b)
{
    auto g = OpenGraphics(dc);
    if (!g)
        return;
    g->setOrigin(-dc.state.viewportOrigin.x, -dc.state.viewportOrigin.y); // points are in device units here
    g->setColour(ToColour(pen.color));
    g->drawLine(juce::Line<float>(a.toFloat(), b.toFloat()), static_cast<float>(pen.width));
    SnapMono(dc, juce::Rectangle<int>(a, b).expanded(pen.width));
}

} // namespace

void DrawPenLine(DeviceContext& dc, juce::Point<int> a, juce::Point<int> b)
{
    auto pen = std::static_pointer_cast<PenObject>(dc.state.pen);
    if (!pen || pen->style == PS_NULL || dc.state.rop2 == R2_NOP)
        return;
    if (pen->width <= 1 || dc.state.rop2 != R2_COPYPEN)
        ThinLine(dc, *pen, a, b);
    else
        WideLine(dc, *pen, a, b);
}

} // namespace winui::detail

using namespace winui::detail;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc)
        return FALSE;
    const POINT from = dc->state.position;
    DrawPenLine(*dc, ToDevice(*dc, from.x, from.y), ToDevice(*dc, x, y));
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
    DeviceContext* dc = FindDeviceContext(hdc);
    if (!dc || !apt || cpt < 2)
        return FALSE;
    for (int i = 1; i < cpt; ++i)
        DrawPenLine(*dc, ToDevice(*dc, apt[i - 1].x, apt[i - 1].y), ToDevice(*dc, apt[i].x, apt[i].y));
    return TRUE;
}
