// The inner loops of both conversion directions, chosen once per process
// from the processor's features.
#pragma once

namespace vxdsd {

struct PhaseEntry {
    int phase;
    int input;
};

using DotKernelFn = void (*)(float* out, const float* x, const float* taps, int count);
// out[e] = sum over m < T/L of x[entries[e].input + m] * tables[entries[e].phase][m].
using PhaseKernelFn = int (*)(float* out, const float* x, const float* const* tables, int l, int t,
                              const PhaseEntry* entries, int count);

struct KernelTable {
    bool avx = false;
    DotKernelFn dot = nullptr;
    PhaseKernelFn phase = nullptr;
};

// The vector forms when the processor has AVX, else the plain loops.
const KernelTable& Kernels();
// The plain loops, whatever the processor.
const KernelTable& ScalarKernels();

} // namespace vxdsd
