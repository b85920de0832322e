#include "impulsereverb/FftPair.h"

#include <immintrin.h>

#include <cstring>

#include "impulsereverb/SpectrumProducts.h"

namespace impulsereverb {

namespace {

#define IMPULSEREVERB_AVX2 __attribute__((target("avx2")))

// Odd lanes' signs: the imaginary parts of two interleaved complex values.
IMPULSEREVERB_AVX2 inline __m256d ImaginarySigns() { return _mm256_set_pd(-0.0, 0.0, -0.0, 0.0); }

// Two registers of two interleaved complex values each (bins k .. k + 3)
// into four real parts and four imaginary parts.
IMPULSEREVERB_AVX2 inline void Split(__m256d a, __m256d b, __m256d* re, __m256d* im) {
  *re = _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xD8);
  *im = _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xD8);
}

// The reverse: four bins' parts into two registers of interleaved values.
IMPULSEREVERB_AVX2 inline void Join(__m256d re, __m256d im, __m256d* a, __m256d* b) {
  const __m256d lo = _mm256_unpacklo_pd(re, im), hi = _mm256_unpackhi_pd(re, im);
  *a = _mm256_permute2f128_pd(lo, hi, 0x20);
  *b = _mm256_permute2f128_pd(lo, hi, 0x31);
}

// Bins 0 .. stride - 1 of L and R from Z = FFT(l + i r), with Z[n] = Z[0]
// kept past the end: each mirror bin n - k read in reverse order.
IMPULSEREVERB_AVX2 void UntangleAvx2(const double* w, int32_t n, int32_t stride, double* sl, double* sr) {
  const __m256d half = _mm256_set1_pd(0.5), signs = ImaginarySigns();
  for (int32_t k = 0; k < stride; k += 4) {
    const __m256d a[2] = {_mm256_load_pd(w + 2 * k), _mm256_load_pd(w + 2 * k + 4)};
    // bins n - k, n - k - 1 and n - k - 2, n - k - 3
    const __m256d hi = _mm256_loadu_pd(w + 2 * (n - k - 1)), lo = _mm256_loadu_pd(w + 2 * (n - k - 3));
    const __m256d mirror[2] = {_mm256_permute2f128_pd(hi, hi, 1), _mm256_permute2f128_pd(lo, lo, 1)};
    __m256d l[2], r[2];
    for (int j = 0; j < 2; ++j) {
      const __m256d c = _mm256_xor_pd(mirror[j], signs);
      l[j] = _mm256_mul_pd(half, _mm256_add_pd(a[j], c));
      // (Z - conj Z') / 2i: the difference's parts swapped, the new imaginary one negated
      r[j] = _mm256_mul_pd(half, _mm256_xor_pd(_mm256_permute_pd(_mm256_sub_pd(a[j], c), 5), signs));
    }
    __m256d re, im;
    Split(l[0], l[1], &re, &im);
    _mm256_store_pd(sl + k, re);
    _mm256_store_pd(sl + stride + k, im);
    Split(r[0], r[1], &re, &im);
    _mm256_store_pd(sr + k, re);
    _mm256_store_pd(sr + stride + k, im);
  }
}

IMPULSEREVERB_AVX2 void CopyBinsAvx2(const double* w, int32_t stride, double* spectrum) {
  for (int32_t k = 0; k < stride; k += 4) {
    __m256d re, im;
    Split(_mm256_load_pd(w + 2 * k), _mm256_load_pd(w + 2 * k + 4), &re, &im);
    _mm256_store_pd(spectrum + k, re);
    _mm256_store_pd(spectrum + stride + k, im);
  }
}

// W = L + i R for bins 0 .. n / 2, and past them the mirrors
// W[n - k] = conj L[k] + i conj R[k].
IMPULSEREVERB_AVX2 void JoinAvx2(const double* sl, const double* sr, int32_t n, int32_t stride, double* w) {
  const double *li = sl + stride, *ri = sr + stride;
  int32_t k = 0;
  for (; k + 4 <= n / 2; k += 4) {
    const __m256d lr = _mm256_load_pd(sl + k), lim = _mm256_load_pd(li + k);
    const __m256d rr = _mm256_load_pd(sr + k), rim = _mm256_load_pd(ri + k);
    __m256d a, b;
    Join(_mm256_sub_pd(lr, rim), _mm256_add_pd(lim, rr), &a, &b);
    _mm256_store_pd(w + 2 * k, a);
    _mm256_store_pd(w + 2 * k + 4, b);
  }
  for (; k <= n / 2; ++k) {
    w[2 * k] = sl[k] - ri[k];
    w[2 * k + 1] = li[k] + sr[k];
  }
  for (k = 1; k + 4 <= n / 2; k += 4) {
    const __m256d lr = _mm256_loadu_pd(sl + k), lim = _mm256_loadu_pd(li + k);
    const __m256d rr = _mm256_loadu_pd(sr + k), rim = _mm256_loadu_pd(ri + k);
    __m256d a, b;  // bins k, k + 1 and k + 2, k + 3, stored at their mirrors in reverse
    Join(_mm256_add_pd(lr, rim), _mm256_sub_pd(rr, lim), &a, &b);
    _mm256_storeu_pd(w + 2 * (n - k - 1), _mm256_permute2f128_pd(a, a, 1));
    _mm256_storeu_pd(w + 2 * (n - k - 3), _mm256_permute2f128_pd(b, b, 1));
  }
  for (; k < n / 2; ++k) {
    w[2 * (n - k)] = sl[k] + ri[k];
    w[2 * (n - k) + 1] = sr[k] - li[k];
  }
}

// out (+)= w's real and imaginary parts times scale, n values each.
template <bool kAdd>
IMPULSEREVERB_AVX2 void ScaleOutAvx2(const double* w, int32_t n, double scale, double* outL, double* outR) {
  const __m256d s = _mm256_set1_pd(scale);
  for (int32_t k = 0; k < n; k += 4) {
    __m256d re, im;
    Split(_mm256_load_pd(w + 2 * k), _mm256_load_pd(w + 2 * k + 4), &re, &im);
    re = _mm256_mul_pd(re, s);
    im = _mm256_mul_pd(im, s);
    if constexpr (kAdd) {
      re = _mm256_add_pd(_mm256_loadu_pd(outL + k), re);
      im = _mm256_add_pd(_mm256_loadu_pd(outR + k), im);
    }
    _mm256_storeu_pd(outL + k, re);
    _mm256_storeu_pd(outR + k, im);
  }
}

void Untangle(const double* w, int32_t n, int32_t stride, double* sl, double* sr) {
  double* li = sl + stride;
  double* ri = sr + stride;
  for (int32_t k = 0; k <= n / 2; ++k) {
    const double zr = w[2 * k], zi = w[2 * k + 1], cr = w[2 * (n - k)], ci = -w[2 * (n - k) + 1];
    sl[k] = 0.5 * (zr + cr);
    li[k] = 0.5 * (zi + ci);
    sr[k] = 0.5 * (zi - ci);
    ri[k] = -0.5 * (zr - cr);
  }
}

void JoinPlain(const double* sl, const double* sr, int32_t n, int32_t stride, double* w) {
  const double *li = sl + stride, *ri = sr + stride;
  for (int32_t k = 0; k <= n / 2; ++k) {
    w[2 * k] = sl[k] - ri[k];
    w[2 * k + 1] = li[k] + sr[k];
  }
  for (int32_t k = 1; k < n / 2; ++k) {
    w[2 * (n - k)] = sl[k] + ri[k];
    w[2 * (n - k) + 1] = sr[k] - li[k];
  }
}

}  // namespace

bool FftPair::Create(int32_t n) {
  if (n == n_) return true;
  Destroy();
  // one complex value past the end repeats the first: Z[n] = Z[0]
  if (!work_.Assign(static_cast<size_t>(2 * n + 4))) return false;
  forward_ = fft::CreateFftPlanLocked(n, work_.data(), work_.data(), fft::kFftForward, fft::FFT_ESTIMATE);
  backward_ = fft::CreateFftPlanLocked(n, work_.data(), work_.data(), fft::kFftBackward, fft::FFT_ESTIMATE);
  if (forward_ == nullptr || backward_ == nullptr) {
    Destroy();
    return false;
  }
  n_ = n;
  stride_ = SpectrumStride(n);
  return true;
}

void FftPair::Destroy() {
  if (forward_ != nullptr) fft::DestroyFftPlanLocked(forward_);
  if (backward_ != nullptr) fft::DestroyFftPlanLocked(backward_);
  forward_ = backward_ = nullptr;
  work_.Release();
  n_ = stride_ = 0;
}

void FftPair::ForwardBoth(const double* left, const double* right, int32_t count, double* sl, double* sr) {
  double* w = work_.data();
  for (int32_t k = 0; k < count; ++k) {
    w[2 * k] = left[k];
    w[2 * k + 1] = right[k];
  }
  std::memset(w + 2 * count, 0, sizeof(double) * 2 * static_cast<size_t>(n_ - count));
  fft::ExecuteFftPlan(forward_);
  w[2 * n_] = w[0];
  w[2 * n_ + 1] = w[1];
  // L[k] = (Z[k] + conj Z[n-k]) / 2, R[k] = (Z[k] - conj Z[n-k]) / 2i
  if (WideKernelsInUse())
    UntangleAvx2(w, n_, stride_, sl, sr);
  else
    Untangle(w, n_, stride_, sl, sr);
  ClearPadding(sl);
  ClearPadding(sr);
}

void FftPair::Forward(const double* samples, int32_t count, double* spectrum) {
  double* w = work_.data();
  for (int32_t k = 0; k < count; ++k) {
    w[2 * k] = samples[k];
    w[2 * k + 1] = 0.0;
  }
  std::memset(w + 2 * count, 0, sizeof(double) * 2 * static_cast<size_t>(n_ - count));
  fft::ExecuteFftPlan(forward_);
  if (WideKernelsInUse()) {
    CopyBinsAvx2(w, stride_, spectrum);
  } else {
    for (int32_t k = 0; k <= n_ / 2; ++k) {
      spectrum[k] = w[2 * k];
      spectrum[stride_ + k] = w[2 * k + 1];
    }
  }
  ClearPadding(spectrum);
}

void FftPair::BackwardBoth(const double* sl, const double* sr, double* outL, double* outR, bool add) {
  double* w = work_.data();
  const bool wide = WideKernelsInUse();
  if (wide)
    JoinAvx2(sl, sr, n_, stride_, w);
  else
    JoinPlain(sl, sr, n_, stride_, w);
  fft::ExecuteFftPlan(backward_);
  const double scale = 1.0 / (2.0 * n_);
  if (wide) {
    if (add)
      ScaleOutAvx2<true>(w, n_, scale, outL, outR);
    else
      ScaleOutAvx2<false>(w, n_, scale, outL, outR);
    return;
  }
  for (int32_t k = 0; k < n_; ++k) {
    outL[k] = (add ? outL[k] : 0.0) + w[2 * k] * scale;
    outR[k] = (add ? outR[k] : 0.0) + w[2 * k + 1] * scale;
  }
}

void FftPair::ClearPadding(double* spectrum) const {
  for (int32_t k = n_ / 2 + 1; k < stride_; ++k) spectrum[k] = spectrum[stride_ + k] = 0.0;
}

}  // namespace impulsereverb
