#include "bridge/DispatchPayload.h"

#include <cstring>

namespace bridge {

namespace {

// The dispatcher opcodes whose pointer argument the bridge carries.
enum : int32_t {
    kSetProgramName = 4,
    kGetProgramName = 5,
    kGetParamLabel = 6,
    kGetParamDisplay = 7,
    kGetParamName = 8,
    kEditGetRect = 13,
    kEditOpen = 14,
    kGetChunk = 23,
    kSetChunk = 24,
    kProcessEvents = 25,
    kGetProgramNameIndexed = 29,
    kGetInputProperties = 33,
    kGetOutputProperties = 34,
    kGetEffectName = 45,
    kGetVendorString = 47,
    kGetProductString = 48,
    kVendorSpecific = 50,
    kCanDo = 51,
    kGetParameterProperties = 56,
    kGetMidiKeyName = 66,
    kShellGetNextPlugin = 70,
};

} // namespace

RequestPayload RequestPayloadOf(int32_t opcode)
{
    switch (opcode) {
    case kSetProgramName:
    case kCanDo:
        return RequestPayload::Text;
    case kEditOpen:
        return RequestPayload::Title;
    case kSetChunk:
        return RequestPayload::Chunk;
    case kProcessEvents:
        return RequestPayload::Events;
    case kGetMidiKeyName:
        return RequestPayload::MidiKeyName;
    default:
        return RequestPayload::None;
    }
}

ReplyPayload ReplyPayloadOf(int32_t opcode, int32_t index)
{
    switch (opcode) {
    case kGetProgramName:
    case kGetParamLabel:
    case kGetParamDisplay:
    case kGetParamName:
    case kGetProgramNameIndexed:
    case kGetEffectName:
    case kGetVendorString:
    case kGetProductString:
    case kShellGetNextPlugin:
    case kGetMidiKeyName:
        return ReplyPayload::Text;
    case kEditGetRect:
        return ReplyPayload::Rect;
    case kGetChunk:
        return ReplyPayload::Chunk;
    case kGetInputProperties:
    case kGetOutputProperties:
        return ReplyPayload::PinProperties;
    case kGetParameterProperties:
        return ReplyPayload::ParameterProperties;
    case kVendorSpecific:
        return index == 1 ? ReplyPayload::VendorRect : ReplyPayload::None;
    default:
        return ReplyPayload::None;
    }
}

std::size_t ReplySize(ReplyPayload kind, int32_t result)
{
    // Each size keeps one spare zero byte behind the data.
    switch (kind) {
    case ReplyPayload::Text:
        return 4 + kTextBuffer + 1;
    case ReplyPayload::Rect:
    case ReplyPayload::VendorRect:
        return 4 + kRectSize + 1;
    case ReplyPayload::Chunk:
        return 4 + (result > 0 ? static_cast<std::size_t>(result) : 0) + 1;
    case ReplyPayload::PinProperties:
        return 4 + kPinPropertiesSize + 1;
    case ReplyPayload::ParameterProperties:
        return 4 + kParameterPropertiesSize + 1;
    case ReplyPayload::None:
        break;
    }
    return 5;
}

bool ReadDispatchReply(int32_t opcode, int32_t index, const uint8_t* area, std::size_t written, DispatchReply* out)
{
    if (written < 4)
        return false;
    int32_t result = 0;
    std::memcpy(&result, area, 4);
    const ReplyPayload kind = ReplyPayloadOf(opcode, index);
    if (kind == ReplyPayload::Chunk && result < 0)
        return false;
    const std::size_t size = ReplySize(kind, result);
    if (written < size)
        return false;
    out->result = result;
    out->payload = area + 4;
    out->payloadSize = size - 5;
    return true;
}

} // namespace bridge
