#include "moddelay/InterpDelayLine.h"

#include <algorithm>
#include <cmath>

namespace moddelay {

void InterpDelayLine::Resize(int32_t a, int32_t b) {
  b = std::clamp(b, 0, std::max(a, 0));
  if (a <= 0) {
    size_ = a < 0 ? 0 : a;  // the line then passes its input through
    ringL_.clear();
    ringR_.clear();
    return;
  }
  ringL_.assign(static_cast<size_t>(a) + static_cast<size_t>(b), 0.0);
  if (stereo_) ringR_.assign(ringL_.size(), 0.0);
  else ringR_.clear();
  size_ = a + b;
  half_ = b;
  halfD_ = b;
  readIndex_ = 2 * b;
  writeIndex_ = 0;
  lastL_ = lastR_ = 0.0;
}

void InterpDelayLine::Clear() {
  std::fill(ringL_.begin(), ringL_.end(), 0.0);
  std::fill(ringR_.begin(), ringR_.end(), 0.0);
  readIndex_ = 2 * half_;
  writeIndex_ = 0;
  lastL_ = lastR_ = 0.0;
}

double InterpDelayLine::Read(const std::vector<double>& ring, double last, int32_t i, int32_t c, int32_t c1,
                             double eta) const {
  if (i >= size_) {
    const int32_t k = writeIndex_ >= size_ ? writeIndex_ - size_ : writeIndex_;
    return ring[static_cast<size_t>(k)] + 0.5 * (ring[static_cast<size_t>(k)] - last);
  }
  return ring[static_cast<size_t>(c1)] + eta * (ring[static_cast<size_t>(c)] - last);
}

void InterpDelayLine::Tick(double inL, double inR, double* outL, double* outR, double p) {
  if (size_ == 0) {
    *outL = inL;
    *outR = inR;
    return;
  }
  const double d = (p + 1.0) * halfD_;
  const auto i = static_cast<int32_t>(std::floor(d));
  const double eta = 1.0 - (d - i);
  int32_t c = readIndex_ - i;
  if (c < 0) c += size_;
  int32_t c1 = c - 1;
  if (c1 < 0) c1 += size_;
  double yl = i == 0 ? inL : Read(ringL_, lastL_, i, c, c1, eta);
  double yr = !stereo_ ? 0.0 : i == 0 ? inR : Read(ringR_, lastR_, i, c, c1, eta);
  if (!std::isfinite(yl)) yl = 0.0;
  if (!std::isfinite(yr)) yr = 0.0;
  if (++readIndex_ >= size_) readIndex_ = 0;
  ringL_[static_cast<size_t>(writeIndex_)] = yl * feedback + inL;
  if (stereo_) ringR_[static_cast<size_t>(writeIndex_)] = yr * feedback + inR;
  if (++writeIndex_ >= size_) writeIndex_ = 0;
  *outL = yl;
  *outR = yr;
  lastL_ = yl;
  lastR_ = yr;
}

}  // namespace moddelay
