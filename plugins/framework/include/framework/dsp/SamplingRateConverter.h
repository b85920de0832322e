// Integer-factor oversampling of a stereo block of doubles: up by zero
// stuffing and a second-order low-pass, down by the same low-pass and
// decimation. Each direction and channel keeps its own filter state.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace framework {

struct ConverterBiquad {
  double a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  // inline: the converters call it once per oversampled frame and channel
  double Step(double u) {
    double y = b1 * x1 + b2 * x2 + b0 * u - (a1 * y1 + a2 * y2);
    // non-finite becomes 0, as a compare and a mask the recursion does not wait on long
    y = std::fabs(y) <= std::numeric_limits<double>::max() ? y : 0.0;
    x2 = x1;
    x1 = u;
    y2 = y1;
    y1 = y;
    return y;
  }
  void Clear() { x1 = x2 = y1 = y2 = 0.0; }
};

#if defined(__SSE2__)
// Two filters, one to a lane, with the scalar step's operations in its
// order, so each lane's bits are those of ConverterBiquad::Step.
struct ConverterBiquadPair {
  __m128d a1, a2, b0, b1, b2, x1, x2, y1, y2;

  ConverterBiquadPair(const ConverterBiquad& l, const ConverterBiquad& r)
      : a1(_mm_set_pd(r.a1, l.a1)),
        a2(_mm_set_pd(r.a2, l.a2)),
        b0(_mm_set_pd(r.b0, l.b0)),
        b1(_mm_set_pd(r.b1, l.b1)),
        b2(_mm_set_pd(r.b2, l.b2)),
        x1(_mm_set_pd(r.x1, l.x1)),
        x2(_mm_set_pd(r.x2, l.x2)),
        y1(_mm_set_pd(r.y1, l.y1)),
        y2(_mm_set_pd(r.y2, l.y2)) {}

  __m128d Step(__m128d u) {
    const __m128d feed = _mm_add_pd(_mm_add_pd(_mm_mul_pd(b1, x1), _mm_mul_pd(b2, x2)), _mm_mul_pd(b0, u));
    __m128d y = _mm_sub_pd(feed, _mm_add_pd(_mm_mul_pd(a1, y1), _mm_mul_pd(a2, y2)));
    // non-finite becomes 0 on a predicted branch, which the recursion does not wait on
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), y);
    const __m128d finite = _mm_cmple_pd(magnitude, _mm_set1_pd(std::numeric_limits<double>::max()));
    if (_mm_movemask_pd(finite) != 3) [[unlikely]]
      y = _mm_and_pd(y, finite);
    x2 = x1;
    x1 = u;
    y2 = y1;
    y1 = y;
    return y;
  }

  static double Low(__m128d v) { return _mm_cvtsd_f64(v); }
  static double High(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
  void Keep(ConverterBiquad& l, ConverterBiquad& r) const {
    l.x1 = Low(x1), l.x2 = Low(x2), l.y1 = Low(y1), l.y2 = Low(y2);
    r.x1 = High(x1), r.x2 = High(x2), r.y1 = High(y1), r.y2 = High(y2);
  }
};
#endif

// The low-pass of a converter of the given factor: cut-off at the base rate's
// Nyquist frequency, damping 1 / sqrt(3).
void DesignConverterLowpass(ConverterBiquad* filter, int32_t factor);

class SamplingRateConverter {
 public:
  static constexpr int32_t kModeLowpass = 101;
  static constexpr int32_t kMaxFactor = 256;

  // Both channels run on the caller's thread, in one loop: a worker per
  // channel cost more than the filters themselves on every core count.
  SamplingRateConverter();
  SamplingRateConverter(const SamplingRateConverter&) = delete;
  SamplingRateConverter& operator=(const SamplingRateConverter&) = delete;

  // A factor outside 1..256 is ignored; other modes store the factor without
  // designing filters.
  void SetFactor(int32_t factor, int32_t mode = kModeLowpass);
  void Reset();
  int32_t Factor() const { return factor_; }

  // n base-rate samples per channel in, n x factor out.
  int32_t Upsample(const double* inL, const double* inR, double* outL, double* outR, int32_t n);
  // n x factor samples per channel in (overwritten with their filtered
  // values), n out.
  int32_t Downsample(double* inL, double* inR, double* outL, double* outR, int32_t n);

  // The filters of one channel, for a caller that runs the up stage, its own
  // work and the down stage sample by sample (factor above 1): zero-stuffed
  // input times the factor into Up, every factor-th output of Down kept. The
  // same state as the block calls, so the bits are theirs.
  ConverterBiquad& Up(int32_t channel) { return up_[channel]; }
  ConverterBiquad& Down(int32_t channel) { return down_[channel]; }

 private:
  struct Job {
    int32_t n = 0;
    int32_t direction = 0;  // 0 up, 1 down
    double* in[2] = {};
    double* out[2] = {};
  };

  void RunStage(int32_t channel);
  void RunStagesTogether();
  void RunJob();

  int32_t factor_ = 1;
  int32_t mode_ = kModeLowpass;
  ConverterBiquad up_[2];
  ConverterBiquad down_[2];
  Job job_;
};

}  // namespace framework
