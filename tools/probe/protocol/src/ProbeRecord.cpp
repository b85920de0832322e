#include "probe/ProbeRecord.h"

#include <cstring>

namespace probe {

namespace {

struct Field {
    std::size_t offset, size;
};
constexpr Field kName{0, 260}, kCategory{260, 260}, kShellName{520, 100}, kSubCategories{620, 100},
    kVendor{720, 100}, kVersion{820, 20};

void PutText(uint8_t* record, Field field, const std::string& text)
{
    const std::size_t length = text.size() < field.size - 1 ? text.size() : field.size - 1;
    std::memcpy(record + field.offset, text.data(), length);
    std::memset(record + field.offset + length, 0, field.size - length);
}

std::string GetText(const uint8_t* record, Field field)
{
    const char* text = reinterpret_cast<const char*>(record + field.offset);
    return std::string(text, strnlen(text, field.size));
}

void PutInt(uint8_t* record, std::size_t offset, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[offset + static_cast<std::size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt(const uint8_t* record, std::size_t offset)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(record[offset + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<int32_t>(bits);
}

} // namespace

void WriteRecord(const ProbeRecord& record, uint8_t* out)
{
    PutText(out, kName, record.name);
    PutText(out, kCategory, record.category);
    PutText(out, kShellName, record.shellName);
    PutText(out, kSubCategories, record.subCategories);
    PutText(out, kVendor, record.vendor);
    PutText(out, kVersion, record.version);
    PutInt(out, 840, record.shellId);
    PutInt(out, 844, record.uniqueId);
    PutInt(out, 848, record.kind);
    PutInt(out, 852, record.vstCategory);
    PutInt(out, 856, record.latency);
    PutInt(out, 860, record.tailSamples);
}

ProbeRecord ReadRecord(const uint8_t* in)
{
    ProbeRecord record;
    record.name = GetText(in, kName);
    record.category = GetText(in, kCategory);
    record.shellName = GetText(in, kShellName);
    record.subCategories = GetText(in, kSubCategories);
    record.vendor = GetText(in, kVendor);
    record.version = GetText(in, kVersion);
    record.shellId = GetInt(in, 840);
    record.uniqueId = GetInt(in, 844);
    record.kind = GetInt(in, 848);
    record.vstCategory = GetInt(in, 852);
    record.latency = GetInt(in, 856);
    record.tailSamples = GetInt(in, 860);
    return record;
}

std::vector<uint8_t> ResultBytes(int32_t count, const std::vector<ProbeRecord>& records)
{
    const std::size_t n = count > 0 ? records.size() : 0;
    std::vector<uint8_t> bytes(kCountSize + n * kRecordSize);
    PutInt(bytes.data(), 0, count > 0 ? static_cast<int32_t>(n) : count);
    for (std::size_t i = 0; i < n; ++i)
        WriteRecord(records[i], bytes.data() + kCountSize + i * kRecordSize);
    return bytes;
}

bool ReadResults(const uint8_t* data, std::size_t size, int32_t* count, std::vector<ProbeRecord>* records)
{
    records->clear();
    *count = 0;
    if (size < kCountSize)
        return false;
    const int32_t published = GetInt(data, 0);
    if (published > 0 && static_cast<std::size_t>(published) > (size - kCountSize) / kRecordSize)
        return false;
    *count = published;
    for (int32_t i = 0; i < published; ++i)
        records->push_back(ReadRecord(data + kCountSize + static_cast<std::size_t>(i) * kRecordSize));
    return true;
}

} // namespace probe
