#include "RunningMean.h"

#include <algorithm>

void RunningMean::Reserve(int32_t maxLength) {
  ring_.assign(static_cast<size_t>(std::max(maxLength, 1) + 2), 0.0);
  Reset();
}

void RunningMean::Reset() {
  first_ = 0;
  count_ = 0;
  sum_ = 0.0;
}

void RunningMean::Add(double value, int32_t length) {
  const auto size = static_cast<int32_t>(ring_.size());
  if (size == 0) return;
  length = std::clamp(length, 1, size - 2);
  sum_ += value / length;
  ring_[static_cast<size_t>((first_ + count_) % size)] = value;
  ++count_;
  if (count_ > length) {
    sum_ -= ring_[static_cast<size_t>(first_)] / length;
    first_ = (first_ + 1) % size;
    --count_;
  }
}
