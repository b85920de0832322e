// The networks' wide loops over a piece of a block: the comb lines' reads
// summed, the comb lines stepped, and runs of plain allpasses. Each has
// an SSE2 form and an AVX2 form chosen once at run time; every lane does the
// one-value step's operations in its order, so both forms give the same bits.
// The comb lines' fast form (AVX2 and FMA, for lines the engine lets run it)
// orders the loop filter's arithmetic otherwise, within rounding.
#pragma once

#include <cstdint>

#include "reverbb/NetworkParts.h"

#if !defined(__SSE2__)
#error "the reverb networks' loops need SSE2"
#endif

namespace reverbb {

// Whether the processor has AVX2.
bool WideKernelsAvailable();
// The AVX2 forms are used when available and not turned off here; for tests
// of the narrower form.
void UseWideKernels(bool on);
bool WideKernelsInUse();

// The engines' fast forms may order the arithmetic of their recursions
// otherwise than the one-frame steps (output within rounding of theirs);
// turned off, every piece runs the one-frame steps, whose bits the pinned
// output tests hold.
void UseFastForms(bool on);
bool FastFormsInUse();

// For each of k frames, the delayed values of lines[0..count), non-finite
// ones as 0, added in line order from 0 into sum. Runs before the lines
// are stepped over the same frames; true when every value read was finite.
bool SumCombReads(const CombRun* lines, int32_t count, double* sum, int32_t k);

// Steps lines[0..count) over k frames, each taking input u; count is
// even. readsFinite: SumCombReads found every value these steps read
// finite, so they need not check them again.
void StepCombLines(CombRun* lines, int32_t count, const double* u, int32_t k, bool readsFinite);

// SumCombReads of lines[0..count/2) into left and of the rest into right,
// then StepCombLines, in one pass, for lines that may run their fast form
// (CombLine::UseFastForm); false, with nothing done, where it does not
// apply.
bool SumAndStepCombLines(CombRun* lines, int32_t count, const double* u, int32_t k, double* left, double* right);

// Runs x through runs[0], then runs[1]... in the plain form, in place, k
// frames; a run may wrap its lines any number of times. readsFinite: every
// value the lines hold is known finite, so the reads need no check.
void RunPlainAllpasses(AllpassRun* runs, int32_t count, double* x, int32_t k, bool readsFinite = false);

}  // namespace reverbb
