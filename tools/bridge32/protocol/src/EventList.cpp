#include "bridge/EventList.h"

#include <cstddef>
#include <cstring>

namespace bridge {

namespace {

constexpr std::size_t kFlatSize = sizeof(VstEvent);
constexpr std::size_t kSysexHead = 20;
static_assert(kFlatSize == 32);

int32_t Int32At(const uint8_t* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

void PutInt32(uint8_t* p, int32_t v)
{
    std::memcpy(p, &v, 4);
}

} // namespace

std::size_t PackEvents(const VstEvents* events, uint8_t* out, std::size_t room, int32_t maxEvents)
{
    if (room < 8)
        return 0;
    std::size_t at = 8;
    int32_t packed = 0;
    const int32_t total = events ? events->numEvents : 0;
    for (int32_t i = 0; i < total && packed < maxEvents; ++i) {
        const VstEvent* event = events->events[i];
        if (!event)
            continue;
        if (event->type == kSysexType) {
            const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(event);
            const int32_t dump = sysex->sysexDump ? sysex->dumpBytes : 0;
            if (dump < 0 || room - at < kSysexHead || room - at - kSysexHead < static_cast<std::size_t>(dump))
                break;
            std::memcpy(out + at, sysex, 16);
            PutInt32(out + at + 16, dump);
            if (dump > 0)
                std::memcpy(out + at + kSysexHead, sysex->sysexDump, static_cast<std::size_t>(dump));
            at += kSysexHead + static_cast<std::size_t>(dump);
        } else {
            if (room - at < kFlatSize)
                break;
            std::memcpy(out + at, event, kFlatSize);
            at += kFlatSize;
        }
        ++packed;
    }
    PutInt32(out, packed);
    PutInt32(out + 4, 0);
    return at;
}

bool EventList::Unpack(const uint8_t* data, std::size_t size, int32_t maxEvents)
{
    count_ = 0;
    flat_.clear();
    sysex_.clear();
    dumps_.clear();
    if (size < 8)
        return false;
    const int32_t count = Int32At(data);
    if (count < 0 || count > maxEvents)
        return false;
    // A first pass bounds every event and sizes the stores, so that the
    // pointers taken below stay put.
    std::size_t at = 8;
    std::size_t flatCount = 0, sysexCount = 0, dumpBytes = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (size - at < 16)
            return false;
        if (Int32At(data + at) == kSysexType) {
            if (size - at < kSysexHead)
                return false;
            const int32_t dump = Int32At(data + at + 16);
            if (dump < 0 || size - at - kSysexHead < static_cast<std::size_t>(dump))
                return false;
            at += kSysexHead + static_cast<std::size_t>(dump);
            dumpBytes += static_cast<std::size_t>(dump);
            ++sysexCount;
        } else {
            if (size - at < kFlatSize)
                return false;
            at += kFlatSize;
            ++flatCount;
        }
    }
    flat_.resize(flatCount);
    sysex_.resize(sysexCount);
    dumps_.resize(dumpBytes);
    const std::size_t headBytes = offsetof(VstEvents, events) + static_cast<std::size_t>(count) * sizeof(VstEvent*);
    head_.assign((headBytes + sizeof(intptr_t) - 1) / sizeof(intptr_t) + 2, 0);
    VstEvents* list = events();
    list->numEvents = count;
    list->reserved = 0;
    // Past the declared two: the list's pointers run on in our own storage.
    VstEvent** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<uint8_t*>(list) + offsetof(VstEvents, events));
    at = 8;
    std::size_t f = 0, s = 0, d = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (Int32At(data + at) == kSysexType) {
            VstMidiSysexEvent& e = sysex_[s++];
            e = VstMidiSysexEvent{};
            std::memcpy(&e, data + at, 16);
            e.dumpBytes = Int32At(data + at + 16);
            // An empty dump has no bytes to point at.
            e.sysexDump = e.dumpBytes > 0 ? dumps_.data() + d : nullptr;
            if (e.dumpBytes > 0)
                std::memcpy(dumps_.data() + d, data + at + kSysexHead, static_cast<std::size_t>(e.dumpBytes));
            d += static_cast<std::size_t>(e.dumpBytes);
            at += kSysexHead + static_cast<std::size_t>(e.dumpBytes);
            slots[i] = reinterpret_cast<VstEvent*>(&e);
        } else {
            std::memcpy(&flat_[f], data + at, kFlatSize);
            slots[i] = &flat_[f++];
            at += kFlatSize;
        }
    }
    count_ = count;
    return true;
}

} // namespace bridge
