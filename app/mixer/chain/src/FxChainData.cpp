#include "mixer/FxChainData.h"

#include <cstring>

namespace {

constexpr std::uint32_t Tag(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8 | static_cast<unsigned char>(d);
}

constexpr std::uint32_t kGroup = Tag('v', 's', 't', ' ');
constexpr std::uint32_t kIndex = Tag('i', 'n', 'd', 'x');
constexpr std::uint32_t kPath = Tag('p', 'a', 't', 'h');
constexpr std::uint32_t kName = Tag('n', 'a', 'm', 'e');
constexpr std::uint32_t kUniqueId = Tag('u', 'n', 'i', 'd');
constexpr std::uint32_t kState = Tag('d', 'a', 't', 'a');
constexpr std::uint32_t kEditor = Tag('e', 'd', 'i', 't');
constexpr std::uint32_t kChainName = Tag('p', 's', 'e', 't');
constexpr std::uint32_t kOutputFader = Tag('v', 'o', 'l', '1');
constexpr std::uint32_t kOutputPan = Tag('p', 'a', 'n', '1');
constexpr std::uint32_t kInputFader = Tag('v', 'o', 'l', '2');
constexpr std::uint32_t kInputPan = Tag('p', 'a', 'n', '2');

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutRecord(std::vector<std::uint8_t>& out, std::uint32_t tag, const void* data, std::size_t size)
{
    PutU32(out, tag);
    PutU32(out, static_cast<std::uint32_t>(size));
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void PutInt(std::vector<std::uint8_t>& out, std::uint32_t tag, std::int32_t value)
{
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    PutRecord(out, tag, bytes, 4);
}

void PutFloat(std::vector<std::uint8_t>& out, std::uint32_t tag, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutInt(out, tag, static_cast<std::int32_t>(bits));
}

void PutGroup(std::vector<std::uint8_t>& out, int index, const FxChainSlot& slot)
{
    std::vector<std::uint8_t> group;
    PutInt(group, kIndex, index);
    if (!slot.filled) {
        for (std::uint32_t tag : {kPath, kName, kUniqueId, kState, kEditor})
            PutRecord(group, tag, nullptr, 0);
    } else {
        PutRecord(group, kPath, slot.path.data(), slot.path.size());
        PutRecord(group, kName, slot.name.data(), slot.name.size());
        PutInt(group, kUniqueId, slot.uniqueId);
        PutRecord(group, kState, slot.state.data(), slot.state.size());
        std::vector<std::uint8_t> editor;
        for (std::int32_t v : {slot.editorOpen, slot.editorLeft, slot.editorTop})
            for (int i = 0; i < 4; ++i)
                editor.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        PutRecord(group, kEditor, editor.data(), editor.size());
    }
    PutRecord(out, kGroup, group.data(), group.size());
}

std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t GetI32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(GetU32(p));
}

float GetFloat(const std::uint8_t* p)
{
    const std::uint32_t bits = GetU32(p);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The text up to the first NUL among the bytes.
std::string Text(const std::uint8_t* p, std::uint32_t n)
{
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(p, 0, n));
    return std::string(reinterpret_cast<const char*>(p), end ? static_cast<std::size_t>(end - p) : n);
}

// Walks the records of [p, p + size); false when one runs past the end.
template <typename Visit>
bool WalkRecords(const std::uint8_t* p, std::size_t size, Visit visit)
{
    std::size_t at = 0;
    while (at < size) {
        if (size - at < 8)
            return false;
        const std::uint32_t tag = GetU32(p + at);
        const std::uint32_t n = GetU32(p + at + 4);
        if (n > size - at - 8)
            return false;
        if (!visit(tag, p + at + 8, n))
            return false;
        at += 8 + static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadGroup(const std::uint8_t* p, std::uint32_t size, FxChainGroup* group)
{
    return WalkRecords(p, size, [group](std::uint32_t tag, const std::uint8_t* data, std::uint32_t n) {
        switch (tag) {
        case kIndex:
            if (n != 4)
                return false;
            group->index = GetI32(data);
            return true;
        case kPath:
            // A text that ends at once names no module, as an empty record does.
            group->path = n > 0 ? Text(data, n) : "";
            if (group->path.empty())
                group->path = "None";
            return true;
        case kName:
            if (n > 0)
                group->name = Text(data, n);
            return true;
        case kUniqueId:
            if (n != 4 && n != 0)
                return false;
            group->hasUniqueId = true;
            group->uniqueId = n == 4 ? GetI32(data) : 0;
            return true;
        case kState:
            group->state.assign(data, data + n);
            return true;
        case kEditor:
            if (n != 12 && n != 0)
                return false;
            group->hasEditor = n == 12;
            if (n == 12) {
                group->editorOpen = GetI32(data);
                group->editorLeft = GetI32(data + 4);
                group->editorTop = GetI32(data + 8);
            }
            return true;
        default:
            return true;
        }
    });
}

bool ReadFloat(const std::uint8_t* data, std::uint32_t n, std::optional<float>* out)
{
    if (n != 4)
        return false;
    *out = GetFloat(data);
    return true;
}

} // namespace

std::vector<std::uint8_t> WriteFxChainPayload(const FxChainSlots& slots)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < kFxChainSlots; ++i)
        PutGroup(out, i, slots[static_cast<std::size_t>(i)]);
    return out;
}

std::vector<std::uint8_t> WriteMixerStatePayload(const FxChainSlots& slots, const std::string& chainName,
                                                 const MixerStrips& strips)
{
    std::vector<std::uint8_t> out = WriteFxChainPayload(slots);
    PutRecord(out, kChainName, chainName.data(), chainName.size());
    PutFloat(out, kOutputFader, strips.outputFader);
    PutFloat(out, kOutputPan, strips.outputPan);
    PutFloat(out, kInputFader, strips.inputFader);
    PutFloat(out, kInputPan, strips.inputPan);
    return out;
}

std::vector<std::uint8_t> WriteFxChainFileBytes(const FxChainSlots& slots)
{
    const std::vector<std::uint8_t> payload = WriteFxChainPayload(slots);
    std::vector<std::uint8_t> out(kFxChainFileHeader, kFxChainFileHeader + kFxChainHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

FxChainReadResult ParseFxChainPayload(const std::uint8_t* data, std::size_t size, ParsedFxChain* out)
{
    ParsedFxChain parsed;
    const bool ok =
        WalkRecords(data, size, [&parsed](std::uint32_t tag, const std::uint8_t* p, std::uint32_t n) {
            switch (tag) {
            case kGroup: {
                FxChainGroup group;
                if (!ReadGroup(p, n, &group))
                    return false;
                parsed.groups.push_back(std::move(group));
                return true;
            }
            case kChainName:
                parsed.chainName = Text(p, n);
                return true;
            case kOutputFader: return ReadFloat(p, n, &parsed.outputFader);
            case kOutputPan: return ReadFloat(p, n, &parsed.outputPan);
            case kInputFader: return ReadFloat(p, n, &parsed.inputFader);
            case kInputPan: return ReadFloat(p, n, &parsed.inputPan);
            default: return true;
            }
        });
    if (!ok)
        return FxChainReadResult::Malformed;
    *out = std::move(parsed);
    return FxChainReadResult::Ok;
}

FxChainReadResult ParseFxChainFileBytes(const std::vector<std::uint8_t>& file, ParsedFxChain* out)
{
    if (file.size() < kFxChainHeaderSize ||
        std::memcmp(file.data(), kFxChainFileHeader, kFxChainHeaderSize) != 0)
        return FxChainReadResult::NotCompatible;
    if (file.size() < kFxChainHeaderSize + 4)
        return FxChainReadResult::Malformed;
    const std::uint32_t length = GetU32(file.data() + kFxChainHeaderSize);
    if (length > file.size() - kFxChainHeaderSize - 4)
        return FxChainReadResult::Malformed;
    return ParseFxChainPayload(file.data() + kFxChainHeaderSize + 4, length, out);
}
