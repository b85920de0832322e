// Bank and program files for a plug-in with and without chunks: every
// result is one of the codes, and what was read lies inside the file.
#include <cstdint>
#include <cstdlib>

#include "pluginhost/BankFiles.h"

namespace {

void Check(int result, const BankImage& image, const std::uint8_t* data, std::size_t size) {
  if (result != 0 && result != -2 && result != -3) std::abort();
  if (image.chunk && (image.chunk < data || image.chunk + image.chunkSize > data + size)) std::abort();
  std::size_t values = 0;
  for (const ProgramImage& program : image.programs) {
    values += program.values.size();
    if (program.name.size() > 24) std::abort();
  }
  if (values * 4 > size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int32_t kId = 0x51417467;
  for (bool chunkPlugin : {true, false}) {
    BankImage bank;
    Check(ParseBankImage(data, size, kId, chunkPlugin, &bank), bank, data, size);
    BankImage program;
    Check(ParseProgramImage(data, size, kId, chunkPlugin, &program), program, data, size);
  }
  return 0;
}
