// The "FMA" set's passes four complex values wide (AVX-512 F and DQ); used
// only where the processor has them. Shapes that do not fill four lanes (m = 2,
// a last pass of fewer than four groups) run the two-wide kernels.

#include <immintrin.h>

#include "Kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma,avx512f,avx512dq"))), apply_to = function)
#else
#pragma GCC target("avx2,fma,avx512f,avx512dq")
#endif

#include "FmaWidePasses.h"

namespace fft {
namespace {

struct Avx512FirstLanePlain;

struct Avx512 {
  using C = __m512d;
  using FirstLanePlain = Avx512FirstLanePlain;
  static constexpr int kLanes = 4;
  static C Load(const double* p) { return _mm512_loadu_pd(p); }
  static void Store(double* p, C c) { _mm512_storeu_pd(p, c); }
  static C Set1(double v) { return _mm512_set1_pd(v); }
  static C Add(C a, C b) { return _mm512_add_pd(a, b); }
  static C Sub(C a, C b) { return _mm512_sub_pd(a, b); }
  static C Mul(C a, C b) { return _mm512_mul_pd(a, b); }
  static C FmAdd(C a, C b, C c) { return _mm512_fmadd_pd(a, b, c); }
  static C FnmAdd(C a, C b, C c) { return _mm512_fnmadd_pd(a, b, c); }
  static C FmAddSub(C a, C b, C c) { return _mm512_fmaddsub_pd(a, b, c); }
  static C FmSubAdd(C a, C b, C c) { return _mm512_fmsubadd_pd(a, b, c); }
  static C PlusMinus() { return _mm512_set_pd(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0, -1.0, 1.0); }  // (+1, -1) per value
  static C Swap(C a) { return _mm512_shuffle_pd(a, a, 0x55); }
  static C MulI(C a) { return _mm512_xor_pd(Swap(a), _mm512_set_pd(0.0, -0.0, 0.0, -0.0, 0.0, -0.0, 0.0, -0.0)); }
  static C MulNegI(C a) { return _mm512_xor_pd(Swap(a), _mm512_set_pd(-0.0, 0.0, -0.0, 0.0, -0.0, 0.0, -0.0, 0.0)); }

  static Lanes<Avx512> Split(C v) { return {_mm512_movedup_pd(v), _mm512_unpackhi_pd(v, v)}; }
  static Lanes<Avx512> At(const double* t, LaneIndex k) {
    const double* e0 = t + 2 * k.k0;
    if (k.step == 0) return {_mm512_set1_pd(e0[0]), _mm512_set1_pd(e0[1])};
    if (k.step == 1) return {_mm512_movedup_pd(_mm512_loadu_pd(e0)), _mm512_movedup_pd(_mm512_loadu_pd(e0 + 1))};
    if (k.step == 2) {
      // the even ones of entries k0 ... k0 + 7, each half duplicated as it is loaded
      const __m512i even = _mm512_set_epi64(13, 12, 9, 8, 5, 4, 1, 0);
      const auto pick = [&](const double* p) {
        return _mm512_permutex2var_pd(_mm512_movedup_pd(_mm512_loadu_pd(p)), even,
                                      _mm512_movedup_pd(_mm512_loadu_pd(p + 8)));
      };
      return {pick(e0), pick(e0 + 1)};
    }
    const int32_t s = 2 * k.step;
    const __m256d lo = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(e0)), _mm_loadu_pd(e0 + s), 1);
    const __m256d hi = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(e0 + 2 * s)), _mm_loadu_pd(e0 + 3 * s), 1);
    return Split(_mm512_insertf64x4(_mm512_castpd256_pd512(lo), hi, 1));
  }
  // Four rows of four values turned into four columns.
  static void Transpose(const C* rows, C* columns) {
    const C t0 = _mm512_shuffle_f64x2(rows[0], rows[1], 0x44), t1 = _mm512_shuffle_f64x2(rows[0], rows[1], 0xEE);
    const C t2 = _mm512_shuffle_f64x2(rows[2], rows[3], 0x44), t3 = _mm512_shuffle_f64x2(rows[2], rows[3], 0xEE);
    columns[0] = _mm512_shuffle_f64x2(t0, t2, 0x88);
    columns[1] = _mm512_shuffle_f64x2(t0, t2, 0xDD);
    columns[2] = _mm512_shuffle_f64x2(t1, t3, 0x88);
    columns[3] = _mm512_shuffle_f64x2(t1, t3, 0xDD);
  }
  // Input j of groups g ... g + 3, whose r inputs each lie together: four
  // rows of four values turned into four columns, per four inputs.
  template <int r>
  static void LoadGroups(const double* src, C* x) {
    for (int c = 0; c < r / 4; ++c) {
      const C rows[4] = {_mm512_loadu_pd(src + 2 * (4 * c)), _mm512_loadu_pd(src + 2 * (r + 4 * c)),
                         _mm512_loadu_pd(src + 2 * (2 * r + 4 * c)), _mm512_loadu_pd(src + 2 * (3 * r + 4 * c))};
      Transpose(rows, x + 4 * c);
    }
  }
  // The first complex value of a, the other three of b.
  static C FirstLaneFrom(C a, C b) { return _mm512_mask_blend_pd(0x03, b, a); }
};

// Four wide, with twiddle products that leave the first lane's value exactly
// as it is: its entries read as 1 and its swapped term as the zero that adds
// or subtracts nothing, sign of zero included.
struct Avx512FirstLanePlain : Avx512 {
  static Lanes<Avx512FirstLanePlain> At(const double* t, LaneIndex k) {
    const Lanes<Avx512> entries = Avx512::At(t, k);
    const C one = _mm512_set1_pd(1.0);
    return {FirstLaneFrom(one, entries.first), FirstLaneFrom(one, entries.second)};
  }
  template <bool kFwd>
  static C TwiddleSwap(C a) {
    // forward adds it to the real part and subtracts it from the imaginary, backward the reverse
    const C zero = kFwd ? _mm512_set_pd(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.0)
                        : _mm512_set_pd(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.0, 0.0);
    return _mm512_mask_shuffle_pd(zero, 0xFC, a, a, 0x55);
  }
};

// Slot 0 serves m = 2 (two wide) and m = 16.
template <class R, bool kPlainFirst, const FftKernelTable* kTwoWide>
void TwoOrSixteen(double* in, double* out, const double* table, int32_t m, int32_t l) {
  if (m == 2)
    kTwoWide->slot[0](in, out, table, m, l);
  else
    PositionsPass<Avx512, R, kPlainFirst, 16>(in, out, table, m, l);
}

template <class R, const FftKernelTable* kTwoWide>
void LastPass(double* in, double* out, const double* table, int32_t m, int32_t l) {
  if (l % 4 != 0)
    kTwoWide->slot[2](in, out, table, m, l);
  else
    GroupsPass<Avx512, R>(in, out, table, m, l);
}

template <class R, const FftKernelTable* kTwoWide, bool kSplitQuad>
constexpr FftKernelTable Table() {
  return {{&TwoOrSixteen<R, false, kTwoWide>, &PositionsPass<Avx512, R, true, 0>, &LastPass<R, kTwoWide>,
           &PositionsPass<Avx512, R, kSplitQuad, 4>, &PositionsPass<Avx512, R, true, 8>}};
}

}  // namespace

const FftKernelTable kFmaAvx512Forward4 = Table<WideRadix4<Avx512, true>, &kFmaWideForward4, false>();
const FftKernelTable kFmaAvx512Backward4 = Table<WideRadix4<Avx512, false>, &kFmaWideBackward4, false>();
const FftKernelTable kFmaAvx512Forward8 = Table<WideRadix8<Avx512, true>, &kFmaWideForward8, true>();
const FftKernelTable kFmaAvx512Backward8 = Table<WideRadix8<Avx512, false>, &kFmaWideBackward8, true>();
const FftWholeKernel kFmaAvx512Whole128Forward = &Whole128<Avx512, true>;
const FftWholeKernel kFmaAvx512Whole128Backward = &Whole128<Avx512, false>;

}  // namespace fft

#if defined(__clang__)
#pragma clang attribute pop
#endif
