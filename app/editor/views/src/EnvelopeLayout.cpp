// The envelope's polyline over the visible frames: one vertex per point in
// view, clipping vertices on the edges interpolated on the drawn segment,
// the lane's last value carried to the right edge; its hit test and drawing.
#include "editorviews/EnvelopeEditor.h"

#include "editorviews/WaveColours.h"

#include <algorithm>

namespace {

constexpr int kHandle = 6;

RECT HandleBox(const CEnvelopePoint& v, const RECT& origin)
{
    const int x = origin.left + v.x - kHandle / 2, y = origin.top + v.y - kHandle / 2;
    return RECT{x, y, x + kHandle, y + kHandle};
}

} // namespace

float EnvelopeEditor::MasterLevel() const
{
    float fader = 1.0f, pan = 0.5f;
    if (frame_)
        frame_->GetMasterFaderAndPan(&fader, &pan);
    return Limit(lane_ == AUTOMATION_PAN ? pan : fader);
}

float EnvelopeEditor::UnitsAt(const AutomationData& a, const AutomationData& b, std::int64_t frame) const
{
    const float ua = Units(a.value), ub = Units(b.value);
    if (b.position == a.position)
        return ub;
    const double t = static_cast<double>(frame - a.position) / static_cast<double>(b.position - a.position);
    return static_cast<float>(ua + (ub - ua) * t);
}

void EnvelopeEditor::Add(std::vector<CEnvelopePoint>* out, int x, float units, bool connect, int pointIndex,
                         int selected) const
{
    CEnvelopePoint v;
    v.x = x;
    v.y = UnitsToY(units);
    v.handle = pointIndex >= 0;
    v.connect = connect;
    v.pointIndex = pointIndex;
    v.selected = selected;
    out->push_back(v);
}

void EnvelopeEditor::BuildLayout()
{
    layout_.clear();
    if (!track_)
        return;
    const int count = track_->GetPointCount(lane_);
    std::vector<AutomationData> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        track_->GetPoint(lane_, i, &points[static_cast<std::size_t>(i)]);
    BuildVertices(points, nullptr, &layout_);
}

void EnvelopeEditor::BuildVertices(const std::vector<AutomationData>& points, const std::vector<char>* handles,
                                   std::vector<CEnvelopePoint>* out) const
{
    if (layoutRect_.right <= layoutRect_.left)
        return;
    const int w = layoutRect_.right - layoutRect_.left;
    const std::int64_t last = std::min(length_, XToFrame(w + 1));
    const int count = static_cast<int>(points.size());
    if (count == 0) {
        const float level = Units(MasterLevel());
        Add(out, 0, level, false);
        Add(out, w, level, true);
        return;
    }
    auto handle = [&](int i, bool connect) {
        const AutomationData& p = points[static_cast<std::size_t>(i)];
        const bool isHandle = !handles || (*handles)[static_cast<std::size_t>(i)];
        Add(out, FrameToX(p.position), Units(p.value), connect, isHandle ? i : -1, p.selected);
    };
    // The last point at or before the view start, the first when none is.
    int first = 0;
    while (first + 1 < count && points[static_cast<std::size_t>(first + 1)].position <= viewStart_)
        ++first;
    bool done = false;
    const AutomationData& start = points[static_cast<std::size_t>(first)];
    if (start.position == viewStart_) {
        handle(first, false);
    } else if (start.position > viewStart_) {
        // A lane that begins after the view start: flat up to its first point.
        Add(out, 0, Units(start.value), false);
        if (start.position > last) {
            Add(out, w, Units(start.value), true);
            done = true;
        } else {
            handle(first, true);
        }
    }
    for (int i = first + 1; i < count && !done; ++i) {
        const AutomationData& p = points[static_cast<std::size_t>(i)];
        const AutomationData& q = points[static_cast<std::size_t>(i - 1)];
        if (p.position < viewStart_)
            continue;
        if (q.position < viewStart_)
            Add(out, 0, UnitsAt(q, p, viewStart_), false);
        if (p.position > last) {
            Add(out, w, UnitsAt(q, p, last), true);
            done = true;
        } else {
            handle(i, true);
        }
    }
    const AutomationData& end = points.back();
    if (!done && end.position < last) {
        if (end.position < viewStart_)
            Add(out, 0, Units(end.value), false);
        Add(out, w, Units(end.value), true);
    }
}

BOOL EnvelopeEditor::HitTest(CPoint point, int* pointIndex, int* layoutIndex) const
{
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        const CEnvelopePoint& v = layout_[i];
        if (v.handle && point.x >= v.x - kHandle / 2 && point.x < v.x + kHandle / 2 &&
            point.y >= v.y - kHandle / 2 && point.y < v.y + kHandle / 2) {
            if (pointIndex)
                *pointIndex = v.pointIndex;
            if (layoutIndex)
                *layoutIndex = static_cast<int>(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL EnvelopeEditor::HitTestWindowPoint(CPoint point, int* pointIndex, int* layoutIndex) const
{
    return HitTest(CPoint(point.x - layoutRect_.left, point.y - layoutRect_.top), pointIndex, layoutIndex);
}

void EnvelopeEditor::DrawPolyline(CDC* dc, const std::vector<CEnvelopePoint>& vertices) const
{
    for (const CEnvelopePoint& v : vertices) {
        const int x = layoutRect_.left + v.x, y = layoutRect_.top + v.y;
        if (v.connect)
            dc->LineTo(x, y);
        else
            dc->MoveTo(x, y);
    }
}

void EnvelopeEditor::Draw(CDC* dc)
{
    if (layoutRect_.right <= layoutRect_.left)
        return;
    const COLORREF colour = lane_ == AUTOMATION_PAN ? PanEnvelopeColour() : VolumeEnvelopeColour();
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&area_);
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    DrawPolyline(dc, layout_);
    for (const CEnvelopePoint& v : layout_)
        if (v.handle) {
            const RECT box = HandleBox(v, layoutRect_);
            dc->FillSolidRect(&box, colour);
        }
    for (const CEnvelopePoint& v : layout_)
        if (v.handle && v.selected) {
            const RECT box = HandleBox(v, layoutRect_);
            dc->InvertRect(&box);
        }
    dc->SelectObject(oldPen);
    if (tracking_) {
        DrawPreview(dc);
        if (!band_.empty()) {
            // After a repaint nothing of the band is on screen: invert it whole.
            std::vector<char> shown;
            shown.swap(band_);
            InvertBandDifference(dc, shown);
            band_.swap(shown);
        }
    }
    dc->RestoreDC(saved);
}
