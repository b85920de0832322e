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

SamplingRateConverter::SamplingRateConverter(bool threaded) : threaded_(threaded) {
  SetFactor(1, kModeLowpass);
  if (threaded_)
    for (int32_t c = 0; c < 2; ++c) workers_[c] = std::thread([this, c] { WorkerLoop(c); });
}

SamplingRateConverter::~SamplingRateConverter() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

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
// Two filters, one to a lane, with the scalar step's operations in its
// order, so each lane's bits are those of ConverterBiquad::Step.
struct BiquadPair {
  __m128d a1, a2, b0, b1, b2, x1, x2, y1, y2;

  BiquadPair(const ConverterBiquad& l, const ConverterBiquad& r)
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
  if (!threaded_) {
    // A caller handing one buffer to both channels gets them one after the other.
    const bool shared = job_.direction == 0 ? job_.out[0] == job_.out[1] : job_.in[0] == job_.in[1];
    if (shared) {
      RunStage(0);
      RunStage(1);
    } else {
      RunStagesTogether();
    }
    return;
  }
  std::unique_lock<std::mutex> hold(mutex_);
  pending_ = 2;
  ++generation_;
  wake_.notify_all();
  done_.wait(hold, [this] { return pending_ == 0; });
}

void SamplingRateConverter::WorkerLoop(int32_t c) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    hold.unlock();
    RunStage(c);
    hold.lock();
    if (--pending_ == 0) done_.notify_one();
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
