// ".nrs" restoration presets: a file that reads encodes to bytes that read
// the same and are no longer than the file (readers skip the state records'
// own slot bytes, so those may differ).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effectpanels/RestorationPreset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestorationPreset preset;
  PresetReadProgress progress;
  const PresetReadResult r = DecodeRestorationPreset(data, size, &preset, &progress);
  if (progress.statesRead > kRestorationSlots) std::abort();
  if (r != PresetReadResult::Ok) return 0;
  const std::vector<std::uint8_t> again = EncodeRestorationPreset(preset);
  if (again.size() > size) std::abort();
  RestorationPreset second;
  if (DecodeRestorationPreset(again.data(), again.size(), &second, &progress) != PresetReadResult::Ok) std::abort();
  if (second.effects != preset.effects || second.states != preset.states) std::abort();
  return 0;
}
