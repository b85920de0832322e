// MIDI events of one block held until the frame they are due at.
#pragma once

#include <cstdint>
#include <vector>

struct ScheduledEvent {
    int32_t frame;
    std::vector<uint8_t> bytes; // a short message, or a whole SysEx message from 0xF0
};

class EventSchedule {
public:
    void Add(int32_t frame, const uint8_t* bytes, int length);
    // The events in frame order, then in arrival order; empties the schedule.
    std::vector<ScheduledEvent> Take();
    bool Empty() const { return events_.empty(); }

private:
    std::vector<ScheduledEvent> events_;
};
