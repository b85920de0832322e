#include "builtin/PresetFormatLegacy.h"

#include <algorithm>
#include <cstring>

namespace Soup {

namespace {

const char kNewerVersionText[] = "The preset you are loading was created using a newer version of this plugin\n"
                                 "It may or may not load correctly\n\nDo you want to continue loading?";

std::uint32_t LoadBe(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void StoreBe(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

float LoadBeFloat(const unsigned char* p)
{
    const std::uint32_t bits = LoadBe(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

const void* CKavlenPresetFormat_Legacy::WriteProgram(const IKavlenPluginState& program, int* size)
{
    const int n = GetNumParameters();
    output_.assign(static_cast<std::size_t>(BlockBytes()), 0);
    unsigned char* block = output_.data();
    StoreBe(block, static_cast<std::uint32_t>(GetPluginId()));
    StoreBe(block + 4, static_cast<std::uint32_t>(GetFormatVersion()));
    StoreBe(block + 140, static_cast<std::uint32_t>(GetHeaderReserved()));
    StoreBe(block + kLegacyTagOffset, GetHeaderTag());
    const char* name = program.GetName();
    std::strncpy(reinterpret_cast<char*>(block + kLegacyNameOffset), name ? name : "", kLegacyNameBytes - 1);
    for (int i = 0; i < n && i < program.GetNumValues(); ++i) {
        const float value = program.GetNormalisedValue(i);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        StoreBe(block + kLegacyHeaderBytes + 4 * i, bits);
    }
    if (size)
        *size = BlockBytes();
    return block;
}

const void* CKavlenPresetFormat_Legacy::WritePrograms(IKavlenPluginState* const*, int, int* size)
{
    if (size)
        *size = 0;
    return nullptr;
}

int CKavlenPresetFormat_Legacy::CheckHeader(const unsigned char* header, int identifier)
{
    const int stored = static_cast<int>(LoadBe(header));
    const int alternative = GetAlternativePluginId();
    if (identifier != -1 && stored != identifier && (alternative == -1 || stored != alternative))
        return kPresetForeign;
    // Only a block that carries the format's tag is one: any other bytes of
    // that size (another effect's XML, a foreign chunk) would load as values.
    if (LoadBe(header + kLegacyTagOffset) != GetHeaderTag())
        return kPresetInvalid;
    if (!MayLoadVersion(static_cast<int>(LoadBe(header + 4)), kNewerVersionText))
        return kPresetNewerDeclined;
    return kPresetLoaded;
}

void CKavlenPresetFormat_Legacy::ReadEntry(const unsigned char* name, const unsigned char* values, int valueBytes,
                                           IKavlenPluginState& program)
{
    const int m = std::min(GetNumParameters(), std::max(valueBytes, 0) / 4);
    for (int j = 0; j < m && j < program.GetNumValues(); ++j) {
        const float units = FromNormalised(j, LoadBeFloat(values + 4 * j));
        program.SetValue(j, ToNormalised(j, units), units);
    }
    char text[kLegacyNameBytes + 1] = {};
    std::memcpy(text, name, kLegacyNameBytes);
    program.SetName(text);
}

int CKavlenPresetFormat_Legacy::ReadProgram(const void* data, int size, IKavlenPluginState* target)
{
    if (!data || !target || size < kLegacyHeaderBytes)
        return kPresetInvalid;
    scratch_.CopyFrom(*target);
    input_.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    const int checked = CheckHeader(input_.data(), GetPluginId());
    if (checked != kPresetLoaded)
        return checked;
    ReadEntry(input_.data() + kLegacyNameOffset, input_.data() + kLegacyHeaderBytes, size - kLegacyHeaderBytes,
              scratch_);
    target->CopyFrom(scratch_);
    return kPresetLoaded;
}

int CKavlenPresetFormat_Legacy::ReadPrograms(const void* data, int size, IKavlenPluginState* const* programs,
                                             int count, int* completed)
{
    if (completed)
        *completed = 0;
    if (!data || !programs || size < kLegacyHeaderBytes)
        return kPresetInvalid;
    input_.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    const int checked = CheckHeader(input_.data(), GetBankId());
    if (checked != kPresetLoaded)
        return checked;
    const int entryBytes = kLegacyNameBytes + 4 * GetNumParameters();
    const int entries = std::min({GetProgramsPerBank(), 99, count});
    int loaded = 0;
    for (int j = 0; j < entries; ++j) {
        const int at = kLegacyHeaderBytes + j * entryBytes;
        if (at + entryBytes > size || !programs[j])
            break;
        scratch_.CopyFrom(*programs[j]);
        ReadEntry(input_.data() + at, input_.data() + at + kLegacyNameBytes, entryBytes - kLegacyNameBytes, scratch_);
        programs[j]->CopyFrom(scratch_);
        loaded = j + 1;
    }
    if (completed)
        *completed = loaded;
    return kPresetLoaded;
}

float GruelPresetFormat_Legacy::ToNormalised(int index, float units) const
{
    IParameter* parameter = defs_.GetParameter(index);
    return parameter ? parameter->ToNormalised(units, false) : 0.0f;
}

float GruelPresetFormat_Legacy::FromNormalised(int index, float normalised) const
{
    IParameter* parameter = defs_.GetParameter(index);
    return parameter ? parameter->FromNormalised(normalised, false) : 0.0f;
}

} // namespace Soup
