// What a drag shows before it is released: the lane as it will be, drawn
// dotted, and the rubber band, inverted on the pixels so that inverting
// them again removes it.
#include "editorviews/EnvelopeEditor.h"

#include <algorithm>

namespace {

constexpr int kHandle = 6;

} // namespace

void EnvelopeEditor::BuildDragPreview(std::int64_t offset, float delta, bool copy)
{
    preview_.clear();
    const int count = track_ ? track_->GetPointCount(lane_) : 0;
    if (count == 0 || layoutRect_.right <= layoutRect_.left)
        return;
    offset = LimitOffset(offset);
    std::vector<AutomationData> staying, moved;
    for (int i = 0; i < count; ++i) {
        AutomationData p;
        track_->GetPoint(lane_, i, &p);
        if (p.selected) {
            AutomationData m = p;
            m.position = std::max<std::int64_t>(0, p.position + offset);
            m.value = Limit(IsLinearAxis() ? p.value + delta : AxisToValue(ValueToAxis(p.value) + delta));
            moved.push_back(m);
        }
        if (!p.selected || copy) {
            p.selected = 0;
            staying.push_back(p);
        }
    }
    std::vector<AutomationData> merged;
    std::vector<char> handles;
    AutomationData first;
    track_->GetPoint(lane_, 0, &first);
    if (first.selected && !copy && !moved.empty() && moved.front().position > 0) {
        AutomationData zero;
        zero.value = MasterLevel();
        zero.position = 0;
        merged.push_back(zero);
        handles.push_back(0);
    }
    std::size_t s = 0, m = 0;
    while (s < staying.size() || m < moved.size()) {
        const bool takeMoved =
            m < moved.size() && (s == staying.size() || moved[m].position <= staying[s].position);
        if (takeMoved) {
            if (s < staying.size() && staying[s].position == moved[m].position)
                ++s; // a moved point replaces the one it lands on
            merged.push_back(moved[m++]);
            handles.push_back(1);
        } else {
            if (merged.empty() || merged.back().position != staying[s].position) {
                merged.push_back(staying[s]);
                handles.push_back(0);
            }
            ++s;
        }
    }
    BuildVertices(merged, &handles, &preview_);
}

void EnvelopeEditor::DrawPreview(CDC* dc)
{
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&dotted);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    DrawPolyline(dc, preview_);
    for (const CEnvelopePoint& v : preview_)
        if (v.handle)
            dc->FillSolidRect(layoutRect_.left + v.x - kHandle / 2, layoutRect_.top + v.y - kHandle / 2, kHandle,
                              kHandle, RGB(0, 0, 0));
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
}

void EnvelopeEditor::UpdateBand(CPoint current)
{
    const int w = area_.right - area_.left, h = area_.bottom - area_.top;
    if (w <= 0 || h <= 0)
        return;
    std::vector<char> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto mark = [&](int left, int top, int right, int bottom) {
        left = std::max(left, static_cast<int>(area_.left)) - area_.left;
        right = std::min(right, static_cast<int>(area_.right)) - area_.left;
        top = std::max(top, static_cast<int>(area_.top)) - area_.top;
        bottom = std::min(bottom, static_cast<int>(area_.bottom)) - area_.top;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                next[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 1;
    };
    const int left = layoutRect_.left + std::min(press_.x, current.x);
    const int right = layoutRect_.left + std::max(press_.x, current.x) + 1;
    const int top = layoutRect_.top + std::min(press_.y, current.y);
    const int bottom = layoutRect_.top + std::max(press_.y, current.y) + 1;
    mark(left, top, right, top + 1);
    mark(left, bottom - 1, right, bottom);
    mark(left, top, left + 1, bottom);
    mark(right - 1, top, right, bottom);
    const std::int64_t a = XToFrame(left - layoutRect_.left), b = XToFrame(right - 1 - layoutRect_.left);
    const float v1 = YToValue(top - layoutRect_.top), v2 = YToValue(bottom - 1 - layoutRect_.top);
    for (const CEnvelopePoint& v : layout_) {
        AutomationData p;
        if (!v.handle || v.selected || !track_->GetPoint(lane_, v.pointIndex, &p))
            continue;
        if (p.position >= a && p.position <= b && p.value >= std::min(v1, v2) && p.value <= std::max(v1, v2))
            mark(layoutRect_.left + v.x - kHandle / 2, layoutRect_.top + v.y - kHandle / 2,
                 layoutRect_.left + v.x + kHandle / 2, layoutRect_.top + v.y + kHandle / 2);
    }
    if (host_ && host_->m_hWnd) {
        CClientDC dc(host_);
        InvertBandDifference(&dc, next);
    }
    band_ = std::move(next);
}

void EnvelopeEditor::InvertBandDifference(CDC* dc, const std::vector<char>& next)
{
    const int w = area_.right - area_.left, h = area_.bottom - area_.top;
    auto at = [&](const std::vector<char>& mask, int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        return i < mask.size() && mask[i];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            if (at(band_, x, y) == at(next, x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < w && at(band_, end, y) != at(next, end, y))
                ++end;
            const RECT run{area_.left + x, area_.top + y, area_.left + end, area_.top + y + 1};
            dc->InvertRect(&run);
            x = end;
        }
}
