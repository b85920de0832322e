#include "pluginhost/BankFiles.h"

#include "pluginhost/PluginInstance.h"

#include "ByteReader.h"

#include <cstring>

namespace {

constexpr std::size_t kNameField = 28;
constexpr std::size_t kBankReserved = 128;

bool ReadRecordName(ByteReader& in, std::string* name)
{
    const uint8_t* field = nullptr;
    if (!in.Bytes(kNameField, &field))
        return false;
    *name = std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 24));
    return true;
}

// P and its P values; -2 when P is negative or runs past the file.
int ReadValues(ByteReader& in, int32_t count, std::vector<float>* values)
{
    if (count < 0 || static_cast<std::size_t>(count) > in.Left() / 4)
        return -2;
    values->resize(static_cast<std::size_t>(count));
    for (float& value : *values)
        in.BigEndianFloat(&value);
    return 0;
}

int ReadChunk(ByteReader& in, BankImage* image)
{
    if (!in.BigEndian32(&image->chunkSize) || image->chunkSize < 0 ||
        !in.Bytes(static_cast<std::size_t>(image->chunkSize), &image->chunk))
        return -2;
    image->kind = BankImage::kOpaque;
    return 0;
}

void WriteHeader(ByteWriter& out, const char* kind, int32_t uniqueId, int32_t count)
{
    out.Text("CcnK");
    out.BigEndian32(0);
    out.Text(kind);
    out.BigEndian32(1);
    out.BigEndian32(uniqueId);
    out.BigEndian32(1);
    out.BigEndian32(count);
}

void WriteName(ByteWriter& out, PluginInstance* instance, int32_t program)
{
    char name[50] = {};
    instance->GetProgramName(program, name);
    out.Raw(name, kNameField);
}

void WriteProgramRecord(ByteWriter& out, PluginInstance* instance, int32_t program)
{
    const int32_t params = instance->ParameterCount();
    WriteHeader(out, "FxCk", instance->uniqueId(), params);
    WriteName(out, instance, program);
    for (int32_t j = 0; j < params; ++j) {
        float value = 0.0f;
        if (!instance->GetParameter(j, &value))
            value = 0.0f;
        out.BigEndianFloat(value);
    }
}

void ApplyPrograms(PluginInstance* instance, const BankImage& image)
{
    for (std::size_t i = 0; i < image.programs.size(); ++i) {
        const auto program = static_cast<int32_t>(i);
        instance->SelectProgram(program);
        instance->SetProgramName(program, image.programs[i].name.c_str());
        for (std::size_t j = 0; j < image.programs[i].values.size(); ++j)
            instance->SetParameter(static_cast<int32_t>(j), image.programs[i].values[j]);
    }
}

} // namespace

int ParseBankImage(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, BankImage* image)
{
    ByteReader in(data, size);
    if (!in.Tag("CcnK") || !in.Skip(4))
        return -2;
    int32_t id = 0;
    int32_t count = 0;
    if (in.Tag("FxBk")) {
        if (!in.Skip(4) || !in.BigEndian32(&id))
            return -2;
        if (id != uniqueId)
            return -3;
        if (!in.Skip(4) || !in.BigEndian32(&count) || count < 0 || !in.Skip(kBankReserved))
            return -2;
        image->kind = BankImage::kRegular;
        for (int32_t i = 0; i < count; ++i) {
            if (!in.Tag("CcnK") || !in.Skip(4) || !in.Tag("FxCk") || !in.Skip(4) || !in.BigEndian32(&id))
                return -2;
            if (id != uniqueId)
                return -3;
            int32_t params = 0;
            ProgramImage program;
            if (!in.Skip(4) || !in.BigEndian32(&params) || !ReadRecordName(in, &program.name) ||
                ReadValues(in, params, &program.values) != 0)
                return -2;
            image->programs.push_back(std::move(program));
        }
        return 0;
    }
    if (in.Tag("FBCh")) {
        if (!in.Skip(4) || !in.BigEndian32(&id))
            return -2;
        if (id != uniqueId)
            return -3;
        if (!in.Skip(8 + kBankReserved))
            return -2;
        if (!chunkPlugin)
            return -2;
        return ReadChunk(in, image);
    }
    return 0;
}

int ParseProgramImage(const uint8_t* data, std::size_t size, int32_t uniqueId, bool chunkPlugin, BankImage* image)
{
    ByteReader in(data, size);
    if (!in.Tag("CcnK") || !in.Skip(4))
        return -2;
    int32_t id = 0;
    if (in.Tag("FxCk")) {
        if (!in.Skip(4) || !in.BigEndian32(&id))
            return -2;
        if (id != uniqueId)
            return -3;
        int32_t params = 0;
        ProgramImage program;
        if (!in.Skip(4) || !in.BigEndian32(&params) || !ReadRecordName(in, &program.name) ||
            ReadValues(in, params, &program.values) != 0)
            return -2;
        image->kind = BankImage::kRegular;
        image->programs.push_back(std::move(program));
        return 0;
    }
    if (in.Tag("FPCh") || in.Tag("FxCh")) {
        if (!in.Skip(4) || !in.BigEndian32(&id))
            return -2;
        if (id != uniqueId)
            return -3;
        if (!in.Skip(8 + kNameField) || !chunkPlugin)
            return -2;
        return ReadChunk(in, image);
    }
    return 0;
}

int LoadBankFile(PluginInstance* instance, const std::string& path)
{
    const int32_t current = instance->CurrentProgram();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes))
        return -1;
    BankImage image;
    const int result = ParseBankImage(bytes.data(), bytes.size(), instance->uniqueId(), instance->ProgramsAreChunks(),
                                      &image);
    // What was read before a refusal is applied, as the records came.
    ApplyPrograms(instance, image);
    if (result != 0)
        return result;
    if (image.kind == BankImage::kOpaque)
        instance->Dispatch(effSetChunk, 0, image.chunkSize, const_cast<uint8_t*>(image.chunk));
    instance->SetCurrentProgram(current);
    return 0;
}

int LoadProgramFile(PluginInstance* instance, const std::string& path)
{
    const int32_t current = instance->CurrentProgram();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes))
        return -1;
    BankImage image;
    const int result = ParseProgramImage(bytes.data(), bytes.size(), instance->uniqueId(),
                                         instance->ProgramsAreChunks(), &image);
    if (result != 0)
        return result;
    if (image.kind == BankImage::kOpaque) {
        instance->Dispatch(effSetChunk, 1, image.chunkSize, const_cast<uint8_t*>(image.chunk));
    } else if (!image.programs.empty()) {
        const ProgramImage& program = image.programs.front();
        instance->SetProgramName(current, program.name.c_str());
        for (std::size_t j = 0; j < program.values.size(); ++j)
            instance->SetParameter(static_cast<int32_t>(j), program.values[j]);
    }
    return 0;
}

int SaveBankFile(PluginInstance* instance, const std::string& path)
{
    const int32_t current = instance->CurrentProgram();
    ByteWriter out;
    if (instance->ProgramsAreChunks()) {
        WriteHeader(out, "FBCh", instance->uniqueId(), instance->ProgramCount());
        out.Zeros(kBankReserved);
        void* data = nullptr;
        const auto size = static_cast<int32_t>(instance->Dispatch(effGetChunk, 0, 0, &data));
        if (!data || size <= 0)
            return -1;
        out.BigEndian32(size);
        out.Raw(data, static_cast<std::size_t>(size));
    } else {
        WriteHeader(out, "FxBk", instance->uniqueId(), instance->ProgramCount());
        out.Zeros(kBankReserved);
        for (int32_t i = 0; i < instance->ProgramCount(); ++i) {
            instance->SelectProgram(i);
            WriteProgramRecord(out, instance, i);
        }
        instance->SetCurrentProgram(current);
    }
    return ReplaceFileWith(path, out.bytes) ? 0 : -1;
}

int SaveProgramFile(PluginInstance* instance, const std::string& path)
{
    const int32_t current = instance->CurrentProgram();
    ByteWriter out;
    if (instance->ProgramsAreChunks()) {
        WriteHeader(out, "FPCh", instance->uniqueId(), instance->ParameterCount());
        WriteName(out, instance, current);
        void* data = nullptr;
        const auto size = static_cast<int32_t>(instance->Dispatch(effGetChunk, 1, 0, &data));
        if (!data || size <= 0)
            return -1;
        out.BigEndian32(size);
        out.Raw(data, static_cast<std::size_t>(size));
    } else {
        WriteProgramRecord(out, instance, current);
    }
    return ReplaceFileWith(path, out.bytes) ? 0 : -1;
}
