#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

#include "reverbb/ReverbBEffect.h"

namespace reverbb {

void AReverbB::EnsureWorkBuffers(int32_t frames) {
  // a block longer than the announced size grows the buffers rather than overrun them
  if (static_cast<size_t>(frames) > work_[0].size())
    for (std::vector<double>& w : work_) w.assign(static_cast<size_t>(frames), 0.0);
}

namespace {

// Two frames of a host buffer as doubles, and back rounded to its type.
inline __m128d LoadTwo(const float* x) {
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x))));
}
inline __m128d LoadTwo(const double* x) { return _mm_loadu_pd(x); }
// The two values as the host's type stores them, as floats for the peaks.
inline __m128 StoreTwo(float* x, __m128d v) {
  const __m128 f = _mm_cvtpd_ps(v);
  _mm_storel_pi(reinterpret_cast<__m64*>(x), f);
  return f;
}
inline __m128 StoreTwo(double* x, __m128d v) {
  _mm_storeu_pd(x, v);
  return _mm_cvtpd_ps(v);
}
// The larger of the peak and |v|; as std::max, a NaN is passed over.
inline __m128 TakePeak(__m128 peak, __m128 v) { return _mm_max_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v), peak); }
inline float Largest(__m128 peak) {
  alignas(16) float p[4];
  _mm_store_ps(p, peak);
  return std::max(std::max(p[0], p[1]), std::max(p[2], p[3]));
}

// The gained input into the host's buffer (the dry signal of the mix) and
// the engine's buffer; its peak.
template <class T>
float GainInput(T* x, double* w, double g, int32_t frames) {
  __m128 peak = _mm_setzero_ps();
  int32_t i = 0;
  for (; i + 2 <= frames; i += 2) {
    const __m128 in = StoreTwo(x + i, _mm_mul_pd(LoadTwo(x + i), _mm_set1_pd(g)));
    _mm_storeu_pd(w + i, LoadTwo(x + i));
    peak = TakePeak(peak, in);
  }
  float most = Largest(peak);
  for (; i < frames; ++i) {
    const T in = static_cast<T>(x[i] * g);
    x[i] = in;
    w[i] = in;
    most = std::max(most, static_cast<float>(std::fabs(in)));
  }
  return most;
}

// out = (wet y + dry x) gOut in the host's type; its peak.
template <class T>
float MixOutput(const double* y, const T* x, T* o, double wet, double dry, double gOut, int32_t frames) {
  __m128 peak = _mm_setzero_ps();
  int32_t i = 0;
  for (; i + 2 <= frames; i += 2) {
    const __m128d mixed = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(wet), _mm_loadu_pd(y + i)),
                                     _mm_mul_pd(_mm_set1_pd(dry), LoadTwo(x + i)));
    peak = TakePeak(peak, StoreTwo(o + i, _mm_mul_pd(mixed, _mm_set1_pd(gOut))));
  }
  float most = Largest(peak);
  for (; i < frames; ++i) {
    const T out = static_cast<T>((wet * y[i] + dry * static_cast<double>(x[i])) * gOut);
    o[i] = out;
    most = std::max(most, static_cast<float>(std::fabs(out)));
  }
  return most;
}

}  // namespace

template <class T>
void AReverbB::Process(T** inputs, T** outputs, int32_t frames) {
  constexpr bool kFloat = sizeof(T) == sizeof(float);
  std::lock_guard<std::recursive_mutex> hold(lock_);
  frames = std::max(frames, 0);
  const bool on = params_[kOnOff].value == 1.0f;
  CReverb& engine = params_[kRevType].value == 1.0f ? static_cast<CReverb&>(reverbB_) : reverb_;
  if (on) {
    engine.SetSize(static_cast<double>(static_cast<float>(params_[kSize].GetDisplayValue() / 340.0f * 10.0f)));
    engine.SetDecayTime(params_[kTime].GetDisplayValue());
  }
  activity_.fetch_add(1, std::memory_order_relaxed);
  peaks_[0] = peaks_[1] = 0.0f;
  if constexpr (kFloat) peaks_[2] = peaks_[3] = 0.0f;
  if (!on) {
    for (int32_t c = 0; c < 2 && frames > 0; ++c)
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], sizeof(T) * static_cast<size_t>(frames));
    return;
  }
  EnsureWorkBuffers(frames);
  const double g = inputGain_.GetDisplayValue();
  // the peaks on locals: the host's buffers could alias members
  for (int32_t c = 0; c < 2; ++c) peaks_[c] = GainInput(inputs[c], work_[c].data(), g, frames);
  if constexpr (!kFloat) peaks_[2] = peaks_[3] = 0.0f;
  engine.ProcessBlock(work_[0].data(), work_[1].data(), work_[2].data(), work_[3].data(), frames);
  double* src[2] = {work_[2].data(), work_[3].data()};
  double* dst[2] = {work_[0].data(), work_[1].data()};
  // a band that is off leaves the signal where it stands
  for (int32_t band = 0; band < 5; ++band) {
    if (params_[kHpfOn + band].GetIntValue() == 0) continue;
    for (int32_t c = 0; c < 2; ++c) eq_[band][c].ProcessDouble(src[c], dst[c], frames);
    std::swap(src[0], dst[0]);
    std::swap(src[1], dst[1]);
  }
  const double gOut = outputGain_.GetDisplayValue();
  const double wet = static_cast<double>(params_[kBalance].value) * static_cast<double>(params_[kDensity].value);
  const double dry = 1.0 - wet;
  for (int32_t c = 0; c < 2; ++c) peaks_[2 + c] = MixOutput(src[c], inputs[c], outputs[c], wet, dry, gOut, frames);
  activity_.fetch_add(1, std::memory_order_relaxed);
}

void AReverbB::processReplacing(float** inputs, float** outputs, int32_t frames) { Process(inputs, outputs, frames); }

void AReverbB::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  Process(inputs, outputs, frames);
}

}  // namespace reverbb
