// The document's markers in the edit window's horizontal ruler: a line and a
// handle by kind, the handle hit by the mouse, and the selection between the
// markers on either side of a double click there.
#include "editorwindow/EditWindow.h"

#include "editor/WaveEditorModel.h"

#include <algorithm>

namespace {

COLORREF MarkerColour(std::int32_t type)
{
    switch (type) {
    case MARK_DIVISION:
    case MARK_REGION_START:
    case MARK_REGION_END:
        return RGB(255, 0, 0);
    case MARK_CHAPTER:
        return RGB(0, 255, 0);
    default:
        return RGB(0, 0, 255);
    }
}

// The handle's box around a marker at x: right and bottom exclusive.
RECT HandleBox(const RECT& ruler, int x)
{
    const int r = ruler.bottom - ruler.top;
    return RECT{x - r / 10, ruler.top, x + r / 10 + 1, ruler.top + r / 5 + 1};
}

} // namespace

void CQVTWaveEditWnd::DrawMarkers(CDC* dc)
{
    if (!model_)
        return;
    const MarkInfoAry& markers = model_->Markers();
    const RECT& ruler = layout().timeRuler;
    const std::int64_t first = firstVisibleFrame(), last = XToFrame(layout().wave.right);
    for (int i = 0; i < markers.GetCount(); ++i) {
        const MarkInfo* marker = markers.At(i);
        if (marker->position < first || marker->position > last)
            continue;
        const std::int64_t at = FrameToX(marker->position);
        if (at < rulerWidth())
            continue;
        const int x = static_cast<int>(at);
        const COLORREF colour = MarkerColour(marker->type);
        dc->FillSolidRect(x, ruler.top, 1, ruler.bottom - ruler.top, colour);
        CPen pen(PS_SOLID, 1, colour);
        CBrush brush(colour);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        const RECT box = HandleBox(ruler, x);
        const int middle = (box.top + box.bottom - 1) / 2;
        const int reach = (ruler.bottom - ruler.top) / 10 + 3;
        switch (marker->type) {
        case MARK_DIVISION:
            dc->FillSolidRect(&box, colour);
            break;
        case MARK_REGION_START: {
            const POINT triangle[3] = {{x, box.top}, {x + reach, middle}, {x, box.bottom - 1}};
            dc->Polygon(triangle, 3);
            break;
        }
        case MARK_REGION_END: {
            const POINT triangle[3] = {{x - 1, box.top}, {x - reach, middle}, {x - 1, box.bottom - 1}};
            dc->Polygon(triangle, 3);
            break;
        }
        default:
            dc->Ellipse(box.left, box.top, box.right, box.bottom);
            break;
        }
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
}

int CQVTWaveEditWnd::MarkerAt(CPoint point) const
{
    if (!model_)
        return -1;
    const MarkInfoAry& markers = model_->Markers();
    const RECT& ruler = layout().timeRuler;
    for (int i = 0; i < markers.GetCount(); ++i) {
        const std::int64_t at = FrameToX(markers.At(i)->position);
        if (at < rulerWidth() || at > ruler.right + (ruler.bottom - ruler.top))
            continue;
        const RECT box = HandleBox(ruler, static_cast<int>(at));
        if (::PtInRect(&box, point))
            return i;
    }
    return -1;
}

void CQVTWaveEditWnd::SelectBetweenMarkers(int x)
{
    const MarkInfoAry& markers = model_->Markers();
    std::int64_t from = 0, to = model_->GetLength();
    int i = 0;
    for (; i < markers.GetCount(); ++i)
        if (FrameToX(markers.At(i)->position) > x)
            break;
    if (i < markers.GetCount())
        to = markers.At(i)->position;
    if (i > 0)
        from = markers.At(i - 1)->position;
    model_->SetSelection(from, to, SELECT_KEEP);
}
