#include "DecimationPlan.h"

#include "KaiserDesign.h"
#include "RateFamilies.h"

#include <algorithm>
#include <cmath>

namespace vxdsd {
namespace {

bool IsPowerOfTwoRatio(int dsd, int pcm)
{
    for (int k = 0; k <= 8; ++k)
        if (static_cast<std::int64_t>(pcm) << k == dsd)
            return true;
    return false;
}

struct Ratio {
    int l, m, w, k;
    DecimationForm form;
};

// The pairs the cascade does not take: DSD rates outside its families and
// PCM rates outside the 44.1 and 48 kHz doublings it serves.
Ratio ChooseRatio(int dsd, int pcm, int callerBlock)
{
    if (FamilyBase(dsd, 11) == FamilyBase(pcm, 6)) {
        const int m = dsd / pcm;
        const auto form = IsPowerOfTwoRatio(dsd, pcm) ? DecimationForm::Polyphase : DecimationForm::Direct;
        return {1, m, 65536 / m, callerBlock, form};
    }
    return {dsd / pcm, 1, 8192, callerBlock, DecimationForm::Direct};
}

DecimationPlan MakePlan(int dsd, int pcm, int callerBlock)
{
    if (UsesCascade(dsd, pcm)) {
        DecimationPlan plan;
        plan.dsdRate = dsd;
        plan.pcmRate = pcm;
        plan.form = DecimationForm::Cascade;
        plan.cascade = MakeCascade(dsd, pcm);
        plan.l = plan.cascade->l2;
        plan.m = plan.cascade->m1 * plan.cascade->m2;
        plan.blockSamples = (std::max(callerBlock, 8) + 7) / 8 * 8;
        return plan;
    }
    const Ratio r = ChooseRatio(dsd, pcm, callerBlock);
    DecimationPlan plan;
    plan.dsdRate = dsd;
    plan.pcmRate = pcm;
    plan.l = r.l;
    plan.m = r.m;
    plan.blockSamples = r.k;
    plan.form = r.form;

    // The direct form filters at the DSD rate itself.
    const double designRate = r.m == 1 ? dsd : static_cast<double>(r.l) * dsd;
    const KaiserLowpass design = DesignKaiserLowpass(dsd, designRate, pcm / 2.0, 8 * r.l, 90.0, r.w);
    plan.tapCount = design.tapCount;
    plan.prototype.assign(static_cast<std::size_t>(plan.tapCount + r.l), 0.0f);
    const float scale = r.m == 1 ? 1.0f : static_cast<float>(r.l);
    double sum = 0;
    for (std::size_t i = 0; i < design.taps.size() && i < plan.prototype.size(); ++i) {
        plan.prototype[i] = static_cast<float>(design.taps[i]) * scale;
        sum += plan.prototype[i];
    }
    // Half modulation (a DSD signal of mean +-0.5) comes out at full scale,
    // whatever the design's length and window did to the taps' sum; in the
    // polyphase form L phases share the prototype.
    const int phases = r.form == DecimationForm::Polyphase ? r.l : 1;
    plan.gain = static_cast<float>(2.0 * phases / sum);

    plan.entries = BuildEntryTable(r.k, r.l, r.m);
    if (plan.form == DecimationForm::Direct) {
        plan.l = 1;
        // The delay in frames is reckoned from the real ratio (M is 1 for pairs outside the tables).
        plan.m = std::max(1, dsd / pcm);
        for (float& t : plan.prototype)
            t *= plan.gain;
        return plan;
    }
    const int perPhase = plan.tapCount / plan.l;
    plan.tables.assign(static_cast<std::size_t>(plan.l), AlignedFloats(static_cast<std::size_t>(perPhase + 1)));
    for (int p = 0; p < plan.l; ++p) {
        AlignedFloats& table = plan.tables[static_cast<std::size_t>(p)];
        for (int j = 0; j <= perPhase; ++j) {
            const int index = p == 0 ? j * plan.l : (j + 1) * plan.l - p;
            table[static_cast<std::size_t>(j)] = plan.gain * plan.prototype[static_cast<std::size_t>(index)];
        }
        plan.tablePointers.push_back(table.data());
    }
    return plan;
}

} // namespace

int DecimationPlan::History() const
{
    if (form == DecimationForm::Cascade)
        return 8 * cascade->historyBytes;
    return form == DecimationForm::Polyphase ? tapCount / l : tapCount;
}

int DecimationPlan::DelayFrames() const
{
    if (form == DecimationForm::Cascade)
        return cascade->delayFrames;
    return static_cast<int>(static_cast<float>(tapCount) * 0.5f / static_cast<float>(m) + 0.5f);
}

int DecimationPlan::PadBytes() const
{
    if (form == DecimationForm::Cascade)
        return cascade->historyBytes;
    return static_cast<int>(static_cast<float>(tapCount) / (16.0f * static_cast<float>(l)) + 0.5f);
}

std::vector<PhaseEntry> BuildEntryTable(int blockSamples, int l, int m)
{
    std::vector<PhaseEntry> entries;
    for (int i = 0; i < blockSamples; ++i) {
        const std::int64_t il = static_cast<std::int64_t>(i) * l;
        if (il % m == 0)
            entries.push_back({0, i});
        for (int k = 1; k < l; ++k) {
            if ((il + k) % m != 0)
                continue;
            for (int p = k; p < l; p += m)
                entries.push_back({p, i + 1});
            break;
        }
    }
    return entries;
}

DecimationPlan MakeStreamPlan(int dsdRate, int pcmRate, int callerBlock)
{
    return MakePlan(dsdRate, pcmRate, callerBlock);
}

DecimationPlan MakeBlockPlan(int dsdRate, int pcmRate, int blockBytes)
{
    return MakePlan(dsdRate, pcmRate, 4 * blockBytes);
}

} // namespace vxdsd
