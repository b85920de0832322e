// The "FMA" set's passes two complex values wide (AVX2 and FMA); used only
// where the processor has them.

#include <immintrin.h>

#include "Kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC target("avx2,fma")
#endif

#include "FmaWidePasses.h"

namespace fft {
namespace {

struct Avx2 {
  using C = __m256d;
  static constexpr int kLanes = 2;
  static C Load(const double* p) { return _mm256_loadu_pd(p); }
  static void Store(double* p, C c) { _mm256_storeu_pd(p, c); }
  static C Set1(double v) { return _mm256_set1_pd(v); }
  static C Add(C a, C b) { return _mm256_add_pd(a, b); }
  static C Sub(C a, C b) { return _mm256_sub_pd(a, b); }
  static C Mul(C a, C b) { return _mm256_mul_pd(a, b); }
  static C FmAdd(C a, C b, C c) { return _mm256_fmadd_pd(a, b, c); }
  static C FnmAdd(C a, C b, C c) { return _mm256_fnmadd_pd(a, b, c); }
  static C FmAddSub(C a, C b, C c) { return _mm256_fmaddsub_pd(a, b, c); }
  static C FmSubAdd(C a, C b, C c) { return _mm256_fmsubadd_pd(a, b, c); }
  static C PlusMinus() { return _mm256_set_pd(-1.0, 1.0, -1.0, 1.0); }  // (+1, -1) per value
  static C Swap(C a) { return _mm256_permute_pd(a, 0b0101); }
  static C MulI(C a) { return _mm256_xor_pd(Swap(a), _mm256_set_pd(0.0, -0.0, 0.0, -0.0)); }     // (-im, re)
  static C MulNegI(C a) { return _mm256_xor_pd(Swap(a), _mm256_set_pd(-0.0, 0.0, -0.0, 0.0)); }  // (im, -re)

  static Lanes<Avx2> At(const double* t, LaneIndex k) {
    const double* e0 = t + 2 * k.k0;
    if (k.step == 0) return {_mm256_broadcast_sd(e0), _mm256_broadcast_sd(e0 + 1)};
    if (k.step == 1) return {_mm256_movedup_pd(_mm256_loadu_pd(e0)), _mm256_movedup_pd(_mm256_loadu_pd(e0 + 1))};
    // the two entries side by side, then each half repeated
    const C both = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(e0)), _mm_loadu_pd(t + 2 * (k.k0 + k.step)), 1);
    return {_mm256_movedup_pd(both), _mm256_unpackhi_pd(both, both)};
  }
  // The first complex value of a, the second of b.
  static C FirstLaneFrom(C a, C b) { return _mm256_blend_pd(b, a, 0x3); }
  // Input j of groups g and g + 1, whose r inputs each lie together.
  template <int r>
  static void LoadGroups(const double* src, C* x) {
    for (int j = 0; j < r; ++j)
      x[j] = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(src + 2 * j)), _mm_loadu_pd(src + 2 * (r + j)), 1);
  }
};

// Slot 0 serves m = 2 and m = 16.
template <class R, bool kPlainFirst>
void TwoOrSixteen(double* in, double* out, const double* table, int32_t m, int32_t l) {
  if (m == 2)
    PositionsPass<Avx2, R, kPlainFirst, 2>(in, out, table, m, l);
  else
    PositionsPass<Avx2, R, kPlainFirst, 16>(in, out, table, m, l);
}

// A pass of one group of one position (n = r) is left to the scalar kernel.
template <class R, const FftKernelTable* kScalar>
void LastPass(double* in, double* out, const double* table, int32_t m, int32_t l) {
  if (l % 2 != 0)
    kScalar->slot[2](in, out, table, m, l);
  else
    GroupsPass<Avx2, R>(in, out, table, m, l);
}

// radix-4: uniform, first-plain, last, quad (uniform), first-plain; radix-8:
// general, split, last, split, split
template <class R, const FftKernelTable* kScalar, bool kSplitQuad>
constexpr FftKernelTable Table() {
  return {{&TwoOrSixteen<R, false>, &PositionsPass<Avx2, R, true, 0>, &LastPass<R, kScalar>,
           &PositionsPass<Avx2, R, kSplitQuad, 4>, &PositionsPass<Avx2, R, true, 8>}};
}

}  // namespace

const FftKernelTable kFmaWideForward4 = Table<WideRadix4<Avx2, true>, &kFmaScalarForward4, false>();
const FftKernelTable kFmaWideBackward4 = Table<WideRadix4<Avx2, false>, &kFmaScalarBackward4, false>();
const FftKernelTable kFmaWideForward8 = Table<WideRadix8<Avx2, true>, &kFmaScalarForward8, true>();
const FftKernelTable kFmaWideBackward8 = Table<WideRadix8<Avx2, false>, &kFmaScalarBackward8, true>();

}  // namespace fft

#if defined(__clang__)
#pragma clang attribute pop
#endif
