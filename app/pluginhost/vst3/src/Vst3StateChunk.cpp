// Reading and writing the VST 3 state chunk.
#include "vst3host/Vst3StateChunk.h"

#include <cstring>

namespace {

int64_t ReadLittle64(const uint8_t* at)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | at[i];
    return static_cast<int64_t>(value);
}

void AppendLittle64(std::vector<uint8_t>* out, int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out->push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

} // namespace

bool ParseVst3StateChunk(const void* data, size_t size, Vst3StateChunkParts* parts)
{
    if (!data || size < kVst3StateChunkHeader)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const int64_t n1 = ReadLittle64(bytes + 16);
    const int64_t n2 = ReadLittle64(bytes + 24);
    const size_t room = size - kVst3StateChunkHeader;
    if (n1 < 0 || n2 < 0 || static_cast<uint64_t>(n1) > room || static_cast<uint64_t>(n2) > room - static_cast<size_t>(n1))
        return false;
    parts->outputBusMask = ReadLittle64(bytes);
    parts->sideChainEnabled = ReadLittle64(bytes + 8);
    parts->component = bytes + kVst3StateChunkHeader;
    parts->componentSize = static_cast<size_t>(n1);
    parts->controller = parts->component + n1;
    parts->controllerSize = static_cast<size_t>(n2);
    return true;
}

void BuildVst3StateChunk(std::vector<uint8_t>* out, int64_t outputBusMask, int64_t sideChainEnabled,
                         const std::vector<uint8_t>& component, const std::vector<uint8_t>& controller)
{
    out->clear();
    out->reserve(kVst3StateChunkHeader + component.size() + controller.size());
    AppendLittle64(out, outputBusMask);
    AppendLittle64(out, sideChainEnabled);
    AppendLittle64(out, static_cast<int64_t>(component.size()));
    AppendLittle64(out, static_cast<int64_t>(controller.size()));
    out->insert(out->end(), component.begin(), component.end());
    out->insert(out->end(), controller.begin(), controller.end());
}
