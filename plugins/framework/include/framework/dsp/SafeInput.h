// The host's input made safe before any filter, envelope, delay line or
// feedback path sees it: a NaN or an infinity becomes 0 and a magnitude past
// kInputBound is held at the bound, so one bad sample from upstream never
// leaves a state that stays non-finite.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace framework {

// 2^32, about +193 dBFS: far above any real signal, and low enough that
// squares and gains of it stay finite in single precision.
inline constexpr float kInputBound = 4294967296.0f;

// A normalised parameter value a host sent: NaN becomes 0 and an infinity
// the end of the range it points to; finite values pass as they came.
inline float FiniteParameter(float value) {
  if (std::isnan(value)) return 0.0f;
  if (std::isinf(value)) return value > 0.0f ? 1.0f : 0.0f;
  return value;
}

template <class T>
class SafeInput {
 public:
  // Keeps room for blocks of frames so that a bad block allocates nothing.
  void Reserve(int32_t channels, int32_t frames) {
    copies_.resize(static_cast<size_t>(channels > 0 ? channels : 0));
    pointers_.resize(copies_.size());
    for (std::vector<T>& copy : copies_) copy.reserve(static_cast<size_t>(frames > 0 ? frames : 0));
  }

  // The inputs themselves when every sample is within the bound (the common
  // case costs one pass that reads them), else copies with the bad samples
  // replaced; the host's buffers are never written.
  T** Guard(T** inputs, int32_t channels, int32_t frames) {
    if (frames <= 0 || channels <= 0 || inputs == nullptr) return inputs;
    if (AllWithinBound(inputs, channels, frames)) return inputs;
    if (copies_.size() < static_cast<size_t>(channels)) Reserve(channels, frames);
    const auto n = static_cast<size_t>(frames);
    for (int32_t ch = 0; ch < channels; ++ch) {
      std::vector<T>& copy = copies_[static_cast<size_t>(ch)];
      copy.resize(n);
      for (size_t i = 0; i < n; ++i) copy[i] = Clean(inputs[ch][i]);
      pointers_[static_cast<size_t>(ch)] = copy.data();
    }
    return pointers_.data();
  }

  static T Clean(T x) {
    if (std::isnan(x) || std::isinf(x)) return T(0);
    if (x > T(kInputBound)) return T(kInputBound);
    if (x < -T(kInputBound)) return -T(kInputBound);
    return x;
  }

 private:
  // On the bits: the magnitude's bits order as the magnitudes do, and those
  // of an infinity or a NaN lie above every finite value's, so one unsigned
  // maximum per channel says whether any sample is out, in a loop the
  // compiler vectorises (a floating compare that must fail on NaN it does not).
  static bool AllWithinBound(T* const* inputs, int32_t channels, int32_t frames) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    constexpr Bits kMagnitude = ~Bits(0) >> 1;
    const Bits bound = std::bit_cast<Bits>(static_cast<T>(kInputBound));
    Bits worst = 0;
    for (int32_t ch = 0; ch < channels; ++ch) {
      const T* in = inputs[ch];
      for (int32_t i = 0; i < frames; ++i) worst = std::max(worst, std::bit_cast<Bits>(in[i]) & kMagnitude);
    }
    return worst <= bound;
  }

  std::vector<std::vector<T>> copies_;
  std::vector<T*> pointers_;
};

}  // namespace framework
