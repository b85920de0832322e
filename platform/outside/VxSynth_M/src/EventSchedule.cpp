#include "EventSchedule.h"

#include <algorithm>

void EventSchedule::Add(int32_t frame, const uint8_t* bytes, int length)
{
    events_.push_back({std::max(frame, 0), std::vector<uint8_t>(bytes, bytes + length)});
}

std::vector<ScheduledEvent> EventSchedule::Take()
{
    std::vector<ScheduledEvent> out;
    out.swap(events_);
    std::stable_sort(out.begin(), out.end(), [](const ScheduledEvent& a, const ScheduledEvent& b) { return a.frame < b.frame; });
    return out;
}
