#include "RealFftPair.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SpectrumKernels.h"

namespace midside {

bool RealFftPair::Create(int32_t n, bool measure) {
  if (n == size_) return true;
  Destroy();
  if (n < 4 || (n & (n - 1)) != 0) return false;
  const int32_t half = n / 2;
  work_.assign(static_cast<size_t>(n), 0.0);
  const int32_t flags = measure ? 0 : fft::FFT_ESTIMATE;
  forward_ = fft::CreateFftPlanLocked(half, work_.data(), work_.data(), fft::kFftForward, flags);
  backward_ = fft::CreateFftPlanLocked(half, work_.data(), work_.data(), fft::kFftBackward, flags);
  if (forward_ == nullptr || backward_ == nullptr) {
    Destroy();
    return false;
  }
  cos_.resize(static_cast<size_t>(half) + 1);
  sin_.resize(static_cast<size_t>(half) + 1);
  for (int32_t k = 0; k <= half; ++k) {
    const double angle = 2.0 * M_PI * k / n;
    cos_[static_cast<size_t>(k)] = std::cos(angle);
    sin_[static_cast<size_t>(k)] = std::sin(angle);
  }
  size_ = n;
  half_ = half;
  return true;
}

void RealFftPair::Destroy() {
  if (forward_ != nullptr) fft::DestroyFftPlanLocked(forward_);
  if (backward_ != nullptr) fft::DestroyFftPlanLocked(backward_);
  forward_ = backward_ = nullptr;
  work_.clear();
  size_ = half_ = 0;
}

template <class Sample>
void RealFftPair::Forward(const Sample* samples, int32_t offset, int32_t count, double* spectrum) {
  double* w = work_.data();
  // N real samples read as N/2 complex ones: even samples real, odd imaginary.
  const auto before = static_cast<size_t>(offset), taken = static_cast<size_t>(count);
  std::memset(w, 0, sizeof(double) * before);
  std::copy(samples, samples + count, w + offset);
  std::memset(w + offset + count, 0, sizeof(double) * (static_cast<size_t>(size_) - before - taken));
  fft::ExecuteFftPlan(forward_);
  ActiveSpectrumKernels().split(w, cos_.data(), sin_.data(), half_, spectrum, spectrum + half_ + 1);
}

template void RealFftPair::Forward(const double*, int32_t, int32_t, double*);
template void RealFftPair::Forward(const float*, int32_t, int32_t, double*);

const double* RealFftPair::Backward(const double* spectrum) {
  double* w = work_.data();
  ActiveSpectrumKernels().join(spectrum, spectrum + half_ + 1, cos_.data(), sin_.data(), half_, w);
  fft::ExecuteFftPlan(backward_);
  return w;
}

void MultiplyAccumulateSplit(const double* x, const double* h, double* sum, int32_t bins) {
  ActiveSpectrumKernels().multiplyAccumulate(x, h, sum, bins);
}

}  // namespace midside
