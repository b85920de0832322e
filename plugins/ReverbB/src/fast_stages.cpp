#include "reverbb/FastStages.h"

#include "FastStagesIsa.h"
#include "reverbb/NetworkKernels.h"

namespace reverbb::fast {

namespace {
bool DetectFma() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
#else
  return false;
#endif
}
}  // namespace

bool WideInUse() {
  static const bool fma = DetectFma();
  return fma && WideKernelsInUse();
}

#define REVERBB_FAST_CALL(name, ...) (WideInUse() ? avx2::name(__VA_ARGS__) : sse2::name(__VA_ARGS__))

double MaxAbs(const double* x, int32_t n) { return REVERBB_FAST_CALL(MaxAbs, x, n); }

bool UpsampleFour(framework::ConverterBiquad& l, framework::ConverterBiquad& r, const double* inL, const double* inR,
                  int32_t n, double* outL, double* outR) {
  return REVERBB_FAST_CALL(UpsampleFour, l, r, inL, inR, n, outL, outR);
}

bool Condition(Conditioning& c, const double* l, const double* r, int32_t m, double* s) {
  return REVERBB_FAST_CALL(Condition, c, l, r, m, s);
}

bool FilterDownFour(framework::ConverterBiquad& l, framework::ConverterBiquad& r, double* left, double* right,
                    int32_t at, int32_t k) {
  return REVERBB_FAST_CALL(FilterDownFour, l, r, left, right, at, k);
}

bool LowpassPair(double state[2], double a, double* left, double* right, int32_t k, bool inputsSmall) {
  return REVERBB_FAST_CALL(LowpassPair, state, a, left, right, k, inputsSmall);
}

bool InterpolatePair(double e, double output[2], const double* l, const double* r, int32_t n, double* outL,
                     double* outR) {
  return REVERBB_FAST_CALL(InterpolatePair, e, output, l, r, n, outL, outR);
}

bool DcBlockPair(double r, double previousIn[2], double previousOut[2], const double* left, const double* right,
                 double* outL, double* outR, int32_t k, bool inputsSmall) {
  return REVERBB_FAST_CALL(DcBlockPair, r, previousIn, previousOut, left, right, outL, outR, k, inputsSmall);
}

bool OutputRunFour(OutputRun& o, framework::ConverterBiquad& l, framework::ConverterBiquad& r, const double* left,
                   const double* right, int32_t k, bool inputsSmall, double* outL, double* outR) {
  return REVERBB_FAST_CALL(OutputRunFour, o, l, r, left, right, k, inputsSmall, outL, outR);
}

float GainInput(float* x, double* w, double g, int32_t frames) { return REVERBB_FAST_CALL(GainInput, x, w, g, frames); }
float GainInput(double* x, double* w, double g, int32_t frames) { return REVERBB_FAST_CALL(GainInput, x, w, g, frames); }
float MixOutput(const double* y, const float* x, float* o, double wet, double dry, double gOut, int32_t frames) {
  return REVERBB_FAST_CALL(MixOutput, y, x, o, wet, dry, gOut, frames);
}
float MixOutput(const double* y, const double* x, double* o, double wet, double dry, double gOut, int32_t frames) {
  return REVERBB_FAST_CALL(MixOutput, y, x, o, wet, dry, gOut, frames);
}

}  // namespace reverbb::fast
