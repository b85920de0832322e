// The engines' runs of per-value work, built twice: for the baseline
// instruction set and for AVX2, with the same bits. The choice is made once
// from what the processor has.
#pragma once

#include "eqreverb_dsp/Dither.h"

namespace laneruns {

struct Set {
    // level[i]: the limiter detector's log level of the sample pair; peak[i]:
    // the largest of level[i - 5..i], where level[-5..-1] are the ones before.
    void (*levelLogs)(const double* lineL, const double* lineR, double* level, double* peak, int n);
    // gain[i]: the limiter's gain for its limiting value.
    void (*gains)(const double* limitValue, double* gain, int n);
    // n QuantiseStereo steps on l[i], r[i]: the generators always step, the
    // samples only when on.
    void (*ditherStereo)(DitherState& state, bool off, double* l, double* r, int n);
};

const Set& Baseline();
// Null where the processor lacks AVX2.
const Set* Avx2();
const Set& Chosen();

} // namespace laneruns
