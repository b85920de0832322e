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
  ringR_.assign(ringL_.size(), 0.0);
  size_ = a + b;
  half_ = b;
  halfD_ = b;
  readIndex_ = 2 * b;
  writeIndex_ = 0;
  last_ = StereoPair{0.0, 0.0};
}

void InterpDelayLine::Clear() {
  std::fill(ringL_.begin(), ringL_.end(), 0.0);
  std::fill(ringR_.begin(), ringR_.end(), 0.0);
  readIndex_ = 2 * half_;
  writeIndex_ = 0;
  last_ = StereoPair{0.0, 0.0};
}

}  // namespace moddelay
