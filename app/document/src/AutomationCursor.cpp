#include "document/Automation.h"

#include <atomic>

namespace {

std::atomic<AutomationBusyProbe> g_busyProbe{nullptr};

} // namespace

void SetAutomationBusyProbe(AutomationBusyProbe probe) { g_busyProbe.store(probe); }

void AutomationCursor::Next()
{
    if (index_ < GetCount())
        ++index_;
}

void AutomationCursor::Prev()
{
    if (index_ > 0)
        --index_;
}

std::int64_t AutomationCursor::Seek(std::int64_t frame)
{
    return track_ ? track_->FindPoint(lane_, &index_, frame) : 0;
}

int AutomationCursor::Get(AutomationData* out, bool advance)
{
    const int result = track_ ? track_->GetPoint(lane_, index_, out) : 0;
    if (advance)
        Next();
    return result;
}

void AutomationCursor::Set(const AutomationData& point, bool advance)
{
    if (track_)
        track_->SetPoint(lane_, index_, point);
    if (advance)
        Next();
}

void AutomationCursor::Remove()
{
    if (track_)
        track_->RemovePoint(lane_, index_);
}

int AutomationCursor::RemoveRange(std::int64_t first, std::int64_t last)
{
    if (!track_)
        return 0;
    int index = 0;
    const int count = track_->GetPointCount(lane_);
    AutomationData point;
    while (index < count && track_->GetPoint(lane_, index, &point) && point.position < first)
        ++index;
    if (index >= count)
        return 0;
    while (index < track_->GetPointCount(lane_) && track_->GetPoint(lane_, index, &point) && point.position <= last)
        track_->RemovePoint(lane_, index);
    return 1;
}

float AutomationCursor::ValueAt(std::int64_t frame)
{
    const AutomationBusyProbe busy = g_busyProbe.load();
    if ((busy && !busy()) || GetCount() == 0)
        return kNoAutomationValue;
    for (;;) {
        AutomationData a;
        AutomationData b;
        track_->GetPoint(lane_, index_, &a);
        track_->GetPoint(lane_, index_ + 1, &b);
        if (a.position == b.position)
            return a.value;
        if (frame < b.position) {
            // Differences in double: positions read from a file may lie far apart.
            const auto span = static_cast<float>(static_cast<double>(b.position) - static_cast<double>(a.position));
            const auto into = static_cast<float>(static_cast<double>(frame) - static_cast<double>(a.position));
            return a.value + (b.value - a.value) / span * into;
        }
        ++index_;
    }
}

void AutomationCursor::Put(const AutomationData& point)
{
    if (track_)
        track_->PutPoint(lane_, index_, point);
    ++index_;
}

void AutomationCursor::Insert(const AutomationData& point)
{
    if (track_)
        track_->InsertPoint(lane_, index_, point);
    ++index_;
}

void AutomationCursor::InsertMany(const AutomationData* points, int count)
{
    for (int i = 0; points && i < count; ++i)
        Insert(points[i]);
}
