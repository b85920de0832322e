// Default bank files as the plug-ins read them: only a bank of the expected
// plug-in and size may be taken, anything else leaves nothing behind.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzInputFile.h"
#include "framework/BankFile.h"
#include "vst2/aeffect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInputFile file;
  constexpr std::int32_t kSize = 4 * 36;
  std::vector<std::uint8_t> chunk;
  const framework::BankRead result =
      framework::ReadBankFile(file.Hold(data, size), vst2::FourCC('Q', 'A', 't', 'g'), kSize, &chunk);
  if (result == framework::BankRead::kLoaded ? chunk.size() != kSize : !chunk.empty()) std::abort();
  return 0;
}
