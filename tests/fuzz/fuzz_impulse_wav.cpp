// Impulse WAV sources as the data file builder reads them: whatever the
// source holds, the builder writes a file the readers accept or refuse
// cleanly, and never reads past the source.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzFolder.h"
#include "impulsereverb/IrDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  folder.Put(std::string(impulsereverb::kImpulseNames[0]) + ".wav", data, size);
  // entry 1 is missing: the build stops after entry 0
  if (impulsereverb::BuildIrDataFile(folder.path().c_str())) std::abort();
  const uint32_t frames = impulsereverb::GetIrFrameCount(folder.path().c_str(), 0);
  if (frames != impulsereverb::kIrReadFailed) {
    if (static_cast<uint64_t>(frames) * 4 > size) std::abort();  // at least two 16-bit samples per frame
    std::vector<double> samples(2 * static_cast<size_t>(frames));
    uint32_t rate = 0;
    impulsereverb::ReadIrSamples(folder.path().c_str(), 0, &rate, samples.data());
    for (double v : samples)
      if (v < -1.0 || v >= 1.0) std::abort();
  }
  if (impulsereverb::GetIrFrameCount(folder.path().c_str(), 1) != impulsereverb::kIrReadFailed) std::abort();
  return 0;
}
