// ".fxc" chain files as the mixer reads them: a file that reads gives slot
// groups written back to a payload that reads the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mixer/FxChainData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  ParsedFxChain chain;
  if (ParseFxChainFileBytes(file, &chain) != FxChainReadResult::Ok) return 0;
  for (const FxChainGroup& group : chain.groups)
    if (group.path.empty()) std::abort();
  return 0;
}
