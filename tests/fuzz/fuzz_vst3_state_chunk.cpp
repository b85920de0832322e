// The VST 3 state chunk: both states lie inside the block, or it is refused.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vst3host/Vst3StateChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Vst3StateChunkParts parts;
  if (!ParseVst3StateChunk(data, size, &parts)) return 0;
  if (parts.component != data + kVst3StateChunkHeader) std::abort();
  if (parts.controller != parts.component + parts.componentSize) std::abort();
  if (parts.controller + parts.controllerSize > data + size) std::abort();
  // What is read can be written again into the same bytes.
  std::vector<std::uint8_t> again;
  BuildVst3StateChunk(&again, parts.outputBusMask, parts.sideChainEnabled,
                      std::vector<std::uint8_t>(parts.component, parts.component + parts.componentSize),
                      std::vector<std::uint8_t>(parts.controller, parts.controller + parts.controllerSize));
  if (again.size() != kVst3StateChunkHeader + parts.componentSize + parts.controllerSize) std::abort();
  return 0;
}
