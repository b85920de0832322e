#include "Kernels.h"

namespace vxdsd {
namespace {

void DotScalar(float* out, const float* x, const float* taps, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += x[i] * taps[i];
    *out = sum;
}

int PhaseScalar(float* out, const float* x, const float* const* tables, int l, int t, const PhaseEntry* entries,
                int count)
{
    const int taps = t / l;
    for (int e = 0; e < count; ++e)
        DotScalar(out + e, x + entries[e].input, tables[entries[e].phase], taps);
    return count;
}

} // namespace

const KernelTable& ScalarKernelTable()
{
    static const KernelTable table{KernelForm::Scalar, &DotScalar, &PhaseScalar};
    return table;
}

KernelForm ChooseKernelForm(const ProcessorFeatures& f)
{
    if (f.avx || f.avx2)
        return KernelForm::Avx;
    if (f.sse3)
        return KernelForm::Sse3;
    if (f.sse)
        return KernelForm::Sse;
    return KernelForm::Scalar;
}

const KernelTable& KernelsOfForm(KernelForm form)
{
    switch (form) {
    case KernelForm::Avx:
        return AvxKernelTable();
    case KernelForm::Sse3:
        return Sse3KernelTable();
    case KernelForm::Sse:
        return SseKernelTable();
    case KernelForm::Scalar:
        break;
    }
    return ScalarKernelTable();
}

const KernelTable& Kernels()
{
    static const KernelTable& table = KernelsOfForm(ChooseKernelForm(DetectProcessorFeatures()));
    return table;
}

} // namespace vxdsd
