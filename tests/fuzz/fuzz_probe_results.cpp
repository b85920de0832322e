// A results block of any size and content: the reader takes only as many
// records as the block holds, and every text stays inside its field.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "probe/ProbeRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that reading past it is caught.
  const std::vector<std::uint8_t> block(data, data + size);
  std::int32_t count = 0;
  std::vector<probe::ProbeRecord> records;
  const bool ok = probe::ReadResults(block.data(), block.size(), &count, &records);
  if (!ok && (count != 0 || !records.empty())) std::abort();
  if (ok && count > 0 && records.size() != static_cast<std::size_t>(count)) std::abort();
  if (ok && 4 + records.size() * probe::kRecordSize > size) std::abort();
  for (const probe::ProbeRecord& record : records)
    if (record.name.size() > 260 || record.shellName.size() > 100 || record.version.size() > 20) std::abort();
  return 0;
}
