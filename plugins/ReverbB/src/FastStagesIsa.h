// The fast stages once per instruction set, each build in a namespace of its
// own so that nothing of one can stand in for the other at link time.
#pragma once

#include <cstdint>

#include "reverbb/FastStages.h"

#define REVERBB_FAST_DECLARE(isa)                                                                             \
  namespace reverbb::fast::isa {                                                                              \
  double MaxAbs(const double* x, int32_t n);                                                                  \
  bool UpsampleFour(framework::ConverterBiquad& l, framework::ConverterBiquad& r, const double* inL,           \
                    const double* inR, int32_t n, double* outL, double* outR);                                \
  bool Condition(Conditioning& c, const double* l, const double* r, int32_t m, double* s);                    \
  bool FilterDownFour(framework::ConverterBiquad& l, framework::ConverterBiquad& r, double* left, double* right, \
                      int32_t at, int32_t k);                                                                  \
  bool LowpassPair(double state[2], double a, double* left, double* right, int32_t k, bool inputsSmall);      \
  bool InterpolatePair(double e, double output[2], const double* l, const double* r, int32_t n, double* outL,  \
                       double* outR);                                                                          \
  bool DcBlockPair(double r, double previousIn[2], double previousOut[2], const double* left,                 \
                   const double* right, double* outL, double* outR, int32_t k, bool inputsSmall);             \
  float GainInput(float* x, double* w, double g, int32_t frames);                                              \
  float GainInput(double* x, double* w, double g, int32_t frames);                                             \
  float MixOutput(const double* y, const float* x, float* o, double wet, double dry, double gOut,              \
                  int32_t frames);                                                                              \
  float MixOutput(const double* y, const double* x, double* o, double wet, double dry, double gOut,            \
                  int32_t frames);                                                                              \
  bool OutputRunFour(OutputRun& o, framework::ConverterBiquad& l, framework::ConverterBiquad& r,               \
                     const double* left, const double* right, int32_t k, bool inputsSmall, double* outL,       \
                     double* outR);                                                                            \
  }

REVERBB_FAST_DECLARE(sse2)
REVERBB_FAST_DECLARE(avx2)
