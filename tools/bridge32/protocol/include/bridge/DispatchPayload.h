// What a dispatcher request carries to the bridge and what its reply carries
// back, by opcode, and the host's bounded reading of a reply.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bridge {

constexpr std::size_t kTextBuffer = 256;
constexpr std::size_t kMidiKeyNameSize = 80;
constexpr std::size_t kPinPropertiesSize = 128;
constexpr std::size_t kParameterPropertiesSize = 152;
constexpr std::size_t kTitleMax = 511;
constexpr std::size_t kRectSize = 8;

enum class RequestPayload { None, Text, Title, Chunk, Events, MidiKeyName };
enum class ReplyPayload { None, Text, Rect, Chunk, PinProperties, ParameterProperties, VendorRect };

RequestPayload RequestPayloadOf(int32_t opcode);
ReplyPayload ReplyPayloadOf(int32_t opcode, int32_t index);
// Bytes of a reply with this payload; a chunk reply adds its result.
std::size_t ReplySize(ReplyPayload kind, int32_t result);

struct DispatchReply {
    int32_t result = 0;
    const uint8_t* payload = nullptr; // behind the result
    std::size_t payloadSize = 0;      // what the kind promises, never past the written bytes
};

// false when the written bytes are fewer than the kind needs (a chunk with a
// negative or too large length included).
bool ReadDispatchReply(int32_t opcode, int32_t index, const uint8_t* area, std::size_t written, DispatchReply* out);

} // namespace bridge
