#include "RealFftPair.h"

#include <cmath>
#include <cstring>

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

void RealFftPair::Forward(const double* samples, int32_t offset, int32_t count, double* spectrum) {
  double* w = work_.data();
  // N real samples read as N/2 complex ones: even samples real, odd imaginary.
  std::memset(w, 0, sizeof(double) * static_cast<size_t>(size_));
  std::memcpy(w + offset, samples, sizeof(double) * static_cast<size_t>(count));
  fft::ExecuteFftPlan(forward_);
  const int32_t m = half_;
  double* re = spectrum;
  double* im = spectrum + m + 1;
  re[0] = w[0] + w[1];
  im[0] = 0.0;
  re[m] = w[0] - w[1];
  im[m] = 0.0;
  const double* c = cos_.data();
  const double* s = sin_.data();
  for (int32_t k = 1; k < m; ++k) {
    // Even part E = (Z[k] + conj Z[m-k]) / 2, odd part O = -i (Z[k] - conj Z[m-k]) / 2.
    const double ar = w[2 * k], ai = w[2 * k + 1];
    const double br = w[2 * (m - k)], bi = -w[2 * (m - k) + 1];
    const double er = 0.5 * (ar + br), ei = 0.5 * (ai + bi);
    const double orr = 0.5 * (ai - bi), oi = -0.5 * (ar - br);
    re[k] = er + c[k] * orr + s[k] * oi;
    im[k] = ei + c[k] * oi - s[k] * orr;
  }
}

void RealFftPair::Backward(const double* spectrum, double* out, bool add) {
  double* w = work_.data();
  const int32_t m = half_;
  const double* re = spectrum;
  const double* im = spectrum + m + 1;
  const double* c = cos_.data();
  const double* s = sin_.data();
  for (int32_t k = 0; k < m; ++k) {
    // Twice the half-size spectrum: 2E + 2iO with O taken back through the twiddle.
    const double xr = re[k], xi = im[k];
    const double yr = re[m - k], yi = -im[m - k];
    const double er = xr + yr, ei = xi + yi;
    const double fr = xr - yr, fi = xi - yi;
    const double orr = fr * c[k] - fi * s[k], oi = fr * s[k] + fi * c[k];
    w[2 * k] = er - oi;
    w[2 * k + 1] = ei + orr;
  }
  fft::ExecuteFftPlan(backward_);
  const double scale = 1.0 / size_;
  if (add) {
    for (int32_t i = 0; i < size_; ++i) out[i] += w[i] * scale;
  } else {
    for (int32_t i = 0; i < size_; ++i) out[i] = w[i] * scale;
  }
}

void MultiplyAccumulateSplit(const double* __restrict x, const double* __restrict h, double* __restrict sum,
                             int32_t bins) {
  const double* __restrict xi = x + bins;
  const double* __restrict hi = h + bins;
  double* __restrict si = sum + bins;
  for (int32_t k = 0; k < bins; ++k) {
    sum[k] += x[k] * h[k] - xi[k] * hi[k];
    si[k] += x[k] * hi[k] + xi[k] * h[k];
  }
}

}  // namespace midside
