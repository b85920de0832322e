// The audio path of the eight-band equaliser: our own copy of the input at
// the input gain, the chain of sections, the output gain, meters and the
// analyser's feed, in pieces no longer than the host's block size.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "AEightVivaDA.h"

using eightband::CascadeEntry;

namespace {

// The largest |x[i]|, a vector of lanes at a time. A NaN sample is passed
// over, as std::max(peak, |x|) does: the lane maximum keeps its second
// operand when either is not a number.
double PeakOf(const double* x, int32_t n) {
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  __m128d acc = _mm_setzero_pd();
  int32_t i = 0;
  for (; i + 2 <= n; i += 2) acc = _mm_max_pd(_mm_and_pd(_mm_loadu_pd(x + i), magnitude), acc);
  alignas(16) double lanes[2];
  _mm_store_pd(lanes, acc);
  double peak = std::max(0.0, std::max(lanes[0], lanes[1]));
  for (; i < n; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

// Four lane maxima at a time: the maximum does not depend on the order, and
// none of them ever holds a NaN, so the peak is the one a single running
// maximum gives, without waiting on it.
template <class Scale>
float ScaledPeakWith(const float* in, float* out, int32_t n, Scale scale) {
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  __m128 acc[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
  int32_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (int k = 0; k < 4; ++k) {
      const __m128 y = scale(_mm_loadu_ps(in + i + 4 * k));
      _mm_storeu_ps(out + i + 4 * k, y);
      acc[k] = _mm_max_ps(_mm_and_ps(y, magnitude), acc[k]);
    }
  for (; i + 4 <= n; i += 4) {
    const __m128 y = scale(_mm_loadu_ps(in + i));
    _mm_storeu_ps(out + i, y);
    acc[0] = _mm_max_ps(_mm_and_ps(y, magnitude), acc[0]);
  }
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, _mm_max_ps(_mm_max_ps(acc[0], acc[1]), _mm_max_ps(acc[2], acc[3])));
  float peak = 0.0f;
  for (float lane : lanes) peak = std::max(peak, lane);
  for (; i < n; ++i) {
    out[i] = _mm_cvtss_f32(scale(_mm_set_ss(in[i])));
    peak = std::max(peak, std::fabs(out[i]));
  }
  return peak;
}

// in[i] x gain into out and the largest |out[i]|, in one pass: the same
// products and the same peak as the two passes would give.
float ScaledPeak(const float* in, float* out, int32_t n, float gain) {
  const __m128 g = _mm_set1_ps(gain);
  return ScaledPeakWith(in, out, n, [g](__m128 x) { return _mm_mul_ps(x, g); });
}

// The same with the product taken in double and stored as a float.
float ScaledPeak(const float* in, float* out, int32_t n, double gain) {
  const __m128d g = _mm_set1_pd(gain);
  return ScaledPeakWith(in, out, n, [g](__m128 x) {
    const __m128 low = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(x), g));
    const __m128 high = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(x, x)), g));
    return _mm_movelh_ps(low, high);
  });
}

template <class Gain>
double ScaledPeak(const double* in, double* out, int32_t n, Gain gain) {
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<double>(in[i] * static_cast<double>(gain));
  return PeakOf(out, n);
}

}  // namespace

void AEightVivaDA::ProcessBlock(float** inputs, float** outputs, int32_t frames) { Run(inputs, outputs, frames); }

void AEightVivaDA::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  std::lock_guard<std::recursive_mutex> hold(EffectLock());
  Run(inputs, outputs, frames);
}

template <class T>
void AEightVivaDA::Run(T** inputs, T** outputs, int32_t frames) {
  ++processCount_;
  ResetMeters();
  if (inputs == nullptr || outputs == nullptr || frames <= 0) return;
  // Switched off, or no buffers yet: the signal passes unchanged.
  if (Int(kOnOff) == 0 || workSize_ == 0) {
    // The input is still remembered, so that a chain switched on later starts warm.
    if (workSize_ != 0) {
      for (int32_t offset = 0; offset < frames; offset += workSize_) {
        T* piece[2] = {inputs[0] + offset, inputs[1] + offset};
        Remember(piece, std::min(workSize_, frames - offset));
      }
      running_ = true;
    }
    for (int32_t c = 0; c < 2; ++c)
      if (outputs[c] != inputs[c]) std::memmove(outputs[c], inputs[c], static_cast<size_t>(frames) * sizeof(T));
    return;
  }
  for (int32_t offset = 0; offset < frames; offset += workSize_)
    RunPiece(inputs, outputs, offset, std::min(workSize_, frames - offset));
}

void AEightVivaDA::Append(CascadeEntry* list, int32_t* count, PassStage& stage) {
  for (int32_t s = 0; s < stage.design.SectionCount(); ++s)
    list[(*count)++] = {&stage.design.Section(s), &stage.history[s], s == 0 ? stage.offset : nullptr, false, false};
}

int32_t AEightVivaDA::ListChain(CascadeEntry* list) {
  int32_t n = 0;
  if (Int(kBandOn) != 0) Append(list, &n, highPass_);
  for (int32_t s = 0; s < kStages; ++s)
    if (Int(kBandOn + 1 + s) != 0) list[n++] = {&bandSection_[s], &bandHistory_[s], nullptr, true, true};
  if (Int(kBandOn + 7) != 0) Append(list, &n, lowPass_);
  return n;
}

template <class T>
void AEightVivaDA::Remember(T* const* work, int32_t count) {
  const auto size = static_cast<int32_t>(recent_[0].size());
  // in two straight runs, up to the ring's end and from its start
  const int32_t first = std::min(count, size - recentAt_);
  for (int32_t c = 0; c < 2; ++c) {
    float* ring = recent_[c].data();
    const T* in = work[c];
    if constexpr (std::is_same_v<T, float>) {
      std::memcpy(ring + recentAt_, in, static_cast<size_t>(first) * sizeof(float));
      std::memcpy(ring, in + first, static_cast<size_t>(count - first) * sizeof(float));
    } else {
      for (int32_t i = 0; i < first; ++i) ring[recentAt_ + i] = static_cast<float>(in[i]);
      for (int32_t i = first; i < count; ++i) ring[i - first] = static_cast<float>(in[i]);
    }
  }
  recentAt_ = (recentAt_ + count) & (size - 1);
}

void AEightVivaDA::ApplyChainChange() {
  ApplyBandDesigns();
  for (auto& h : bandHistory_) h = {};
  const int32_t slopes[2] = {kGain, kGain + 7};
  PassStage* stages[2] = {&highPass_, &lowPass_};
  for (int32_t k = 0; k < 2; ++k) {
    if (Int(kBandOn + 7 * k) == 0) continue;  // a stage that is off keeps its change for later
    PassStage& stage = *stages[k];
    if (stage.pending) {
      stage.pending = false;
      stage.design.Design(static_cast<double>(SampleRateHz()), Int(slopes[k]) + 1, Display(kFreq + 7 * k));
    }
    stage.Reset();
  }
}

// A changed chain (band designs, a cut-off or a slope): the block through
// the chain as it stood and through the new one, faded from the first to
// the second. The new chain starts from the state the last kWarmFrames of
// input give it, not from silence: a cleared or an old state meeting new
// coefficients rings, and later stages of high gain lift that ringing far
// past anything either setting gives the signal.
template <class T>
void AEightVivaDA::RunChainChange(T* const* work, T* const* copy, int32_t count) {
  for (int32_t c = 0; c < 2; ++c) std::memcpy(copy[c], work[c], static_cast<size_t>(count) * sizeof(T));
  CascadeEntry list[eightband::kMaxCascade];
  int32_t n = ListChain(list);
  eightband::RunCascade(list, n, work[0], work[1], count);

  ApplyChainChange();
  T* warm[2];
  if constexpr (std::is_same_v<T, float>)
    warm[0] = floatWarm_[0].data(), warm[1] = floatWarm_[1].data();
  else
    warm[0] = doubleWarm_[0].data(), warm[1] = doubleWarm_[1].data();
  const auto mask = static_cast<int32_t>(recent_[0].size()) - 1;
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < kWarmFrames; ++i)
      warm[c][i] = static_cast<T>(recent_[c][static_cast<size_t>((recentAt_ - kWarmFrames + i) & mask)]);
  n = ListChain(list);
  eightband::RunCascade(list, n, warm[0], warm[1], kWarmFrames);
  Remember(copy, count);
  eightband::RunCascade(list, n, copy[0], copy[1], count);
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < count; ++i) {
      const T w = static_cast<T>(i) / static_cast<T>(count);
      work[c][i] = work[c][i] * (T(1) - w) + copy[c][i] * w;
    }
}

template <class T>
void AEightVivaDA::RunPiece(T** inputs, T** outputs, int32_t offset, int32_t count) {
  T* work[2];
  T* copy[2];
  if constexpr (std::is_same_v<T, float>) {
    work[0] = floatWork_[0].data(), work[1] = floatWork_[1].data();
    copy[0] = floatWork_[2].data(), copy[1] = floatWork_[3].data();
  } else {
    work[0] = doubleWork_[0].data(), work[1] = doubleWork_[1].data();
    copy[0] = doubleWork_[2].data(), copy[1] = doubleWork_[3].data();
  }
  // The input gain goes into our own buffers; the host's inputs stay as given.
  const float gainIn = static_cast<float>(inputGain_.GetIntValue()) / 1000.0f;
  double* inPeak[2] = {&peaks_.inLeft, &peaks_.inRight};
  for (int32_t c = 0; c < 2; ++c) {
    const T peak = ScaledPeak(inputs[c] + offset, work[c], count, static_cast<T>(gainIn));
    *inPeak[c] = std::max(*inPeak[c], static_cast<double>(static_cast<float>(peak)));
  }

  const bool changed = bandsChanged_ || (Int(kBandOn) != 0 && highPass_.pending) ||
                       (Int(kBandOn + 7) != 0 && lowPass_.pending);
  if (changed && running_) {
    RunChainChange(work, copy, count);
  } else {
    if (changed) ApplyChainChange();
    Remember(work, count);
    CascadeEntry list[eightband::kMaxCascade];
    eightband::RunCascade(list, ListChain(list), work[0], work[1], count);
  }

  const double gainOut = static_cast<double>(outputGain_.GetIntValue()) / 1000.0;
  double* outPeak[2] = {&peaks_.outLeft, &peaks_.outRight};
  for (int32_t c = 0; c < 2; ++c) {
    const T peak = ScaledPeak(work[c], outputs[c] + offset, count, gainOut);
    *outPeak[c] = std::max(*outPeak[c], static_cast<double>(static_cast<float>(peak)));
  }
  const int32_t spectra =
      spectrum_.Feed(outputs[0] + offset, outputs[1] + offset, count, spectrumSwitch_.value == 1.0f);
  spectrumCount_ = static_cast<uint16_t>(spectrumCount_ + spectra);
  running_ = true;
}
