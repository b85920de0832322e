#include "DecimationPlan.h"

#include "KaiserDesign.h"
#include "RateFamilies.h"

#include <algorithm>
#include <cmath>

namespace vxdsd {
namespace {

struct CrossPair {
    int dsd, pcm, l, m, k, w;
    double trim;
};

// DSD and PCM rates of different families; K and the trim are those of the
// streaming converter (the block converter takes its K from the caller).
constexpr CrossPair CrossPairs[] = {
    {2822400, 48000, 5, 294, 2352, 8192, 1.02},       {2822400, 96000, 5, 147, 2352, 8192, 0.96},
    {2822400, 192000, 10, 147, 2352, 8192, 0.96},     {2822400, 384000, 20, 147, 1176, 8192, 0.96},
    {2822400, 768000, 40, 147, 1176, 32768, 0.96},    {5644800, 48000, 5, 588, 4704, 8192, 0.95},
    {5644800, 96000, 5, 294, 4704, 8192, 0.96},       {5644800, 192000, 5, 147, 4704, 8192, 0.96},
    {5644800, 384000, 10, 147, 4704, 8192, 0.96},     {5644800, 768000, 20, 147, 4704, 65536, 0.96},
    {11289600, 48000, 5, 1176, 4704, 8192, 0.83},     {11289600, 96000, 5, 588, 4704, 8192, 0.96},
    {11289600, 192000, 5, 294, 4704, 8192, 0.96},     {11289600, 384000, 5, 147, 4704, 8192, 0.96},
    {11289600, 768000, 10, 147, 9408, 32768, 0.96},   {3072000, 44100, 147, 10240, 10240, 32768, 1.65},
    {3072000, 88200, 147, 5120, 5120, 65536, 0.96},   {3072000, 176400, 147, 2560, 2560, 65536, 0.96},
    {3072000, 352800, 147, 1280, 1280, 65536, 0.96},  {3072000, 705600, 147, 640, 640, 131072, 0.96},
    {6144000, 44100, 147, 20480, 20480, 65536, 1.04}, {6144000, 88200, 147, 10240, 10240, 65536, 1.08},
    {6144000, 176400, 147, 5120, 5120, 65536, 0.96},  {6144000, 352800, 147, 2560, 2560, 65536, 0.96},
    {6144000, 705600, 147, 1280, 1280, 131072, 0.96}, {12288000, 44100, 147, 40960, 40960, 65536, 0.95},
    {12288000, 88200, 147, 20480, 20480, 65536, 1.65}, {12288000, 176400, 147, 10240, 10240, 65536, 1.07},
    {12288000, 352800, 147, 5120, 5120, 65536, 0.96}, {12288000, 705600, 147, 2560, 2560, 131072, 0.96},
};

const CrossPair* FindCrossPair(int dsd, int pcm)
{
    for (const CrossPair& p : CrossPairs)
        if (p.dsd == dsd && p.pcm == pcm)
            return &p;
    return nullptr;
}

bool IsPowerOfTwoRatio(int dsd, int pcm)
{
    for (int k = 0; k <= 8; ++k)
        if (static_cast<std::int64_t>(pcm) << k == dsd)
            return true;
    return false;
}

double StreamSameFamilyTrim(int dsd, int pcm)
{
    if (FamilyBase(dsd, 11) == 44100) {
        if (pcm == 44100)
            return dsd == 2822400 ? 1.05 : dsd == 11289600 ? 0.905 : 1.0;
        return dsd == 2822400 || dsd == 5644800 ? 0.96 : dsd == 11289600 ? 0.95 : 1.0;
    }
    if (pcm == 48000)
        return dsd == 3072000 ? 1.05 : dsd == 6144000 ? 0.93 : dsd == 12288000 ? 0.85 : 1.0;
    return dsd == 3072000 || dsd == 6144000 ? 0.96 : dsd == 12288000 ? 0.95 : 1.0;
}

double BlockTrim(int dsd)
{
    switch (dsd) {
    case 2822400:
    case 3072000:
        return 1.05;
    case 6144000:
        return 0.93;
    case 11289600:
        return 1.57;
    case 12288000:
        return 1.45;
    default:
        return 1.0;
    }
}

struct Ratio {
    int l, m, w, k;
    DecimationForm form;
    double trim;
};

Ratio ChooseRatio(int dsd, int pcm, int callerBlock, bool stream)
{
    if (FamilyBase(dsd, 11) == FamilyBase(pcm, 6)) {
        const int m = dsd / pcm;
        const auto form = IsPowerOfTwoRatio(dsd, pcm) ? DecimationForm::Polyphase : DecimationForm::Direct;
        return {1, m, 65536 / m, callerBlock, form, stream ? StreamSameFamilyTrim(dsd, pcm) : BlockTrim(dsd)};
    }
    if (const CrossPair* p = FindCrossPair(dsd, pcm))
        return {p->l, p->m, p->w, stream ? p->k : callerBlock, DecimationForm::Polyphase,
                stream ? p->trim : BlockTrim(dsd)};
    return {dsd / pcm, 1, 8192, callerBlock, DecimationForm::Direct, stream ? 1.0 : BlockTrim(dsd)};
}

DecimationPlan MakePlan(int dsd, int pcm, int callerBlock, bool stream)
{
    const Ratio r = ChooseRatio(dsd, pcm, callerBlock, stream);
    DecimationPlan plan;
    plan.dsdRate = dsd;
    plan.pcmRate = pcm;
    plan.l = r.l;
    plan.m = r.m;
    plan.blockSamples = r.k;
    plan.form = r.form;
    double s = 2.0 / (8.0 * r.l) * r.trim;
    if (pcm < 88200 && dsd >= 5644800)
        s *= 1.5 * dsd / 5644800.0;
    plan.gain = static_cast<float>(s);

    // The direct form filters at the DSD rate itself.
    const double designRate = r.m == 1 ? dsd : static_cast<double>(r.l) * dsd;
    const KaiserLowpass design = DesignKaiserLowpass(dsd, designRate, pcm / 2.0, 8 * r.l, 90.0, r.w);
    plan.tapCount = design.tapCount;
    plan.prototype.assign(static_cast<std::size_t>(plan.tapCount + r.l), 0.0f);
    const float scale = r.m == 1 ? 1.0f : static_cast<float>(r.l);
    for (std::size_t i = 0; i < design.taps.size() && i < plan.prototype.size(); ++i)
        plan.prototype[i] = static_cast<float>(design.taps[i]) * scale;

    plan.entries = BuildEntryTable(r.k, r.l, r.m);
    if (plan.form == DecimationForm::Direct) {
        plan.l = 1;
        // The delay in frames is reckoned from the real ratio (M is 1 for pairs outside the tables).
        plan.m = std::max(1, dsd / pcm);
        // The prototype's taps sum to about 8L; s brings the form to the polyphase form's level.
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

int DecimationPlan::DelayFrames() const
{
    return static_cast<int>(static_cast<float>(tapCount) * 0.5f / static_cast<float>(m) + 0.5f);
}

int DecimationPlan::PadBytes() const
{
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
    return MakePlan(dsdRate, pcmRate, callerBlock, true);
}

DecimationPlan MakeBlockPlan(int dsdRate, int pcmRate, int blockBytes)
{
    return MakePlan(dsdRate, pcmRate, 4 * blockBytes, false);
}

} // namespace vxdsd
