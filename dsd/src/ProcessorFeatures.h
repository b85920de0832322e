// The instruction-set extensions that choose the codec's kernels.
#pragma once

namespace vxdsd {

struct ProcessorFeatures {
    bool mmx = false;
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    bool avx = false;  // with the system saving the wide registers
    bool avx2 = false;
    bool fma = false; // with the system saving the wide registers
};

// CPUID leaves 1 and 7; the MMX and SSE2 flags are recorded only.
ProcessorFeatures DetectProcessorFeatures();

} // namespace vxdsd
