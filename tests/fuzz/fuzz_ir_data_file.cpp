// The impulse data file readers and the engine's load: any index, offset,
// count or rate the file holds is checked before it is used.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzFolder.h"
#include "impulsereverb/ConvolutionEngine.h"
#include "impulsereverb/IrDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  static impulsereverb::CConvolutionEngine engine(false);
  folder.Put(impulsereverb::kIrDataFileName, data, size);
  const char* path = folder.path().c_str();
  for (int32_t index : {0, 1, 23, 24, -1}) {
    const uint32_t frames = impulsereverb::GetIrFrameCount(path, index);
    if (frames == impulsereverb::kIrReadFailed) continue;
    // a counted entry lies inside the file
    if (static_cast<uint64_t>(frames) * 8 > size) std::abort();
    std::vector<double> samples(2 * static_cast<size_t>(frames));
    uint32_t rate = 0;
    if (impulsereverb::ReadIrSamples(path, index, &rate, samples.data()) != 0 && rate == 0) std::abort();
  }
  // the loaded impulse is prepared only when short, to keep inputs quick
  if (engine.LoadImpulse(0, path, 44100) && engine.GetLoadedLength() <= 4096) {
    engine.SetImpulseTiming(1.0f, 0, false);
    std::vector<double> l(300, 0.5), r(300, -0.5);
    engine.Process(l.data(), r.data(), l.data(), r.data(), 300);
  }
  return 0;
}
