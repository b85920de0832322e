// VST 3 preset files: every listed chunk lies inside the file, at most 128
// are taken, or the file is refused.
#include <cstdint>
#include <cstdlib>

#include "vst3host/Vst3PresetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto contents = ReadVst3Preset(data, size);
  if (!contents) return 0;
  if (contents->classId.size() != 32 || contents->chunks.size() > 128) std::abort();
  for (const Vst3PresetChunk& chunk : contents->chunks) {
    if (chunk.offset < 0 || chunk.size < 0) std::abort();
    if (static_cast<std::uint64_t>(chunk.offset) + static_cast<std::uint64_t>(chunk.size) > size) std::abort();
    volatile std::uint8_t touch = chunk.size > 0 ? data[chunk.offset + chunk.size - 1] : 0;
    (void)touch;
  }
  return 0;
}
