#include <algorithm>
#include <cstring>

#include "framework/dsp/PreDelay.h"

namespace framework {

void CPreDelay::SetDelayMs(float ms) {
  if (ms == delayMs_) return;
  delayMs_ = ms;
  Resize();
}

void CPreDelay::SetSampleRate(int32_t rate) {
  rate_ = rate;
  left_.clear();
  right_.clear();
  Resize();
}

void CPreDelay::Clear() {
  if (delayMs_ <= 0.0f) return;
  std::fill(left_.begin(), left_.end(), 0.0);
  std::fill(right_.begin(), right_.end(), 0.0);
  write_ = 0;
}

void CPreDelay::Resize() {
  if (delayMs_ == 0.0f) return;
  const int32_t n = std::max(1, static_cast<int32_t>(static_cast<double>(rate_) * delayMs_ / 1000.0));
  std::vector<double> left(static_cast<size_t>(n), 0.0);
  std::vector<double> right(static_cast<size_t>(n), 0.0);
  if (!left_.empty() && n <= length_) {
    // keep the newest n samples, oldest first; the oldest sits at write_
    for (int32_t i = 0; i < n; ++i) {
      const int32_t from = (write_ + (length_ - n) + i) % length_;
      left[static_cast<size_t>(i)] = left_[static_cast<size_t>(from)];
      right[static_cast<size_t>(i)] = right_[static_cast<size_t>(from)];
    }
  }
  left_.swap(left);
  right_.swap(right);
  length_ = n;
  write_ = 0;
}

void CPreDelay::Process(const double* const in[2], double* const out[2], int32_t count) {
  if (delayMs_ == 0.0f || left_.empty()) {
    for (int32_t c = 0; c < 2; ++c)
      if (in[c] != out[c]) std::memmove(out[c], in[c], sizeof(double) * static_cast<size_t>(std::max(0, count)));
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    const double l = in[0][i];
    const double r = in[1][i];
    out[0][i] = left_[static_cast<size_t>(write_)];
    left_[static_cast<size_t>(write_)] = l;
    out[1][i] = right_[static_cast<size_t>(write_)];
    right_[static_cast<size_t>(write_)] = r;
    if (++write_ == length_) write_ = 0;
  }
}

}  // namespace framework
