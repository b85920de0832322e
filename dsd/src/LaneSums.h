// The cascade's second stage where it keeps the middle rate or doubles it:
// eight frames of a phase side by side in one vector, so that the
// multiply-adds need no sums across lanes and each tap is loaded once for
// many frames.
#pragma once

namespace vxdsd {

// Frames f < count of a second stage with l (1 or 2) phases and a step of
// one grid position: frame f is at grid position phase + f, and sums
// x[input + (phase + f) / l + m] x tables[(phase + f) % l][m] over m < taps
// as one chain of fused multiply-adds in m's order, wherever it falls.
// Returns count. Needs AVX2 and FMA.
int LaneSumsFma(float* out, const float* x, const float* const* tables, int l, int taps, int input, int phase,
                int count);

// Frames f < count of a second stage with l phases and a step of m grid
// positions: frame f is at grid position phase + f x m and sums
// x[input + (phase + f x m) / l + j] x tables[(phase + f x m) % l][j] over
// j < taps, as one chain of fused multiply-adds in j's order, wherever it
// falls. Frames l apart share a phase and lie m inputs apart: 64 of them go
// side by side, their inputs copied into lanes first. x holds xCount
// floats; work holds PeriodSumsWork(m, taps) floats on a 32-byte boundary.
// Returns count. Needs AVX2 and FMA.
int PeriodSumsFma(float* out, const float* x, int xCount, const float* const* tables, int l, int m, int taps,
                  int input, int phase, int count, float* work);
int PeriodSumsWork(int m, int taps);

} // namespace vxdsd
