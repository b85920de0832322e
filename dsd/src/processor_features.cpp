#include "ProcessorFeatures.h"

#include <cpuid.h>

namespace vxdsd {
namespace {

// Whether the system saves the SSE and AVX register state on a switch (XCR0 bits 1 and 2).
bool SystemSavesWideRegisters()
{
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (low & 6u) == 6u;
}

} // namespace

ProcessorFeatures DetectProcessorFeatures()
{
    ProcessorFeatures f;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return f;
    f.mmx = d & (1u << 23);
    f.sse = d & (1u << 25);
    f.sse2 = d & (1u << 26);
    f.sse3 = c & 1u;
    const bool osSaves = (c & (1u << 27)) && SystemSavesWideRegisters();
    f.avx = osSaves && (c & (1u << 28));
    f.fma = osSaves && (c & (1u << 12));
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d))
        f.avx2 = osSaves && (b & (1u << 5));
    return f;
}

} // namespace vxdsd
