#include <algorithm>
#include <vector>

#include "framework/EffectShell.h"

namespace framework {

void EffectShell::suspend() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    live_[0] = 0.0f;
    ResetDsp();
  }
  RefreshEditorPower();
}

void EffectShell::resume() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    live_[0] = 1.0f;
  }
  RefreshEditorPower();
  AudioEffectX::resume();
}

int32_t EffectShell::startProcess() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ResetDsp();
  return 0;
}

void EffectShell::setSampleRate(float sampleRate) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  AudioEffectX::setSampleRate(sampleRate);
  format_.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  format_.nAvgBytesPerSec = format_.nSamplesPerSec * 8;
  OnSampleRate(sampleRate);
}

void EffectShell::setBlockSize(int32_t blockSize) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  AudioEffectX::setBlockSize(blockSize);
  for (std::vector<float>& frames : doubleFrames_) frames.resize(static_cast<size_t>(std::max(blockSize, 0)));
  safeInput_.Reserve(2, blockSize);
  OnBlockSize(blockSize);
}

void EffectShell::processReplacing(float** inputs, float** outputs, int32_t frames) {
  ++processCounter_;
  ResetMeters();
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ProcessBlock(safeInput_.Guard(inputs, 2, frames), outputs, frames);
}

void EffectShell::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  if (frames <= 0) return;
  const auto n = static_cast<size_t>(frames);
  for (std::vector<float>& buffer : doubleFrames_)
    if (buffer.size() < n) buffer.resize(n);
  std::vector<float>& inL = doubleFrames_[0];
  std::vector<float>& inR = doubleFrames_[1];
  std::vector<float>& outL = doubleFrames_[2];
  std::vector<float>& outR = doubleFrames_[3];
  for (size_t i = 0; i < n; ++i) {
    inL[i] = static_cast<float>(inputs[0][i]);
    inR[i] = static_cast<float>(inputs[1][i]);
  }
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  processReplacing(in, out, frames);
  for (size_t i = 0; i < n; ++i) {
    outputs[0][i] = outL[i];
    outputs[1][i] = outR[i];
  }
}

}  // namespace framework
