// The engines' fast forms of their recursive stages: the converter's filters
// advanced a host frame at a time, and the one-pole filters, DC blockers and
// the pre-delay lines' interpolation in look-ahead form. They order the arithmetic otherwise than the one-frame
// steps, so their output is within rounding of those steps, not their bits;
// each refuses (false, nothing touched) a piece whose values or states are
// not all finite and within kFastLimit, where no step of either form can
// overflow, so the steps' "0 when not finite" never acts where a fast form
// runs. An AVX2 and FMA build is chosen where the processor has both.
#pragma once

#include <cstdint>

#include "framework/dsp/SamplingRateConverter.h"

namespace reverbb::fast {

// Far below overflow: a piece's stages grow their values by far less than
// 1e150 before the next check.
constexpr double kFastLimit = 1e150;

// Whether the AVX2 and FMA build runs: the processor has both and the wide
// kernels are not turned off.
bool WideInUse();

// The largest magnitude of x[0..n); infinity when one is not a number.
double MaxAbs(const double* x, int32_t n);

// The up stage at the factor 4, both channels: n host frames of inL, inR
// times 4 followed by three zeros through each channel's filter, into 4n
// frames of outL, outR.
bool UpsampleFour(framework::ConverterBiquad& l, framework::ConverterBiquad& r, const double* inL, const double* inR,
                  int32_t n, double* outL, double* outR);

// The input conditioning of m frames: l + r through a DC blocker of radius
// r (its previous input and output), then s = gain * ((1 - a) y - a s)
// into s[0..m).
struct Conditioning {
  double r, previousIn, previousOut;
  double a, gain, state;
};
bool Condition(Conditioning& c, const double* l, const double* r, int32_t m, double* s);

// The down stage's filters at the factor 4 over frames at..at+k of the
// block's l and r, in place: only the frames a multiple of 4 from the
// block's start, which the decimation keeps, get their filtered values.
bool FilterDownFour(framework::ConverterBiquad& l, framework::ConverterBiquad& r, double* left, double* right,
                    int32_t at, int32_t k);

// Two one-pole low-passes side by side, t = a t + (1 - a) u, in place.
// inputsSmall: the caller knows every input within kFastLimit, so they are
// not scanned (as for DcBlockPair).
bool LowpassPair(double state[2], double a, double* left, double* right, int32_t k, bool inputsSmall);

// The pre-delay lines' interpolation between neighbouring slots over n
// frames, out = first + (second - out) e, first l[j] and second l[j + 1]
// (r likewise), into outL, outR.
bool InterpolatePair(double e, double output[2], const double* l, const double* r, int32_t n, double* outL,
                     double* outR);

// Two DC blockers side by side, y = (x - previous x) + r y, from left,
// right into outL, outR (the same arrays or apart).
bool DcBlockPair(double r, double previousIn[2], double previousOut[2], const double* left, const double* right,
                 double* outL, double* outR, int32_t k, bool inputsSmall);

// DcBlockPair into the pre-delay lines, InterpolatePair from their taps and
// FilterDownFour of the result in one pass over k frames, k a multiple of 4
// and the piece on the down stage's groups; for an all-wet mix over one
// steady run of the lines. The down stage's outputs go to outL[0], outL[4]...
struct OutputRun {
  double r, previousIn[2], previousOut[2];  // the DC blockers
  double* lines[2];                         // the pre-delay lines
  int32_t write, first;                     // the write slot and the first tap, neither wrapping in the run
  double e, output[2];                      // the interpolation
};
bool OutputRunFour(OutputRun& o, framework::ConverterBiquad& l, framework::ConverterBiquad& r, const double* left,
                   const double* right, int32_t k, bool inputsSmall, double* outL, double* outR);

// The effect's loops over a host block, with the values of their one-frame
// forms on every build: the input times g into the host's buffer x (the dry
// signal of the mix) and the engine's w; and (wet y + dry x) gOut into the
// host's output o. Each answers the largest magnitude it wrote, as a float,
// NaN passed over.
float GainInput(float* x, double* w, double g, int32_t frames);
float GainInput(double* x, double* w, double g, int32_t frames);
float MixOutput(const double* y, const float* x, float* o, double wet, double dry, double gOut, int32_t frames);
float MixOutput(const double* y, const double* x, double* o, double wet, double dry, double gOut, int32_t frames);

}  // namespace reverbb::fast
