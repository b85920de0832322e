// Fitting a rectangle onto the monitors, and centring over the main frame.
#include "shellui/WindowUtilities.h"

#include "winui/Session.h"
#include "winui/WinUser.h"

#include <algorithm>

namespace {

// The part of the plane that a set of rectangles covers, cut into the cells
// of the grid their edges make.
class Coverage {
public:
    explicit Coverage(const std::vector<CRect>& rects, const CRect& extra = CRect())
        : rects_(rects)
    {
        for (const CRect& r : rects_)
            AddEdges(r);
        AddEdges(extra);
        std::sort(xs_.begin(), xs_.end());
        xs_.erase(std::unique(xs_.begin(), xs_.end()), xs_.end());
        std::sort(ys_.begin(), ys_.end());
        ys_.erase(std::unique(ys_.begin(), ys_.end()), ys_.end());
    }

    // Calls f(cell, covered) for each cell of the grid inside the area.
    template <typename F>
    void ForCells(const CRect& area, F f) const
    {
        for (size_t i = 0; i + 1 < xs_.size(); ++i)
            for (size_t j = 0; j + 1 < ys_.size(); ++j) {
                const CRect cell(xs_[i], ys_[j], xs_[i + 1], ys_[j + 1]);
                if (cell.left < area.left || cell.right > area.right || cell.top < area.top ||
                    cell.bottom > area.bottom)
                    continue;
                f(cell, Covers(cell));
            }
    }

private:
    void AddEdges(const CRect& r)
    {
        if (r.IsRectEmpty())
            return;
        xs_.insert(xs_.end(), {static_cast<int>(r.left), static_cast<int>(r.right)});
        ys_.insert(ys_.end(), {static_cast<int>(r.top), static_cast<int>(r.bottom)});
    }
    bool Covers(const CRect& cell) const
    {
        return std::any_of(rects_.begin(), rects_.end(), [&](const CRect& r) {
            return r.left <= cell.left && r.right >= cell.right && r.top <= cell.top && r.bottom >= cell.bottom;
        });
    }

    std::vector<CRect> rects_;
    std::vector<int> xs_, ys_;
};

long long Area(const CRect& r)
{
    return r.IsRectEmpty() ? 0 : static_cast<long long>(r.Width()) * r.Height();
}

CRect Bounds(const std::vector<CRect>& rects)
{
    CRect box;
    for (const CRect& r : rects)
        if (!r.IsRectEmpty())
            box = box.IsRectEmpty() ? r : CRect(std::min(box.left, r.left), std::min(box.top, r.top),
                                                std::max(box.right, r.right), std::max(box.bottom, r.bottom));
    return box;
}

std::vector<CRect> Intersection(const CRect& rect, const std::vector<CRect>& monitors)
{
    std::vector<CRect> pieces;
    for (const CRect& m : monitors) {
        CRect piece;
        if (piece.IntersectRect(rect, m))
            pieces.push_back(piece);
    }
    return pieces;
}

long long CoveredArea(const std::vector<CRect>& rects)
{
    long long area = 0;
    Coverage(rects).ForCells(Bounds(rects), [&](const CRect& cell, bool covered) {
        if (covered)
            area += Area(cell);
    });
    return area;
}

bool IsSingleRect(const std::vector<CRect>& pieces)
{
    return !pieces.empty() && CoveredArea(pieces) == Area(Bounds(pieces));
}

// The bounding box of the part of the rectangle off the monitors.
CRect OffMonitorBounds(const CRect& rect, const std::vector<CRect>& monitors)
{
    std::vector<CRect> off;
    Coverage(monitors, rect).ForCells(rect, [&](const CRect& cell, bool covered) {
        if (!covered)
            off.push_back(cell);
    });
    return Bounds(off);
}

bool LiesOnMonitors(const CRect& rect, const std::vector<CRect>& monitors)
{
    return CoveredArea(Intersection(rect, monitors)) == Area(rect);
}

// How far to move along one axis so that the outside part [lo, hi) comes
// inside [sLo, sHi).
int Shift(int lo, int hi, int sLo, int sHi)
{
    if (lo < sLo)
        hi = sLo;
    if (hi > sHi)
        lo = sHi;
    if (lo < sLo)
        return hi - lo;
    if (hi <= sHi)
        return 0;
    return lo - hi;
}

void PlaceAtHalf(CRect& rect, const CRect& s)
{
    rect.OffsetRect(s.Width() / 2 - rect.left, s.Height() / 2 - rect.top);
}

} // namespace

std::vector<CRect> MonitorRects(BOOL workAreas)
{
    std::vector<CRect> rects;
    if (!winui::IsHeadless())
        for (const juce::Displays::Display& display : juce::Desktop::getInstance().getDisplays().displays) {
            const juce::Rectangle<int>& area = workAreas ? display.userArea : display.totalArea;
            rects.emplace_back(area.getX(), area.getY(), area.getRight(), area.getBottom());
        }
    if (rects.empty())
        rects.emplace_back(0, 0, ::GetSystemMetrics(workAreas ? SM_CXMAXIMIZED : SM_CXSCREEN),
                           ::GetSystemMetrics(workAreas ? SM_CYMAXIMIZED : SM_CYSCREEN));
    return rects;
}

BOOL FitRectToRects(RECT* target, BOOL clip, const std::vector<CRect>& monitors)
{
    CRect rect(*target);
    if (LiesOnMonitors(rect, monitors))
        return TRUE;
    const CRect all = Bounds(monitors);

    const std::vector<CRect> inside = Intersection(rect, monitors);
    const CRect off = OffMonitorBounds(rect, monitors);
    const CRect s = IsSingleRect(inside) ? Bounds(inside) : all;
    rect.OffsetRect(Shift(off.left, off.right, s.left, s.right), Shift(off.top, off.bottom, s.top, s.bottom));
    if (Intersection(rect, monitors).empty())
        PlaceAtHalf(rect, s);

    if (clip && !LiesOnMonitors(rect, monitors)) {
        const std::vector<CRect> on = Intersection(rect, monitors);
        const CRect out = OffMonitorBounds(rect, monitors);
        const CRect limit = IsSingleRect(on) ? Bounds(on) : all;
        if (out.left < limit.left)
            rect.left = limit.left;
        if (out.right > limit.right)
            rect.right = limit.right;
        if (out.top < limit.top)
            rect.top = limit.top;
        if (out.bottom > limit.bottom)
            rect.bottom = limit.bottom;
        if (Intersection(rect, monitors).empty())
            PlaceAtHalf(rect, limit);
    }
    *target = rect;
    return FALSE;
}

BOOL FitRectToScreens(RECT* rect, BOOL clip, BOOL workAreas)
{
    return FitRectToRects(rect, clip, MonitorRects(workAreas));
}

BOOL FitRectToMonitors(RECT* rect)
{
    return FitRectToScreens(rect, FALSE, FALSE);
}

void CenterOverMainFrame(CWnd* window)
{
    CWnd* frame = AfxGetMainWnd();
    if (window == nullptr || frame == nullptr || frame->m_hWnd == nullptr)
        return;
    CRect frameRect, rect;
    frame->GetWindowRect(&frameRect);
    window->GetWindowRect(&rect);
    const int x = frameRect.left + frameRect.Width() / 2 - rect.Width() / 2;
    const int y = frameRect.top + frameRect.Height() / 2 - rect.Height() / 2;
    // Child windows are placed in their parent's client coordinates.
    CPoint at(x, y);
    if (CWnd* parent = window->GetParent(); parent && (window->GetStyle() & WS_CHILD))
        parent->ScreenToClient(&at);
    window->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
