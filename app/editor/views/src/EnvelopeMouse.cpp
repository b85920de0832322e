// The envelope editor's mouse: a press adds a point (input mode), starts a
// rubber band (Edit mode) or selects the point under it and starts dragging
// the selection; the release commits the drag as one undoable move.
#include "editorviews/EnvelopeEditor.h"

#include "document/AutomationPlayer.h"
#include "editorviews/ContextMenu.h"
#include "resource_editor_menus.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDragThreshold = 5;

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CPoint EnvelopeEditor::Locked(CPoint p) const
{
    if (axisLock_ == 1)
        p.x = press_.x;
    else if (axisLock_ == 2)
        p.y = press_.y;
    return p;
}

std::int64_t EnvelopeEditor::LimitOffset(std::int64_t offset) const
{
    std::int64_t start = -1, end = -1;
    track_->GetSelection(lane_, &start, &end, nullptr, nullptr);
    if (start == -1)
        return offset;
    return std::max(-start, std::min(offset, length_ - end));
}

BOOL EnvelopeEditor::OnLButtonDown(UINT flags, CPoint point, BOOL* capture)
{
    if (mode_ == kIgnoreMouse || !track_ || !(Inside(area_, point) || Inside(label_, point)))
        return FALSE;
    const CPoint at(point.x - layoutRect_.left, point.y - layoutRect_.top);
    tracking_ = moved_ = false;
    axisLock_ = 0;
    pressedIndex_ = -1;
    int index = -1;
    if (HitTest(at, &index, nullptr)) {
        PressOnHandle(flags, index, at, capture);
        return TRUE;
    }
    const bool ctrl = flags & MK_CONTROL;
    const std::int64_t frame = std::clamp<std::int64_t>(XToFrame(at.x), 0, length_);
    if (mode_ == kEditMode) {
        if (!ctrl)
            ClearSelection();
        tracking_ = true;
        press_ = current_ = at;
        if (capture)
            *capture = TRUE;
        if (frame_)
            frame_->SetCursorFrame(frame);
        return TRUE;
    }
    if (!ctrl)
        ClearSelection();
    PushUndo(kEnvelopeInputUndo);
    if (!HasPoints())
        EnsurePointAtZero();
    AutomationData added;
    added.value = Limit(YToValue(at.y));
    added.position = frame;
    added.selected = 0;
    {
        AutomationEditGuard guard(track_);
        AutomationCursor cursor;
        cursor.Init(lane_, track_);
        cursor.Seek(frame);
        cursor.Put(added);
    }
    Changed();
    return TRUE;
}

void EnvelopeEditor::PressOnHandle(UINT flags, int index, CPoint at, BOOL* capture)
{
    const bool shift = flags & MK_SHIFT, ctrl = flags & MK_CONTROL;
    AutomationData p;
    track_->GetPoint(lane_, index, &p);
    std::int64_t start = -1, end = -1;
    int first = -1, last = -1;
    track_->GetSelection(lane_, &start, &end, &first, &last);
    {
        AutomationEditGuard guard(track_);
        if (shift && (!p.selected || anchor_ != -1)) {
            if (anchor_ == -1)
                anchor_ = p.position;
            track_->SelectRange(std::min(anchor_, p.position), std::max(anchor_, p.position), LaneBit());
        } else if (ctrl && p.selected) {
            Deselect(index, p, first, last);
            Refresh();
            return;
        } else if (ctrl && start != -1) {
            p.selected = 1;
            track_->SetPoint(lane_, index, p);
            track_->SetRange(std::min(start, p.position), std::max(end, p.position), LaneBit(), false);
        } else if (!p.selected) {
            track_->SelectRange(p.position, p.position, LaneBit());
            anchor_ = p.position;
        }
    }
    track_->GetPoint(lane_, index, &pressed_);
    pressedIndex_ = index;
    press_ = current_ = at;
    tracking_ = true;
    if (capture)
        *capture = TRUE;
    Refresh();
}

void EnvelopeEditor::Deselect(int index, AutomationData p, int first, int last)
{
    p.selected = 0;
    track_->SetPoint(lane_, index, p);
    if (first == last) {
        track_->ClearSelection();
        anchor_ = -1;
        return;
    }
    auto selectedPosition = [&](int from, int step) {
        AutomationData q;
        for (int i = from; i >= first && i <= last; i += step)
            if (track_->GetPoint(lane_, i, &q) && q.selected)
                return q.position;
        return std::int64_t{-1};
    };
    std::int64_t start = -1, end = -1;
    track_->GetSelection(lane_, &start, &end, nullptr, nullptr);
    if (index == first)
        start = selectedPosition(index + 1, 1);
    else if (index == last)
        end = selectedPosition(index - 1, -1);
    if (start == -1 || end == -1)
        track_->ClearSelection();
    else
        track_->SetRange(start, end, LaneBit(), false);
}

BOOL EnvelopeEditor::OnMouseMove(UINT flags, CPoint point)
{
    if (!tracking_)
        return FALSE;
    CPoint at(point.x - layoutRect_.left, point.y - layoutRect_.top);
    if (!(flags & MK_SHIFT))
        axisLock_ = 0;
    const int dx = std::abs(at.x - press_.x), dy = std::abs(at.y - press_.y);
    if (!moved_) {
        if (dx < kDragThreshold && dy < kDragThreshold)
            return TRUE;
        moved_ = true;
    }
    if (pressedIndex_ >= 0 && (flags & MK_SHIFT) && axisLock_ == 0)
        axisLock_ = dx < dy ? 1 : 2;
    current_ = pressedIndex_ >= 0 ? Locked(at) : at;
    if (pressedIndex_ < 0) {
        UpdateBand(current_);
        return TRUE;
    }
    BuildDragPreview(FrameOffsetAt(current_.x), YToDelta(current_.y), flags & MK_CONTROL);
    Invalidate();
    return TRUE;
}

BOOL EnvelopeEditor::OnLButtonUp(UINT flags, CPoint point)
{
    if (!tracking_)
        return FALSE;
    tracking_ = false;
    const CPoint at(point.x - layoutRect_.left, point.y - layoutRect_.top);
    if (!moved_) {
        pressedIndex_ = -1;
        return TRUE;
    }
    if (pressedIndex_ < 0) {
        if (host_ && host_->m_hWnd && !band_.empty()) {
            CClientDC dc(host_);
            InvertBandDifference(&dc, {});
        }
        band_.clear();
        if (at.x != press_.x && at.y != press_.y)
            SelectInBand(RECT{std::min(at.x, press_.x), std::min(at.y, press_.y), std::max(at.x, press_.x),
                              std::max(at.y, press_.y)});
    } else {
        FinishPointDrag(flags, Locked(at));
    }
    pressedIndex_ = -1;
    preview_.clear();
    Changed();
    return TRUE;
}

void EnvelopeEditor::FinishPointDrag(UINT flags, CPoint at)
{
    const bool copy = flags & MK_CONTROL;
    const std::int64_t offset = LimitOffset(FrameOffsetAt(at.x));
    const float delta = YToDelta(at.y);
    std::int64_t start = -1, end = -1;
    track_->GetSelection(lane_, &start, &end, nullptr, nullptr);
    AutomationData first;
    track_->GetPoint(lane_, 0, &first);
    PushUndo(kEnvelopeMoveUndo);
    {
        AutomationEditGuard guard(track_);
        track_->MoveSelected(offset, delta, copy, !IsLinearAxis());
    }
    if (!copy && first.selected && offset > 0)
        EnsurePointAtZero();
    if (start != -1) {
        const std::int64_t newStart = copy && offset > 0 ? start : start + offset;
        const std::int64_t newEnd = copy && offset < 0 ? end : end + offset;
        AutomationEditGuard guard(track_);
        track_->SetRange(newStart, newEnd, LaneBit(), false);
    }
}

void EnvelopeEditor::SelectInBand(const RECT& band)
{
    const float a = YToValue(band.bottom), b = YToValue(band.top);
    SelectInRect(XToFrame(band.left), XToFrame(band.right), std::min(a, b), std::max(a, b), false);
}

BOOL EnvelopeEditor::OnRButtonDown(UINT, CPoint point)
{
    if (!Inside(label_, point))
        return FALSE;
    ShowContextMenu(IDR_VERTICAL_RULER_MENU, host_, point);
    return TRUE;
}
