#include "Decimator.h"

#include <algorithm>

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

bool UsesByteTable(const DecimationPlan& plan)
{
    return plan.form == DecimationForm::Polyphase && plan.l == 1 && plan.m % 8 == 0 && plan.History() % 8 == 0;
}

std::vector<float> BuildByteTable(const DecimationPlan& plan, bool lsbFirst)
{
    const int groups = plan.History() / 8;
    std::vector<float> table(static_cast<std::size_t>(groups) * 256);
    const float* taps = plan.tablePointers[0];
    for (int k = 0; k < groups; ++k)
        for (int b = 0; b < 256; ++b) {
            float sum = 0;
            for (int j = 0; j < 8; ++j) {
                const int bit = lsbFirst ? (b >> j) & 1 : (b >> (7 - j)) & 1;
                sum += bit ? taps[8 * k + j] : -taps[8 * k + j];
            }
            table[static_cast<std::size_t>(k * 256 + b)] = sum;
        }
    return table;
}

int FilterBytes(const DecimationPlan& plan, const std::vector<float>& table, const unsigned char* bytes,
                bool withHistory, float* out)
{
    const int groups = plan.History() / 8;
    const int count = static_cast<int>(plan.entries.size());
    for (int e = 0; e < count; ++e) {
        const int first = plan.entries[static_cast<std::size_t>(e)].input / 8;
        const int start = withHistory ? 0 : std::max(0, groups - first);
        const unsigned char* window = bytes + first;
        const float* t = table.data();
        // Four running sums keep the additions from waiting on each other.
        float sum[4] = {};
        int k = start;
        for (; k + 4 <= groups; k += 4)
            for (int j = 0; j < 4; ++j)
                sum[j] += t[(k + j) * 256 + window[k + j]];
        for (; k < groups; ++k)
            sum[0] += t[k * 256 + window[k]];
        out[e] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    }
    return count;
}

int MaxBlockOutputs(const DecimationPlan& plan)
{
    if (plan.form == DecimationForm::Cascade)
        return CascadeMaxFrames(*plan.cascade, plan.blockSamples);
    if (plan.form == DecimationForm::Polyphase)
        return static_cast<int>(plan.entries.size());
    return static_cast<int>(static_cast<std::int64_t>(plan.blockSamples) * plan.pcmRate / plan.dsdRate) + 1;
}

} // namespace vxdsd
