#include "Decimator.h"

namespace vxdsd {

int FilterPolyphaseBlock(const DecimationPlan& plan, const KernelTable& kernels, const float* x, float* out)
{
    return kernels.phase(out, x, plan.tablePointers.data(), plan.l, plan.tapCount, plan.entries.data(),
                         static_cast<int>(plan.entries.size()));
}

int FilterDirectBlock(const DecimationPlan& plan, const KernelTable& kernels, const float* x,
                      std::int64_t blockStart, int samples, float* out)
{
    using Wide = unsigned __int128;
    const Wide d = static_cast<Wide>(plan.dsdRate);
    const Wide r = static_cast<Wide>(plan.pcmRate);
    auto position = [&](Wide k) { return static_cast<std::int64_t>(k * d / r); };
    Wide k = (static_cast<Wide>(blockStart) * r + d - 1) / d;
    int n = 0;
    for (std::int64_t p = position(k); p < blockStart + samples; p = position(++k))
        kernels.dot(out + n++, x + (p - blockStart), plan.prototype.data(), plan.tapCount);
    return n;
}

int MaxBlockOutputs(const DecimationPlan& plan)
{
    if (plan.form == DecimationForm::Polyphase)
        return static_cast<int>(plan.entries.size());
    return static_cast<int>(static_cast<std::int64_t>(plan.blockSamples) * plan.pcmRate / plan.dsdRate) + 1;
}

} // namespace vxdsd
