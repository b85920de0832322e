#include "document/Automation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t kLaneMarkerWord = 32;
constexpr std::uint32_t kCountRecordWord = 16;
constexpr std::size_t kPointRecordBytes = 16;

int Clamp(int index, int count) { return std::clamp(index, 0, count - 1); }

float ClampToLane(int lane, double value)
{
    const double top = lane == AUTOMATION_VOLUME ? 2.0 : 1.0;
    return static_cast<float>(std::clamp(value, 0.0, top));
}

// Positions read from a file may be anything; sums never overflow.
std::int64_t AddFrames(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::int64_t SubtractFrames(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return difference;
}

template <typename T>
T ReadLittle(const unsigned char* p)
{
    T value{};
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace

int CAutomationTrack::GetPointCount(int lane) const
{
    const auto* points = Lane(lane);
    return points ? static_cast<int>(points->size()) : 0;
}

void CAutomationTrack::GetSelection(int lane, std::int64_t* rangeStart, std::int64_t* rangeEnd, int* first,
                                    int* last) const
{
    if (rangeStart && rangeEnd) {
        *rangeStart = rangeStart_;
        *rangeEnd = rangeEnd_;
    }
    if (first && last && ValidLane(lane)) {
        *first = firstSelected_[lane];
        *last = lastSelected_[lane];
    }
}

int CAutomationTrack::GetRevision(int lane) const { return ValidLane(lane) ? revision_[lane] : 0; }

std::int64_t CAutomationTrack::FindPoint(int lane, int* index, std::int64_t frame) const
{
    const auto* points = Lane(lane);
    int found = 0;
    std::int64_t position = 0;
    if (points && !points->empty()) {
        // The last point at or before frame, the first when frame precedes all.
        auto after = std::upper_bound(points->begin(), points->end(), frame,
                                      [](std::int64_t f, const AutomationData& p) { return f < p.position; });
        found = after == points->begin() ? 0 : static_cast<int>(after - points->begin()) - 1;
        position = (*points)[found].position;
    }
    if (index)
        *index = found;
    return position;
}

int CAutomationTrack::GetPoint(int lane, int index, AutomationData* out) const
{
    const auto* points = Lane(lane);
    if (!points || points->empty())
        return 0;
    if (out)
        *out = (*points)[Clamp(index, static_cast<int>(points->size()))];
    return 1;
}

int CAutomationTrack::SetPoint(int lane, int index, const AutomationData& point)
{
    auto* points = Lane(lane);
    if (!points || points->empty())
        return 0;
    (*points)[Clamp(index, static_cast<int>(points->size()))] = point;
    ++revision_[lane];
    return 1;
}

int CAutomationTrack::RemovePoint(int lane, int index)
{
    auto* points = Lane(lane);
    if (!points || points->empty())
        return 0;
    points->erase(points->begin() + Clamp(index, static_cast<int>(points->size())));
    ++revision_[lane];
    return 1;
}

void CAutomationTrack::InsertPoint(int lane, int index, const AutomationData& point)
{
    auto* points = Lane(lane);
    if (!points)
        return;
    const int at = std::clamp(index, 0, static_cast<int>(points->size()));
    points->insert(points->begin() + at, point);
    ++revision_[lane];
}

void CAutomationTrack::PutPoint(int lane, int index, const AutomationData& point)
{
    auto* points = Lane(lane);
    if (!points)
        return;
    if (points->empty()) {
        InsertPoint(lane, 0, point);
        return;
    }
    const int at = Clamp(index, static_cast<int>(points->size()));
    const AutomationData& existing = (*points)[at];
    if (existing.position == point.position)
        SetPoint(lane, at, point);
    else
        InsertPoint(lane, existing.position < point.position ? at + 1 : at, point);
}

void CAutomationTrack::ResetSelectionState()
{
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        firstSelected_[lane] = -1;
        lastSelected_[lane] = -1;
    }
    rangeStart_ = -1;
    rangeEnd_ = -1;
    laneMask_ = 0;
}

void CAutomationTrack::ClearSelection()
{
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        for (AutomationData& point : lanes_[lane])
            point.selected = 0;
        ++revision_[lane];
    }
    ResetSelectionState();
}

void CAutomationTrack::SetRange(std::int64_t start, std::int64_t end, int laneMask, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    rangeStart_ = start;
    rangeEnd_ = end;
    laneMask_ = laneMask;
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (!(laneMask & (1 << lane)))
            continue;
        FindPoint(lane, &firstSelected_[lane], start);
        FindPoint(lane, &lastSelected_[lane], end);
        ++revision_[lane];
    }
}

void CAutomationTrack::SelectRange(std::int64_t start, std::int64_t end, int laneMask)
{
    SetRange(start, end, laneMask, true);
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (!(laneMask & (1 << lane)) || lanes_[lane].empty())
            continue;
        for (int i = firstSelected_[lane]; i <= lastSelected_[lane]; ++i)
            lanes_[lane][i].selected = 1;
    }
}

void CAutomationTrack::Clear()
{
    for (auto& points : lanes_)
        points.clear();
    ResetSelectionState();
}

void CAutomationTrack::CopyFrom(const CAutomationTrack* source)
{
    Clear();
    if (!source)
        return;
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        lanes_[lane] = source->lanes_[lane];
        firstSelected_[lane] = source->firstSelected_[lane];
        lastSelected_[lane] = source->lastSelected_[lane];
        revision_[lane] = source->revision_[lane] + 1;
    }
    rangeStart_ = source->rangeStart_;
    rangeEnd_ = source->rangeEnd_;
    laneMask_ = source->laneMask_;
}

void CAutomationTrack::LoadStream(const void* bytes, std::size_t count)
{
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (!data)
        count = 0;
    int markers = 0;   // lane markers met; points go to lane markers - 1
    std::size_t insertAt = 0;
    std::size_t at = 0;
    while (at + 4 <= count) {
        const std::uint32_t word = ReadLittle<std::uint32_t>(data + at);
        if (word == kLaneMarkerWord) {
            ++markers;
            at += 4;
            continue;
        }
        if (word == kCountRecordWord) {
            if (at + 8 > count)
                break;
            // The stored count is only a hint: a lane holds what was read.
            insertAt = 0;
            at += 8;
            continue;
        }
        if (at + kPointRecordBytes > count)
            break;
        const int lane = markers - 1;
        if (ValidLane(lane)) {
            AutomationData point;
            point.value = ReadLittle<float>(data + at);
            point.position = ReadLittle<std::int64_t>(data + at + 4);
            point.selected = static_cast<std::int32_t>(ReadLittle<std::uint32_t>(data + at + 12));
            auto& points = lanes_[lane];
            insertAt = std::min(insertAt, points.size());
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(insertAt), point);
            ++insertAt;
        }
        at += kPointRecordBytes;
    }
    ++revision_[AUTOMATION_VOLUME];
    ++revision_[AUTOMATION_PAN];
}

void CAutomationTrack::MoveSelected(std::int64_t frameOffset, float valueDelta, bool keep, bool logarithmic)
{
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (!(laneMask_ & (1 << lane)))
            continue;
        ++revision_[lane];
        auto& points = lanes_[lane];
        if (points.empty() || firstSelected_[lane] < 0)
            continue;
        const int last = std::min(lastSelected_[lane], static_cast<int>(points.size()) - 1);
        std::vector<AutomationData> moved;
        for (int i = last; i >= firstSelected_[lane]; --i) {
            if (!points[i].selected)
                continue;
            AutomationData point = points[i];
            double value = point.value;
            if (logarithmic)
                value = (std::pow(10.0, std::log10(9.0 * value / 2.0 + 1.0) + valueDelta / 2.0) - 1.0) / 9.0 * 2.0;
            else
                value += valueDelta;
            point.value = ClampToLane(lane, value);
            point.position = std::max<std::int64_t>(0, AddFrames(point.position, frameOffset));
            moved.insert(moved.begin(), point);
            if (!keep)
                points.erase(points.begin() + i);
        }
        for (const AutomationData& point : moved) {
            int index = 0;
            FindPoint(lane, &index, point.position);
            PutPoint(lane, index, point);
        }
    }
}

void CAutomationTrack::CutSelected(bool toClipboard)
{
    if (toClipboard)
        ClearAutomationClipboard();
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (!(laneMask_ & (1 << lane)))
            continue;
        auto& points = lanes_[lane];
        for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
            if (!points[i].selected)
                continue;
            if (toClipboard) {
                AutomationData copy = points[i];
                copy.selected = 0;
                GetAutomationClipboard().Prepend(lane, copy);
            }
            points.erase(points.begin() + i);
        }
        ++revision_[lane];
    }
    ResetSelectionState();
}

void CAutomationTrack::TrimToSelection()
{
    ClearAutomationClipboard();
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (!(laneMask_ & (1 << lane)))
            continue;
        auto& points = lanes_[lane];
        for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
            if (points[i].selected) {
                points[i].selected = 0;
                GetAutomationClipboard().Prepend(lane, points[i]);
            } else {
                points.erase(points.begin() + i);
            }
        }
        ++revision_[lane];
    }
    ResetSelectionState();
}

void CAutomationTrack::CopySelected()
{
    ClearAutomationClipboard();
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        if (!(laneMask_ & (1 << lane)))
            continue;
        auto& points = lanes_[lane];
        if (!points.empty() && firstSelected_[lane] >= 0) {
            const int last = std::min(lastSelected_[lane], static_cast<int>(points.size()) - 1);
            for (int i = firstSelected_[lane]; i <= last; ++i) {
                if (!points[i].selected)
                    continue;
                points[i].selected = 0;
                GetAutomationClipboard().Append(lane, points[i]);
            }
        }
        ++revision_[lane];
    }
    ResetSelectionState();
}

void CAutomationTrack::Paste(std::int64_t frame)
{
    const AutomationClipboard& clip = GetAutomationClipboard();
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        const auto& held = clip.lanes[lane];
        if (held.empty())
            continue;
        if (lanes_[lane].empty()) {
            AutomationData origin;
            origin.value = held.front().value;
            InsertPoint(lane, 0, origin);
        }
        const std::int64_t offset = SubtractFrames(frame, held.front().position);
        for (AutomationData point : held) {
            point.position = AddFrames(point.position, offset);
            int index = 0;
            FindPoint(lane, &index, point.position);
            PutPoint(lane, index, point);
        }
        ++revision_[lane];
    }
}

bool CAutomationTrack::operator==(const CAutomationTrack& other) const
{
    for (int lane = 0; lane < kAutomationLanes; ++lane) {
        const auto& a = lanes_[lane];
        const auto& b = other.lanes_[lane];
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].position != b[i].position || a[i].value != b[i].value || a[i].selected != b[i].selected)
                return false;
        }
    }
    return true;
}
