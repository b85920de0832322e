// The description of one plug-in as the probe publishes it: a count, then
// 864-byte records with texts cut to fit their fields and terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

constexpr std::size_t kRecordSize = 864;
constexpr std::size_t kCountSize = 4;
// The count that says the module has no plug-in entry point.
constexpr int32_t kNoEntryPoint = -2;

struct ProbeRecord {
    std::string name;          // 0, 260
    std::string category;      // 260, 260
    std::string shellName;     // 520, 100
    std::string subCategories; // 620, 100
    std::string vendor;        // 720, 100
    std::string version;       // 820, 20
    int32_t shellId = -1;      // 840
    int32_t uniqueId = 0;      // 844
    int32_t kind = 0;          // 848
    int32_t vstCategory = 0;   // 852
    int32_t latency = -1;      // 856
    int32_t tailSamples = 0;   // 860
};

void WriteRecord(const ProbeRecord& record, uint8_t* out);
ProbeRecord ReadRecord(const uint8_t* in);

// The published block: the count and, for a positive count, the records.
std::vector<uint8_t> ResultBytes(int32_t count, const std::vector<ProbeRecord>& records);
// false when the block is too small for its count; records only for a
// positive count.
bool ReadResults(const uint8_t* data, std::size_t size, int32_t* count, std::vector<ProbeRecord>* records);

} // namespace probe
