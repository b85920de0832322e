// Event lists as they cross the bridge: int32 count, int32 reserved, then
// the events back to back. A SysEx event travels as five int32 (type,
// byteSize, deltaFrames, flags, dumpBytes) and its dump bytes, every other
// event as its 32-byte record: pointers mean nothing in the other process.
#pragma once

#include "vst2/aeffect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bridge {

constexpr int32_t kMaxEvents = 512;
constexpr std::size_t kMaxEventBytes = 16384;
constexpr int32_t kSysexType = 6;

// Bytes written into out (at least the 8-byte head when room allows); events
// that would not fit in room, or past maxEvents, are left out.
std::size_t PackEvents(const VstEvents* events, uint8_t* out, std::size_t room, int32_t maxEvents);

// A list rebuilt in this process from packed bytes.
class EventList {
public:
    // false when the bytes end inside an event or hold more than maxEvents.
    bool Unpack(const uint8_t* data, std::size_t size, int32_t maxEvents);
    VstEvents* events() { return reinterpret_cast<VstEvents*>(head_.data()); }
    int32_t count() const { return count_; }

private:
    std::vector<intptr_t> head_;
    std::vector<VstEvent> flat_;
    std::vector<VstMidiSysexEvent> sysex_;
    std::vector<char> dumps_;
    int32_t count_ = 0;
};

} // namespace bridge
