// Reading and writing VST 3 preset files.
#include "vst3host/Vst3PresetFile.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr size_t kHeaderSize = 48;
constexpr size_t kEntrySize = 20;
constexpr int32_t kMaxEntries = 128;

int64_t Little(const uint8_t* at, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    if (bytes == 4)
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    return static_cast<int64_t>(value);
}

void Append(std::vector<uint8_t>* out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendId(std::vector<uint8_t>* out, const char* id)
{
    out->insert(out->end(), id, id + 4);
}

bool Inside(int64_t offset, int64_t size, size_t fileSize)
{
    return offset >= 0 && size >= 0 && static_cast<uint64_t>(offset) <= fileSize &&
           static_cast<uint64_t>(size) <= fileSize - static_cast<uint64_t>(offset);
}

} // namespace

const Vst3PresetChunk* Vst3PresetContents::Find(const char* id) const
{
    for (const Vst3PresetChunk& chunk : chunks)
        if (std::memcmp(chunk.id, id, 4) == 0)
            return &chunk;
    return nullptr;
}

std::optional<Vst3PresetContents> ReadVst3Preset(const uint8_t* data, size_t size)
{
    if (!data || size < kHeaderSize || std::memcmp(data, "VST3", 4) != 0)
        return std::nullopt;
    Vst3PresetContents contents;
    contents.classId.assign(reinterpret_cast<const char*>(data + 8), 32);
    const int64_t listOffset = Little(data + 40, 8);
    if (!Inside(listOffset, 8, size) || std::memcmp(data + listOffset, "List", 4) != 0)
        return std::nullopt;
    const auto list = static_cast<size_t>(listOffset);
    const int64_t count = Little(data + list + 4, 4);
    if (count < 0)
        return std::nullopt;
    const size_t taken = static_cast<size_t>(count < kMaxEntries ? count : kMaxEntries);
    if (taken > (size - list - 8) / kEntrySize)
        return std::nullopt;
    for (size_t i = 0; i < taken; ++i) {
        const uint8_t* entry = data + list + 8 + i * kEntrySize;
        Vst3PresetChunk chunk{};
        std::memcpy(chunk.id, entry, 4);
        chunk.offset = Little(entry + 4, 8);
        chunk.size = Little(entry + 12, 8);
        if (!Inside(chunk.offset, chunk.size, size))
            return std::nullopt;
        contents.chunks.push_back(chunk);
    }
    return contents;
}

std::vector<uint8_t> BuildVst3Preset(const std::string& classId, const std::vector<uint8_t>& component,
                                     const std::vector<uint8_t>* controller)
{
    std::vector<uint8_t> out;
    AppendId(&out, "VST3");
    Append(&out, 1, 4);
    std::string id = classId;
    id.resize(32, '0');
    out.insert(out.end(), id.begin(), id.end());
    Append(&out, 0, 8); // the list offset, filled in below
    struct Written {
        const char* id;
        uint64_t offset;
        uint64_t size;
    };
    std::vector<Written> written;
    written.push_back({"Comp", out.size(), component.size()});
    out.insert(out.end(), component.begin(), component.end());
    if (controller) {
        written.push_back({"Cont", out.size(), controller->size()});
        out.insert(out.end(), controller->begin(), controller->end());
    }
    const uint64_t listOffset = out.size();
    AppendId(&out, "List");
    Append(&out, written.size(), 4);
    for (const Written& w : written) {
        AppendId(&out, w.id);
        Append(&out, w.offset, 8);
        Append(&out, w.size, 8);
    }
    for (int i = 0; i < 8; ++i)
        out[40 + static_cast<size_t>(i)] = static_cast<uint8_t>(listOffset >> (8 * i));
    return out;
}

bool ReadVst3PresetBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes->clear();
    uint8_t buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool WriteVst3PresetBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}
