#include <vector>

#include "impulsereverb/ConvolutionEngine.h"
#include "impulsereverb/IrDataFile.h"
#include "impulsereverb/SincResampler.h"

namespace impulsereverb {

bool CConvolutionEngine::LoadImpulse(int32_t number, const char* folder, uint32_t hostRate) {
  std::lock_guard<std::mutex> op(operationLock_);
  const uint32_t frames = GetIrFrameCount(folder, number);
  if (frames == kIrReadFailed) return false;
  std::vector<double> samples;
  try {
    samples.resize(2 * static_cast<size_t>(frames));
  } catch (...) {
    return false;
  }
  uint32_t rate = 0;
  if (ReadIrSamples(folder, number, &rate, samples.data()) == 0) return false;
  return LoadFramesLocked(samples.data(), frames, rate, hostRate);
}

bool CConvolutionEngine::LoadFramesLocked(const double* interleaved, uint32_t frames, uint32_t rate,
                                          uint32_t hostRate) {
  if (interleaved == nullptr || frames == 0 || rate == 0 || hostRate == 0) return false;
  std::vector<double> converted;
  const double* source = interleaved;
  uint32_t length = frames;
  if (hostRate != rate) {
    length = ResampleBuffer(interleaved, &converted, frames, rate, hostRate, 2);
    if (length == 0) return false;
    source = converted.data();
  }
  longEnd_->Wait();
  std::lock_guard<std::mutex> buffers(bufferLock_);
  for (int32_t c = 0; c < 2; ++c) {
    loaded_[c].resize(length);
    for (uint32_t i = 0; i < length; ++i) loaded_[c][i] = source[2 * static_cast<size_t>(i) + static_cast<size_t>(c)];
  }
  impulseRate_ = static_cast<float>(hostRate);
  impulseMs_ = static_cast<float>(static_cast<double>(length) / hostRate * 1000.0);
  // Makes the next timing rebuild even when asked to rebuild only on change.
  timeScale_ = 100.0f;
  return true;
}

}  // namespace impulsereverb
