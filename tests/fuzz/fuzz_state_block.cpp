// State blocks as a chunk plug-in and as a program plug-in reads them: a
// block is taken only within its own bytes, or refused.
#include <cstdint>
#include <cstdlib>

#include "pluginhost/StateBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (bool chunkPlugin : {true, false}) {
    StateImage image;
    const int result = ParseStateBlock(data, size, chunkPlugin, &image);
    if (result != 0 && result != -2) std::abort();
    if (result == 0 && chunkPlugin &&
        (image.chunk < data || image.chunkSize < 0 || image.chunk + image.chunkSize > data + size))
      std::abort();
    std::size_t values = 0;
    for (const ProgramImage& program : image.programs) values += program.values.size();
    if (values * 4 > size) std::abort();
  }
  return 0;
}
