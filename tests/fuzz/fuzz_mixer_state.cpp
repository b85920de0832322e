// Mixer-state payloads as a document hands them to the mixer: a payload that
// reads again after being written from what was read.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mixer/FxChainData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ParsedFxChain chain;
  if (ParseFxChainPayload(data, size, &chain) != FxChainReadResult::Ok) return 0;
  FxChainSlots slots;
  for (const FxChainGroup& group : chain.groups) {
    if (group.index < 0 || group.index >= kFxChainSlots) continue;
    FxChainSlot& slot = slots[static_cast<std::size_t>(group.index)];
    slot.filled = group.path != "None";
    slot.path = group.path;
    slot.name = group.name;
    slot.uniqueId = group.uniqueId;
    slot.state = group.state;
  }
  MixerStrips strips;
  const std::vector<std::uint8_t> again = WriteMixerStatePayload(slots, chain.chainName.value_or(""), strips);
  ParsedFxChain reread;
  if (ParseFxChainPayload(again.data(), again.size(), &reread) != FxChainReadResult::Ok) std::abort();
  if (reread.groups.size() != kFxChainSlots) std::abort();
  return 0;
}
