#include <cstring>

#include "impulsereverb/FftPair.h"

namespace impulsereverb {

bool FftPair::Create(int32_t n) {
  if (n == n_) return true;
  Destroy();
  for (int32_t c = 0; c < 2; ++c) {
    if (!work_[c].Assign(static_cast<size_t>(2 * n))) return false;
    forward_[c] = fft::CreateFftPlanLocked(n, work_[c].data(), work_[c].data(), fft::kFftForward, fft::FFT_ESTIMATE);
    backward_[c] = fft::CreateFftPlanLocked(n, work_[c].data(), work_[c].data(), fft::kFftBackward, fft::FFT_ESTIMATE);
    if (forward_[c] == nullptr || backward_[c] == nullptr) {
      Destroy();
      return false;
    }
  }
  n_ = n;
  return true;
}

void FftPair::Destroy() {
  for (int32_t c = 0; c < 2; ++c) {
    if (forward_[c] != nullptr) fft::DestroyFftPlanLocked(forward_[c]);
    if (backward_[c] != nullptr) fft::DestroyFftPlanLocked(backward_[c]);
    forward_[c] = backward_[c] = nullptr;
    work_[c].Release();
  }
  n_ = 0;
}

void FftPair::Forward(int32_t channel, const double* samples, int32_t count, double* spectrum) {
  double* w = work_[channel].data();
  std::memset(w, 0, sizeof(double) * 2 * static_cast<size_t>(n_));
  for (int32_t k = 0; k < count; ++k) w[2 * k] = samples[k];
  fft::ExecuteFftPlan(forward_[channel]);
  std::memcpy(spectrum, w, sizeof(double) * 2 * static_cast<size_t>(n_));
}

void FftPair::BackwardAdd(int32_t channel, const double* spectrum, double* out) {
  double* w = work_[channel].data();
  std::memcpy(w, spectrum, sizeof(double) * 2 * static_cast<size_t>(n_));
  fft::ExecuteFftPlan(backward_[channel]);
  const double scale = 1.0 / (2.0 * n_);
  for (int32_t k = 0; k < n_; ++k) out[k] += w[2 * k] * scale;
}

}  // namespace impulsereverb
