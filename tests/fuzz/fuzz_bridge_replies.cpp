// A reply area and an event list from a bridge process, read as the host
// reads them: the first eight bytes choose the opcode and index.
#include "bridge/DispatchPayload.h"
#include "bridge/EventList.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    int32_t opcode = 0, index = 0;
    std::memcpy(&opcode, data, 4);
    std::memcpy(&index, data + 4, 4);
    bridge::DispatchReply reply;
    if (bridge::ReadDispatchReply(opcode % 80, index % 16, data + 8, size - 8, &reply)) {
        volatile uint8_t sum = 0;
        for (std::size_t i = 0; i < reply.payloadSize; ++i)
            sum = sum + reply.payload[i];
    }
    bridge::EventList list;
    if (list.Unpack(data + 8, size - 8, bridge::kMaxEvents)) {
        VstEvents* events = list.events();
        auto** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<uint8_t*>(events) + offsetof(VstEvents, events));
        volatile uint32_t sum = 0;
        for (int32_t i = 0; i < events->numEvents; ++i) {
            sum = sum + static_cast<uint32_t>(slots[i]->deltaFrames);
            if (slots[i]->type == bridge::kSysexType) {
                const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(slots[i]);
                for (int32_t b = 0; b < sysex->dumpBytes; ++b)
                    sum = sum + static_cast<uint8_t>(sysex->sysexDump[b]);
            }
        }
    }
    return 0;
}
