#include "bridgeui/ProgramFiles.h"

#include "bridgeui/BigEndian.h"
#include "bridgeui/PluginCalls.h"
#include "FileBytes.h"

#include <algorithm>
#include <cstring>

namespace bridge {

namespace {

constexpr std::size_t kNameField = 28;
constexpr std::size_t kNameKept = 24;
constexpr std::size_t kReserved = 128;
constexpr std::size_t kRecordHeader = 56; // a values record before its values

bool ReadName(BigEndianReader& in, std::string* name)
{
    const uint8_t* field = nullptr;
    if (!in.Bytes(kNameField, &field))
        return false;
    const char* text = reinterpret_cast<const char*>(field);
    name->assign(text, strnlen(text, kNameKept));
    return true;
}

// Count values, refused when the count is negative or runs past the bytes.
bool ReadValues(BigEndianReader& in, int32_t count, std::vector<float>* values)
{
    if (count < 0 || static_cast<std::size_t>(count) > in.Left() / 4)
        return false;
    values->resize(static_cast<std::size_t>(count));
    for (float& value : *values)
        in.ReadFloat(&value);
    return true;
}

bool ReadChunk(BigEndianReader& in, FileImage* image)
{
    if (!in.ReadBE32(&image->chunkSize) || image->chunkSize < 0 ||
        !in.Bytes(static_cast<std::size_t>(image->chunkSize), &image->chunk))
        return false;
    image->kind = FileImage::kChunk;
    return true;
}

// After the fx magic: version, fx ID, fx version; -3 for another plug-in.
int32_t ReadIdentity(BigEndianReader& in, int32_t uniqueId)
{
    int32_t id = 0;
    if (!in.Skip(4) || !in.ReadBE32(&id))
        return -2;
    if (id != uniqueId)
        return -3;
    return in.Skip(4) ? 0 : -2;
}

// One "FxCk" record from its fx magic on: count, name and values.
int32_t ReadValuesRecord(BigEndianReader& in, int32_t uniqueId, ProgramRecord* record)
{
    if (const int32_t identity = ReadIdentity(in, uniqueId); identity != 0)
        return identity;
    int32_t count = 0;
    if (!in.ReadBE32(&count) || !ReadName(in, &record->name) || !ReadValues(in, count, &record->values))
        return -2;
    return 0;
}

void WriteHeader(BigEndianWriter& out, const char* magic, int32_t uniqueId, int32_t count)
{
    out.Raw("CcnK", 4);
    out.WriteBE32(0); // patched once the record is complete
    out.Raw(magic, 4);
    out.WriteBE32(1);
    out.WriteBE32(uniqueId);
    out.WriteBE32(1);
    out.WriteBE32(count);
}

void WriteValuesRecord(BigEndianWriter& out, AEffect* effect, int32_t program)
{
    const std::size_t start = out.bytes.size();
    WriteHeader(out, "FxCk", effect->uniqueID, effect->numParams);
    char name[kTextBuffer + 4] = {};
    ProgramNameIndexed(effect, program, name);
    out.Raw(name, kNameField);
    for (int32_t i = 0; i < effect->numParams; ++i)
        out.WriteFloat(effect->getParameter(effect, i));
    out.PatchSize(start + 4);
}

// The opaque chunk's size and bytes; false when the plug-in gives none.
bool WriteChunk(BigEndianWriter& out, AEffect* effect, int32_t isProgram)
{
    void* data = nullptr;
    const intptr_t size = Dispatch(effect, effGetChunk, isProgram, 0, &data);
    if (!data)
        return false;
    const int32_t kept = size < 0 ? 0 : static_cast<int32_t>(std::min<intptr_t>(size, INT32_MAX));
    out.WriteBE32(kept);
    out.Raw(data, static_cast<std::size_t>(kept));
    return true;
}

void ApplyValues(AEffect* effect, const std::vector<float>& values)
{
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(std::max(effect->numParams, 0)));
    for (std::size_t i = 0; i < count; ++i)
        effect->setParameter(effect, static_cast<int32_t>(i), values[i]);
}

} // namespace

int32_t ParseProgramFile(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, FileImage* image)
{
    BigEndianReader in(data, size);
    if (!in.Tag("CcnK") || !in.Skip(4) || in.Left() < 4)
        return -2;
    if (in.Tag("FxCk")) {
        ProgramRecord record;
        if (const int32_t result = ReadValuesRecord(in, uniqueId, &record); result != 0)
            return result;
        image->kind = FileImage::kValues;
        image->programs.push_back(std::move(record));
        return 0;
    }
    if (in.Tag("FPCh") || in.Tag("FxCh")) {
        if (const int32_t identity = ReadIdentity(in, uniqueId); identity != 0)
            return identity;
        if (!in.Skip(4) || !ReadName(in, &image->chunkName) || !chunkPlugin || !ReadChunk(in, image))
            return -2;
        return 0;
    }
    return 0;
}

int32_t ParseBankFile(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, int32_t keepPrograms,
                      FileImage* image)
{
    BigEndianReader in(data, size);
    if (!in.Tag("CcnK") || !in.Skip(4) || in.Left() < 4)
        return -2;
    if (in.Tag("FxBk")) {
        if (const int32_t identity = ReadIdentity(in, uniqueId); identity != 0)
            return identity;
        int32_t count = 0;
        if (!in.ReadBE32(&count) || count < 0 || !in.Skip(kReserved))
            return -2;
        image->kind = FileImage::kValues;
        // Every record takes at least its header, so a count the bytes
        // cannot hold ends at the file's end with -2.
        for (int32_t i = 0; i < count; ++i) {
            if (in.Left() < kRecordHeader || !in.Tag("CcnK") || !in.Skip(4) || !in.Tag("FxCk"))
                return -2;
            ProgramRecord record;
            if (const int32_t result = ReadValuesRecord(in, uniqueId, &record); result != 0)
                return result;
            if (i < keepPrograms)
                image->programs.push_back(std::move(record));
        }
        return 0;
    }
    if (in.Tag("FBCh")) {
        if (const int32_t identity = ReadIdentity(in, uniqueId); identity != 0)
            return identity;
        if (!in.Skip(4 + kReserved) || !chunkPlugin || !ReadChunk(in, image))
            return -2;
        return 0;
    }
    return 0;
}

bool MakeProgramFile(AEffect* effect, std::vector<uint8_t>* bytes)
{
    const auto current = static_cast<int32_t>(Dispatch(effect, effGetProgram));
    BigEndianWriter out;
    if (HasChunks(effect)) {
        WriteHeader(out, "FPCh", effect->uniqueID, effect->numParams);
        char name[kTextBuffer + 4] = {};
        ProgramNameIndexed(effect, current, name);
        out.Raw(name, kNameField);
        if (!WriteChunk(out, effect, 1))
            return false;
        out.PatchSize(4);
    } else {
        WriteValuesRecord(out, effect, current);
    }
    *bytes = std::move(out.bytes);
    return true;
}

bool MakeBankFile(AEffect* effect, std::vector<uint8_t>* bytes)
{
    const auto current = static_cast<int32_t>(Dispatch(effect, effGetProgram));
    BigEndianWriter out;
    if (HasChunks(effect)) {
        WriteHeader(out, "FBCh", effect->uniqueID, effect->numPrograms);
        out.Zeros(kReserved);
        if (!WriteChunk(out, effect, 0))
            return false;
    } else {
        WriteHeader(out, "FxBk", effect->uniqueID, effect->numPrograms);
        out.Zeros(kReserved);
        for (int32_t i = 0; i < effect->numPrograms; ++i) {
            SelectProgram(effect, i);
            WriteValuesRecord(out, effect, i);
        }
        SelectProgram(effect, current);
    }
    out.PatchSize(4);
    *bytes = std::move(out.bytes);
    return true;
}

int32_t LoadProgramFile(AEffect* effect, const std::string& path)
{
    const auto current = static_cast<int32_t>(Dispatch(effect, effGetProgram));
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes))
        return -1;
    FileImage image;
    const int32_t result = ParseProgramFile(bytes.data(), bytes.size(), effect->uniqueID, HasChunks(effect), &image);
    if (result != 0)
        return result;
    if (image.kind == FileImage::kValues) {
        RenameProgram(effect, current, image.programs.front().name);
        ApplyValues(effect, image.programs.front().values);
    } else if (image.kind == FileImage::kChunk) {
        Dispatch(effect, effSetChunk, 1, image.chunkSize, const_cast<uint8_t*>(image.chunk));
        RenameProgram(effect, current, image.chunkName);
    }
    return 0;
}

int32_t LoadBankFile(AEffect* effect, const std::string& path)
{
    const auto current = static_cast<int32_t>(Dispatch(effect, effGetProgram));
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes))
        return -1;
    FileImage image;
    const int32_t result =
        ParseBankFile(bytes.data(), bytes.size(), effect->uniqueID, HasChunks(effect), effect->numPrograms, &image);
    // Records read before a refusal are applied as they came; the current
    // program is then left where the last one put it.
    for (std::size_t i = 0; i < image.programs.size(); ++i) {
        const auto program = static_cast<int32_t>(i);
        SelectProgram(effect, program);
        RenameProgram(effect, program, image.programs[i].name);
        ApplyValues(effect, image.programs[i].values);
    }
    if (result != 0)
        return result;
    if (image.kind == FileImage::kChunk)
        Dispatch(effect, effSetChunk, 0, image.chunkSize, const_cast<uint8_t*>(image.chunk));
    SelectProgram(effect, current);
    return 0;
}

int32_t SaveProgramFile(AEffect* effect, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!MakeProgramFile(effect, &bytes))
        return -1;
    return ReplaceFileBytes(path, bytes) ? 0 : -1;
}

int32_t SaveBankFile(AEffect* effect, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!MakeBankFile(effect, &bytes))
        return -1;
    return ReplaceFileBytes(path, bytes) ? 0 : -1;
}

} // namespace bridge
