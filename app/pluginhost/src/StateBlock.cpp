#include "pluginhost/StateBlock.h"

#include "pluginhost/PluginInstance.h"

#include "ByteReader.h"
#include "resource_pluginhost_ui.h"
#include "winui/WinApp.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr char kChunkHeader[] = "VSTBANKDATA";
constexpr std::size_t kHeaderLength = 11;
constexpr std::size_t kNameField = 28;
// The header, the bypass byte with three zeros, the chunk's size.
constexpr std::size_t kChunkBlockHead = kHeaderLength + 8;
// The largest chunk whose block size an int still holds.
constexpr int32_t kLargestChunk = INT32_MAX - static_cast<int32_t>(kChunkBlockHead);

bool KeepsChunk(PluginInstance* instance)
{
    return instance->ProgramsAreChunks();
}

int32_t ChunkOf(PluginInstance* instance, void** data)
{
    *data = nullptr;
    const auto size = static_cast<int32_t>(instance->Dispatch(effGetChunk, 0, 0, data));
    return *data ? size : 0;
}

// The 28-byte name field: the first bytes of a zero-filled 50-byte buffer.
void NameField(PluginInstance* instance, int32_t program, char* field)
{
    char name[50] = {};
    instance->GetProgramName(program, name);
    std::memcpy(field, name, kNameField);
}

std::string CutName(const uint8_t* field)
{
    return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 24));
}

int ProgramFormSize(PluginInstance* instance)
{
    const int32_t params = instance->ParameterCount();
    return 8 + instance->ProgramCount() * (32 + 4 * params) + 4;
}

} // namespace

int GetPluginStateSize(PluginInstance* instance)
{
    if (!instance)
        return 0;
    if (KeepsChunk(instance)) {
        void* data = nullptr;
        const int32_t size = ChunkOf(instance, &data);
        if (size > kLargestChunk)
            return kStateTooLarge;
        if (size > 0)
            return static_cast<int>(kChunkBlockHead + static_cast<std::size_t>(size));
        // Through the bridge no chunk means it could not be carried over,
        // and the program form would stand for it without a word.
        if (instance->bridged())
            return kStateTooLarge;
    }
    const int32_t current = instance->CurrentProgram();
    const int size = ProgramFormSize(instance);
    instance->SetCurrentProgram(current);
    return size;
}

int SavePluginState(PluginInstance* instance, uint8_t* buffer, std::size_t size)
{
    if (!instance)
        return -1;
    void* data = nullptr;
    const int32_t chunkSize = KeepsChunk(instance) ? ChunkOf(instance, &data) : 0;
    if (chunkSize > kLargestChunk || (chunkSize <= 0 && KeepsChunk(instance) && instance->bridged()))
        return -1;
    if (chunkSize > 0) {
        // Straight into the caller's block: a chunk may be as large as memory allows once.
        const std::size_t total = kChunkBlockHead + static_cast<std::size_t>(chunkSize);
        if (total > size)
            return -1;
        std::memcpy(buffer, kChunkHeader, kHeaderLength);
        buffer[kHeaderLength] = instance->bypassed() ? 1 : 0;
        // Bytes 12-14 carry nothing; zeros, not whatever the buffer held.
        std::memset(buffer + kHeaderLength + 1, 0, 3);
        const auto length = static_cast<uint32_t>(chunkSize);
        for (std::size_t i = 0; i < 4; ++i)
            buffer[kHeaderLength + 4 + i] = static_cast<uint8_t>(length >> (8 * i));
        std::memcpy(buffer + kChunkBlockHead, data, static_cast<std::size_t>(chunkSize));
        return 0;
    }
    ByteWriter out;
    const int32_t current = instance->CurrentProgram();
    out.LittleEndian32(instance->uniqueId());
    out.LittleEndian32(instance->ProgramCount());
    for (int32_t i = 0; i < instance->ProgramCount(); ++i) {
        instance->SelectProgram(i);
        const int32_t params = instance->ParameterCount();
        out.LittleEndian32(params);
        char field[kNameField];
        NameField(instance, i, field);
        out.Raw(field, kNameField);
        for (int32_t j = 0; j < params; ++j) {
            float value = 0.0f;
            if (!instance->GetParameter(j, &value))
                value = 0.0f;
            out.BigEndianFloat(value);
        }
    }
    out.LittleEndian32(current);
    instance->SetCurrentProgram(current);
    if (out.bytes.size() > size)
        return -1;
    std::memcpy(buffer, out.bytes.data(), out.bytes.size());
    return 0;
}

bool TakePluginState(PluginInstance* instance, std::vector<uint8_t>* out)
{
    out->clear();
    const int size = GetPluginStateSize(instance);
    if (size == 0)
        return true;
    bool taken = false;
    if (size > 0) {
        try {
            out->resize(static_cast<std::size_t>(size));
            taken = SavePluginState(instance, out->data(), out->size()) == 0;
        } catch (const std::bad_alloc&) {
            taken = false;
        }
    }
    if (taken)
        return true;
    out->clear();
    out->shrink_to_fit();
    CString message;
    message.Format(IDS_PLUGIN_STATE_NOT_KEPT, instance->listName.empty() ? instance->moduleName().c_str()
                                                                         : instance->listName.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

int ParseStateBlock(const uint8_t* block, std::size_t length, bool chunkPlugin, StateImage* image)
{
    ByteReader in(block, length);
    if (chunkPlugin) {
        image->chunkForm = true;
        if (in.Tag(kChunkHeader)) {
            const uint8_t* bypass = nullptr;
            if (!in.Bytes(1, &bypass) || !in.Skip(3))
                return -2;
            image->hasBypass = true;
            image->bypass = *bypass;
        }
        if (!in.LittleEndian32(&image->chunkSize) || image->chunkSize < 0 ||
            !in.Bytes(static_cast<std::size_t>(image->chunkSize), &image->chunk))
            return -2;
        return 0;
    }
    int32_t count = 0;
    if (!in.LittleEndian32(&image->uniqueId) || !in.LittleEndian32(&count) || count < 0)
        return -2;
    for (int32_t i = 0; i < count; ++i) {
        int32_t params = 0;
        const uint8_t* name = nullptr;
        if (!in.LittleEndian32(&params) || params < 0 || !in.Bytes(kNameField, &name) ||
            static_cast<std::size_t>(params) > in.Left() / 4)
            return -2;
        ProgramImage program;
        program.name = CutName(name);
        program.values.resize(static_cast<std::size_t>(params));
        for (float& value : program.values)
            in.BigEndianFloat(&value);
        image->programs.push_back(std::move(program));
    }
    return in.LittleEndian32(&image->currentProgram) ? 0 : -2;
}

int LoadPluginState(PluginInstance* instance, const uint8_t* block, std::size_t length)
{
    if (!instance)
        return -1;
    StateImage image;
    const int parsed = ParseStateBlock(block, length, KeepsChunk(instance), &image);
    if (parsed != 0)
        return parsed;
    if (image.chunkForm) {
        if (image.hasBypass)
            instance->SetBypass(image.bypass);
        instance->Dispatch(effSetChunk, 0, image.chunkSize, const_cast<uint8_t*>(image.chunk));
        return 0;
    }
    if (image.uniqueId != instance->uniqueId())
        return -1;
    for (std::size_t i = 0; i < image.programs.size(); ++i) {
        const auto program = static_cast<int32_t>(i);
        instance->SelectProgram(program);
        instance->SetProgramName(program, image.programs[i].name.c_str());
        for (std::size_t j = 0; j < image.programs[i].values.size(); ++j)
            instance->SetParameter(static_cast<int32_t>(j), image.programs[i].values[j]);
    }
    instance->SetCurrentProgram(image.currentProgram);
    return 0;
}
