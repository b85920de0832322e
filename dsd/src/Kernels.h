// The inner loops of both conversion directions in four forms, one chosen
// per process from the processor's features.
#pragma once

#include "ProcessorFeatures.h"

namespace vxdsd {

struct PhaseEntry {
    int phase;
    int input;
};

// *out = sum over i < count of x[i] * taps[i].
using DotKernelFn = void (*)(float* out, const float* x, const float* taps, int count);
// out[e] = sum over m < T/L of x[entries[e].input + m] * tables[entries[e].phase][m]; returns count.
using PhaseKernelFn = int (*)(float* out, const float* x, const float* const* tables, int l, int t,
                              const PhaseEntry* entries, int count);

enum class KernelForm { Scalar, Sse, Sse3, Avx };

struct KernelTable {
    KernelForm form = KernelForm::Scalar;
    DotKernelFn dot = nullptr;
    PhaseKernelFn phase = nullptr;
};

// AVX where AVX or AVX2 is there, else SSE3, else SSE, else the plain loops.
KernelForm ChooseKernelForm(const ProcessorFeatures& features);
const KernelTable& KernelsOfForm(KernelForm form);
// This processor's kernels.
const KernelTable& Kernels();

// The forms, each in the file compiled for its instruction set.
const KernelTable& ScalarKernelTable();
const KernelTable& SseKernelTable();
const KernelTable& Sse3KernelTable();
const KernelTable& AvxKernelTable();

} // namespace vxdsd
