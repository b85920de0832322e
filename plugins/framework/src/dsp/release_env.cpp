#include <cmath>
#include <new>

#include "framework/dsp/ReleaseEnv.h"

namespace framework {

CQVTReleaseEnv* CQVTReleaseEnv::Create(int32_t bytesPerSample) {
  if (bytesPerSample == 4) return new (std::nothrow) CQVTReleaseEnvFloat();
  return new (std::nothrow) CQVTReleaseEnvDouble();
}

template <class T>
void CQVTReleaseEnvT<T>::Init(int32_t length) {
  coefficient_ = static_cast<T>(std::exp(-1.0 / (length * 1.44)));
  threshold_ = static_cast<T>(3.0517578125e-05);
  length_ = length < 0 ? 0 : length;
  table_.assign(static_cast<size_t>(length_), T(0));
  // A table of one entry has no curve to follow: it holds the end value 1.
  if (length_ == 1) table_[0] = T(1);
  for (int32_t i = 0; length_ > 1 && i < length_; ++i) {
    if constexpr (sizeof(T) == 4) {
      const float x = static_cast<float>(i) / static_cast<float>(length_ - 1);
      table_[static_cast<size_t>(i)] = static_cast<float>(std::pow(10.0, static_cast<double>(x)) - 1.0) / 9.0f;
    } else {
      table_[static_cast<size_t>(i)] = (std::pow(10.0, static_cast<double>(i) / (length_ - 1)) - 1.0) / 9.0;
    }
  }
}

template <class T>
void CQVTReleaseEnvT<T>::ReleaseAdd(double value, void* buffer, int32_t start, int32_t count) {
  T* out = static_cast<T*>(buffer);
  const T v = static_cast<T>(value);
  const T sign = v < 0 ? T(-1) : T(1);
  const T target = -std::abs(v);
  T s = v;
  for (int32_t i = start; i < start + count; ++i) {
    s = std::abs(s);
    s = target + (s - target) * coefficient_;
    s = s <= threshold_ ? T(0) : s * sign;
    if (s == T(0)) return;
    out[i] += s;
  }
}

// Fade ranges are limited to the table.
template <class T>
void CQVTReleaseEnvT<T>::FadeIn(void* buffer, int32_t tableStart, int32_t bufferStart, int32_t count) {
  T* out = static_cast<T*>(buffer);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t t = tableStart + k;
    if (t < 0 || t >= length_) break;
    out[bufferStart + k] *= table_[static_cast<size_t>(t)];
  }
}

template <class T>
void CQVTReleaseEnvT<T>::FadeOut(void* buffer, int32_t tableStart, int32_t bufferStart, int32_t count) {
  T* out = static_cast<T*>(buffer);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t t = length_ - (tableStart + k) - 1;
    if (t < 0 || t >= length_) break;
    out[bufferStart + k] *= table_[static_cast<size_t>(t)];
  }
}

template class CQVTReleaseEnvT<float>;
template class CQVTReleaseEnvT<double>;

}  // namespace framework
