#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/dsp/SamplingRateConverter.h"

namespace framework {

namespace {
constexpr double kDamping = 0.5773502691896257;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void DesignConverterLowpass(ConverterBiquad* f, int32_t factor) {
  const double w = 2.0 * kPi / (2.0 * factor);
  const double k = 2.0 * kDamping * std::sin(w);
  const double h = 1.0 / (1.0 + k);
  f->a1 = -2.0 * std::cos(w) * h;
  f->a2 = (1.0 - k) * h;
  f->b1 = (1.0 - std::cos(w)) * h;
  f->b0 = f->b2 = f->b1 / 2.0;
}

SamplingRateConverter::SamplingRateConverter() { SetFactor(1, kModeLowpass); }

void SamplingRateConverter::SetFactor(int32_t factor, int32_t mode) {
  if (factor <= 0 || factor > kMaxFactor) return;
  factor_ = factor;
  mode_ = mode;
  if (factor == 1 || mode != kModeLowpass) return;
  for (int32_t c = 0; c < 2; ++c) {
    DesignConverterLowpass(&up_[c], 2 * factor);
    DesignConverterLowpass(&down_[c], 2 * factor);
  }
  Reset();
}

void SamplingRateConverter::Reset() {
  for (int32_t c = 0; c < 2; ++c) {
    up_[c].Clear();
    down_[c].Clear();
  }
}

void SamplingRateConverter::RunStage(int32_t c) {
  const int32_t n = job_.n;
  const int32_t f = factor_;
  double* in = job_.in[c];
  double* out = job_.out[c];
  // the filter runs on a local copy, which stays in registers
  if (job_.direction == 0) {
    std::memset(out, 0, sizeof(double) * static_cast<size_t>(n) * static_cast<size_t>(f));
    for (int32_t k = 0; k < n; ++k) out[static_cast<size_t>(k) * f] = f * in[k];
    ConverterBiquad filter = up_[c];
    for (int32_t i = 0; i < n * f; ++i) out[i] = filter.Step(out[i]);
    up_[c] = filter;
  } else {
    ConverterBiquad filter = down_[c];
    for (int32_t i = 0; i < n * f; ++i) in[i] = filter.Step(in[i]);
    down_[c] = filter;
    for (int32_t k = 0; k < n; ++k) out[k] = in[static_cast<size_t>(k) * f];
  }
}

namespace {

#if defined(__SSE2__)
using BiquadPair = ConverterBiquadPair;
#else
// Two filters side by side, each the scalar step.
struct BiquadPair {
  ConverterBiquad l, r;
  BiquadPair(const ConverterBiquad& left, const ConverterBiquad& right) : l(left), r(right) {}
  void Keep(ConverterBiquad& left, ConverterBiquad& right) const {
    left = l;
    right = r;
  }
};
#endif

}  // namespace

// Both channels in one loop and one register: each filter's recursion waits
// on its own last output, so the two side by side cost little more than one.
// The up stage zero-stuffs as it filters.
void SamplingRateConverter::RunStagesTogether() {
  const int32_t n = job_.n;
  const int32_t f = factor_;
  const double gain = f;
  if (job_.direction == 0) {
    const double* inL = job_.in[0];
    const double* inR = job_.in[1];
    double* l = job_.out[0];
    double* r = job_.out[1];
    BiquadPair pair(up_[0], up_[1]);
    for (int32_t k = 0; k < n; ++k) {
      for (int32_t j = 0; j < f; ++j) {
        const size_t i = static_cast<size_t>(k) * f + j;
#if defined(__SSE2__)
        const __m128d u = j == 0 ? _mm_set_pd(gain * inR[k], gain * inL[k]) : _mm_setzero_pd();
        const __m128d y = pair.Step(u);
        _mm_store_sd(l + i, y);
        _mm_storeh_pd(r + i, y);
#else
        l[i] = pair.l.Step(j == 0 ? gain * inL[k] : 0.0);
        r[i] = pair.r.Step(j == 0 ? gain * inR[k] : 0.0);
#endif
      }
    }
    pair.Keep(up_[0], up_[1]);
  } else {
    double* l = job_.in[0];
    double* r = job_.in[1];
    const int32_t wide = n * f;
    BiquadPair pair(down_[0], down_[1]);
    for (int32_t i = 0; i < wide; ++i) {
#if defined(__SSE2__)
      const __m128d y = pair.Step(_mm_loadh_pd(_mm_load_sd(l + i), r + i));
      _mm_store_sd(l + i, y);
      _mm_storeh_pd(r + i, y);
#else
      l[i] = pair.l.Step(l[i]);
      r[i] = pair.r.Step(r[i]);
#endif
    }
    pair.Keep(down_[0], down_[1]);
    for (int32_t c = 0; c < 2; ++c)
      for (int32_t k = 0; k < n; ++k) job_.out[c][k] = job_.in[c][static_cast<size_t>(k) * f];
  }
}

void SamplingRateConverter::RunJob() {
  // A caller handing one buffer to both channels gets them one after the other.
  const bool shared = job_.direction == 0 ? job_.out[0] == job_.out[1] : job_.in[0] == job_.in[1];
  if (shared) {
    RunStage(0);
    RunStage(1);
  } else {
    RunStagesTogether();
  }
}

int32_t SamplingRateConverter::Upsample(const double* inL, const double* inR, double* outL, double* outR,
                                        int32_t n) {
  if (n <= 0) return 0;
  if (factor_ == 1) {
    std::memmove(outL, inL, sizeof(double) * static_cast<size_t>(n));
    std::memmove(outR, inR, sizeof(double) * static_cast<size_t>(n));
    return n;
  }
  job_.n = n;
  job_.direction = 0;
  job_.in[0] = const_cast<double*>(inL);  // read only in the up stage
  job_.in[1] = const_cast<double*>(inR);
  job_.out[0] = outL;
  job_.out[1] = outR;
  RunJob();
  return n;
}

int32_t SamplingRateConverter::Downsample(double* inL, double* inR, double* outL, double* outR, int32_t n) {
  if (n <= 0) return 0;
  if (factor_ == 1) {
    std::memmove(outL, inL, sizeof(double) * static_cast<size_t>(n));
    std::memmove(outR, inR, sizeof(double) * static_cast<size_t>(n));
    return n;
  }
  job_.n = n;
  job_.direction = 1;
  job_.in[0] = inL;
  job_.in[1] = inR;
  job_.out[0] = outL;
  job_.out[1] = outR;
  RunJob();
  return n;
}

}  // namespace framework
