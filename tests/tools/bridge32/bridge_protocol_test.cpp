#include "bridge/Blocks.h"
#include "bridge/CommandLine.h"
#include "bridge/DispatchPayload.h"
#include "bridge/EventList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(BridgeCommandLine, SplitsPathNumberAndModalFlag)
{
    struct Case {
        const char* text;
        const char* path;
        int32_t number;
        int32_t modal;
    };
    const Case cases[] = {
        {"/p/a.so@65539", "/p/a.so", 65539, 0},
        {"/p/a.so@131071@1", "/p/a.so", 131071, 1},
        {"@65536", "", 0, 0},           // an "@" at the start splits nothing
        {"/p/a.so", "", 0, 0},          // no number: no path either
        {"/p/a.so@x1", "/p/a.so", 0, 0}, // not a number reads as 0
        {"/p/a.so@7@", "/p/a.so", 7, 0},
        {"/p/a.so@@5", "/p/a.so", 0, 0}, // the rest's "@" at its start does not split
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const bridge::CommandLine line = bridge::ParseCommandLine(c.text);
        EXPECT_EQ(line.dllPath, c.path);
        EXPECT_EQ(line.number, c.number);
        EXPECT_EQ(line.modal, c.modal);
    }
    const bridge::CommandLine round = bridge::ParseCommandLine(bridge::FormatCommandLine("/x/y.so", 3 * 65536 + 2, 1));
    EXPECT_EQ(round.dllPath, "/x/y.so");
    EXPECT_EQ(bridge::InstanceOf(round.number), 3);
    EXPECT_EQ(round.modal, 1);
}

TEST(BridgeCommandLine, ProcessorIndexOutOfRangeMeansNoAffinity)
{
    EXPECT_EQ(bridge::CpuIndexOf(65539, 8), 3);
    EXPECT_EQ(bridge::InstanceOf(65539), 1);
    EXPECT_EQ(bridge::CpuIndexOf(131071, 8), -1);
    EXPECT_EQ(bridge::InstanceOf(131071), 1);
    EXPECT_EQ(bridge::CpuIndexOf(65536 + 8, 8), -1);
    EXPECT_EQ(bridge::CpuIndexOf(65536 + 7, 8), 7);
}

TEST(BridgeNames, CarryTheTokenAndRefuseOtherTokens)
{
    const std::string token(32, 'a');
    EXPECT_EQ(bridge::ObjectName(token, 12, "ctl"), "/qa-bridge-" + token + "-12-ctl");
    EXPECT_EQ(bridge::ObjectName(token, 1, "dsp", 3), "/qa-bridge-" + token + "-1-dsp-3");
    EXPECT_TRUE(bridge::ValidToken("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(bridge::ValidToken("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(bridge::ValidToken("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(bridge::ValidToken("../../../../tmp/x0123456789abcde"));
}

TEST(BridgeReplies, SizesFollowTheOpcodeAndShortRepliesAreRefused)
{
    struct Case {
        int32_t opcode;
        int32_t index;
        int32_t result;
        std::size_t size;
    };
    const Case cases[] = {
        {effGetParamName, 0, 1, 261}, {effEditGetRect, 0, 1, 13},   {effGetChunk, 0, 40, 45},
        {effGetChunk, 0, 0, 5},       {effGetOutputProperties, 0, 1, 133}, {effGetParameterProperties, 0, 1, 157},
        {effVendorSpecific, 1, 1, 13}, {effVendorSpecific, 2, 1, 5}, {effSetChunk, 0, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opcode);
        EXPECT_EQ(bridge::ReplySize(bridge::ReplyPayloadOf(c.opcode, c.index), c.result), c.size);
        std::vector<uint8_t> area(c.size, 0);
        std::memcpy(area.data(), &c.result, 4);
        bridge::DispatchReply reply;
        ASSERT_TRUE(bridge::ReadDispatchReply(c.opcode, c.index, area.data(), area.size(), &reply));
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(reply.payloadSize, c.size - 5);
        EXPECT_FALSE(bridge::ReadDispatchReply(c.opcode, c.index, area.data(), area.size() - 1, &reply));
    }
    // A chunk length that is negative or past what was written is refused.
    std::vector<uint8_t> area(64, 0);
    const int32_t negative = -1, large = 1000;
    bridge::DispatchReply reply;
    std::memcpy(area.data(), &negative, 4);
    EXPECT_FALSE(bridge::ReadDispatchReply(effGetChunk, 0, area.data(), area.size(), &reply));
    std::memcpy(area.data(), &large, 4);
    EXPECT_FALSE(bridge::ReadDispatchReply(effGetChunk, 0, area.data(), area.size(), &reply));
}

struct Events {
    VstMidiEvent note{};
    VstMidiSysexEvent sysex{};
    char dump[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<intptr_t> storage;
    VstEvents* list = nullptr;

    Events()
    {
        note.type = 1;
        note.byteSize = 24;
        note.deltaFrames = 17;
        note.midiData[0] = static_cast<char>(0x90);
        note.midiData[1] = 60;
        note.midiData[2] = 100;
        sysex.type = bridge::kSysexType;
        sysex.byteSize = 24;
        sysex.deltaFrames = 3;
        sysex.dumpBytes = sizeof dump;
        sysex.sysexDump = dump;
        storage.assign(8, 0);
        list = reinterpret_cast<VstEvents*>(storage.data());
        list->numEvents = 2;
        VstEvent** slots =
            reinterpret_cast<VstEvent**>(reinterpret_cast<uint8_t*>(list) + offsetof(VstEvents, events));
        slots[0] = reinterpret_cast<VstEvent*>(&note);
        slots[1] = reinterpret_cast<VstEvent*>(&sysex);
    }
};

TEST(BridgeEvents, MidiAndSysexComeBackWhole)
{
    Events source;
    std::vector<uint8_t> packed(1024);
    const std::size_t size = bridge::PackEvents(source.list, packed.data(), packed.size(), bridge::kMaxEvents);
    // The head, a 32-byte record, five int32 and the dump.
    EXPECT_EQ(size, 8u + 32u + 20u + 10u);
    bridge::EventList list;
    ASSERT_TRUE(list.Unpack(packed.data(), size, bridge::kMaxEvents));
    VstEvents* events = list.events();
    ASSERT_EQ(events->numEvents, 2);
    VstEvent** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<uint8_t*>(events) + offsetof(VstEvents, events));
    EXPECT_EQ(0, std::memcmp(slots[0], &source.note, sizeof source.note));
    const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(slots[1]);
    EXPECT_EQ(sysex->deltaFrames, 3);
    ASSERT_EQ(sysex->dumpBytes, 10);
    EXPECT_EQ(0, std::memcmp(sysex->sysexDump, source.dump, 10));

    // Cut anywhere inside an event, the list is refused.
    for (std::size_t cut = 8; cut < size; ++cut)
        EXPECT_FALSE(list.Unpack(packed.data(), cut, bridge::kMaxEvents)) << cut;
    EXPECT_FALSE(list.Unpack(packed.data(), size, 1));
}

TEST(BridgeEvents, EventsThatDoNotFitAreLeftOut)
{
    Events source;
    std::vector<uint8_t> packed(8 + 32 + 5);
    const std::size_t size = bridge::PackEvents(source.list, packed.data(), packed.size(), bridge::kMaxEvents);
    EXPECT_EQ(size, 40u);
    bridge::EventList list;
    ASSERT_TRUE(list.Unpack(packed.data(), size, bridge::kMaxEvents));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(bridge::PackEvents(source.list, packed.data(), packed.size(), 0), 8u);
}

} // namespace
