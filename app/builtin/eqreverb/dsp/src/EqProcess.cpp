#include "eqreverb_dsp/EqProcess.h"

#include <algorithm>
#include <cmath>
#include <utility>

CTorvelEqProcess::CTorvelEqProcess(CFilterSection* const sections[5], CSlopeFilter* const slopeFilters[2])
    : highPass_(slopeFilters[0]), lowPass_(slopeFilters[1])
{
    std::copy(sections, sections + 5, sections_);
    ditherOff = true;
}

double CTorvelEqProcess::RunChainGliding(double x)
{
    x = highPass_->ProcessSampleGlide(x);
    x = lowPass_->ProcessSampleGlide(x);
    for (int k = 0; k < 5; ++k)
        x = sections_[k]->ProcessSampleGlide(x, k + 1);
    return x;
}

void CTorvelEqProcess::ProcessStereoSample(double inL, double inR, double* outL, double* outR)
{
    const double d = denormalOffset;
    const double g = inGain_;
    Smooth(inGain_, inGainTarget);
    Smooth(outGain_, outGainTarget);
    double l = (inL + d) * g;
    double r = (inR + d) * g;
    inPeakL_ = std::max(inPeakL_, std::fabs(static_cast<float>(l)));
    inPeakR_ = std::max(inPeakR_, std::fabs(static_cast<float>(r)));

    // The left channel runs on the coefficients of the previous glide step;
    // the right one then advances every glide once.
    l = highPass_->ProcessSample(l);
    l = lowPass_->ProcessSample(l);
    l += d;
    for (int k = 0; k < 5; ++k)
        l = sections_[k]->ProcessSample(l, k + 1);
    const float yL = static_cast<float>(l * outGain_);
    outPeakL_ = std::max(outPeakL_, std::fabs(yL));
    *outL = yL;

    r = highPass_->ProcessSampleGlide(r);
    r = lowPass_->ProcessSampleGlide(r);
    r += d;
    for (int k = 0; k < 5; ++k)
        r = sections_[k]->ProcessSampleGlide(r, k + 1);
    const float yR = static_cast<float>(r * outGain_);
    outPeakR_ = std::max(outPeakR_, std::fabs(yR));
    *outR = yR;
}

bool CTorvelEqProcess::AnyGliding() const
{
    if (highPass_->Gliding() || lowPass_->Gliding())
        return true;
    for (const CFilterSection* s : sections_)
        if (s->Gliding())
            return true;
    return false;
}

void CTorvelEqProcess::ProcessStereoFloat(const float* inL, const float* inR, float* outL, float* outR, int n,
                                          bool bypass)
{
    if (bypass || AnyGliding())
        ProcessBlockStereoFloat(inL, inR, outL, outR, n, true, bypass);
    else
        RunSteadyStereo(inL, inR, outL, outR, n);
}

namespace {

// Left and right side by side; each lane does the scalar path's operations
// in the same order, so the results match it exactly.
typedef double Pair __attribute__((vector_size(16)));

constexpr int kMaxStages = 11;

Pair Splat(double v)
{
    return Pair{v, v};
}

// A block's working copy of the engine's per-sample state, in locals so that
// the output stores (floats, like the meters) force no reloads.
struct SteadyBlock {
    Pair c[kMaxStages][5];
    Pair gain[kMaxStages];
    Pair z1[kMaxStages];
    Pair z2[kMaxStages];
    double coefficient, inTarget, outTarget;
    double d, inGain, outGain;
    double lastL = 0.0, lastR = 0.0;
    float inPeakL, inPeakR, outPeakL, outPeakR;
};

// The coefficients and the state are held doubled, which saves the stored
// form's doubling of each output; scaling by 2 is exact above the subnormal
// range (which the denormal offset keeps the filters out of), so every
// result stays bit for bit the same.
template <bool ScaleOutput>
inline Pair RunStage(const Pair* c, Pair gain, Pair& z1, Pair& z2, Pair x)
{
    const Pair y = c[0] * x + z1;
    z1 = c[3] * y + z2 + c[1] * x;
    z2 = c[2] * x + c[4] * y;
    // A gain of 1 leaves the sample as it is; it is not applied.
    return ScaleOutput ? y * gain : y;
}

// Cuts: how many cut stages run (0, 3 or 6) and whether the first three are
// the high-pass's, whose first and last stages double their output.
template <int Cuts, bool HighPass, int Sections>
void RunSteady(SteadyBlock& b, const float* inL, const float* inR, float* outL, float* outR, int n)
{
    // Locals, not b's members: the float output stores could alias those.
    Pair z1[Cuts + Sections + 1], z2[Cuts + Sections + 1];
    std::copy(b.z1, b.z1 + Cuts + Sections, z1);
    std::copy(b.z2, b.z2 + Cuts + Sections, z2);
    const double coefficient = b.coefficient, inTarget = b.inTarget, outTarget = b.outTarget;
    double d = b.d, inGain = b.inGain, outGain = b.outGain;
    float inPeakL = b.inPeakL, inPeakR = b.inPeakR, outPeakL = b.outPeakL, outPeakR = b.outPeakR;
    double lastL = 0.0, lastR = 0.0;
    for (int i = 0; i < n; ++i) {
        const double g = inGain;
        inGain += (inTarget - inGain + d) * coefficient;
        outGain += (outTarget - outGain + d) * coefficient;
        lastL = inL[i];
        lastR = inR[i];
        const double l = (lastL + d) * g;
        const double r = (lastR + d) * g;
        inPeakL = std::max(inPeakL, std::fabs(static_cast<float>(l)));
        inPeakR = std::max(inPeakR, std::fabs(static_cast<float>(r)));

        Pair x = {l, r};
        for (int s = 0; s < Cuts; ++s) {
            const bool doubled = HighPass && (s == 0 || s == 2);
            x = doubled ? RunStage<true>(b.c[s], b.gain[s], z1[s], z2[s], x)
                        : RunStage<false>(b.c[s], b.gain[s], z1[s], z2[s], x);
        }
        x += Splat(d);
        for (int s = Cuts; s < Cuts + Sections; ++s)
            x = RunStage<true>(b.c[s], b.gain[s], z1[s], z2[s], x);

        const float yL = static_cast<float>(x[0] * outGain);
        const float yR = static_cast<float>(x[1] * outGain);
        outPeakL = std::max(outPeakL, std::fabs(yL));
        outPeakR = std::max(outPeakR, std::fabs(yR));
        outL[i] = yL;
        outR[i] = yR;
        d = -d;
    }
    std::copy(z1, z1 + Cuts + Sections, b.z1);
    std::copy(z2, z2 + Cuts + Sections, b.z2);
    b.d = d;
    b.inGain = inGain;
    b.outGain = outGain;
    b.lastL = lastL;
    b.lastR = lastR;
    b.inPeakL = inPeakL;
    b.inPeakR = inPeakR;
    b.outPeakL = outPeakL;
    b.outPeakR = outPeakR;
}

using SteadyRunner = void (*)(SteadyBlock&, const float*, const float*, float*, float*, int);

template <int Cuts, bool HighPass, int... Sections>
constexpr void FillRunners(SteadyRunner* row, std::integer_sequence<int, Sections...>)
{
    ((row[Sections] = &RunSteady<Cuts, HighPass, Sections>), ...);
}

// Indexed by [cut kind][sections]: no cuts, high-pass, low-pass, both.
struct SteadyRunners {
    SteadyRunner table[4][6] = {};
    constexpr SteadyRunners()
    {
        FillRunners<0, false>(table[0], std::make_integer_sequence<int, 6>());
        FillRunners<3, true>(table[1], std::make_integer_sequence<int, 6>());
        FillRunners<3, false>(table[2], std::make_integer_sequence<int, 6>());
        FillRunners<6, true>(table[3], std::make_integer_sequence<int, 6>());
    }
};

constexpr SteadyRunners kSteadyRunners;

} // namespace

void CTorvelEqProcess::RunSteadyStereo(const float* inL, const float* inR, float* outL, float* outR, int n)
{
    if (n <= 0)
        return;
    eqreverb_dsp::StereoStage stages[kMaxStages];
    const int highPassStages = highPass_->AppendStereoStages(stages);
    const int lowPassStages = lowPass_->AppendStereoStages(stages + highPassStages);
    const int cutStages = highPassStages + lowPassStages;
    int count = cutStages;
    for (int k = 0; k < 5; ++k)
        count += sections_[k]->AppendStereoStage(stages + count, k + 1);

    SteadyBlock b;
    for (int s = 0; s < count; ++s) {
        for (int j = 0; j < 5; ++j)
            b.c[s][j] = Splat(2.0 * stages[s].c[j]);
        b.gain[s] = Splat(stages[s].gain);
        b.z1[s] = 2.0 * Pair{stages[s].left->z1, stages[s].right->z1};
        b.z2[s] = 2.0 * Pair{stages[s].left->z2, stages[s].right->z2};
    }
    b.coefficient = smoothingCoefficient;
    b.inTarget = inGainTarget;
    b.outTarget = outGainTarget;
    b.d = denormalOffset;
    b.inGain = inGain_;
    b.outGain = outGain_;
    b.inPeakL = inPeakL_;
    b.inPeakR = inPeakR_;
    b.outPeakL = outPeakL_;
    b.outPeakR = outPeakR_;

    const int cutKind = (highPassStages ? 1 : 0) + (lowPassStages ? 2 : 0);
    kSteadyRunners.table[cutKind][count - cutStages](b, inL, inR, outL, outR, n);

    denormalOffset = b.d;
    inGain_ = b.inGain;
    outGain_ = b.outGain;
    lastInputL = b.lastL;
    lastInputR = b.lastR;
    sampleOutL = outL[n - 1];
    sampleOutR = outR[n - 1];
    inPeakL_ = b.inPeakL;
    inPeakR_ = b.inPeakR;
    outPeakL_ = b.outPeakL;
    outPeakR_ = b.outPeakR;
    for (int s = 0; s < count; ++s) {
        stages[s].left->z1 = 0.5 * b.z1[s][0];
        stages[s].right->z1 = 0.5 * b.z1[s][1];
        stages[s].left->z2 = 0.5 * b.z2[s][0];
        stages[s].right->z2 = 0.5 * b.z2[s][1];
    }
}

void CTorvelEqProcess::ProcessMonoSample(double in, double* out)
{
    if (in == 0.0)
        in = denormalOffset;
    const double g = inGain_;
    Smooth(inGain_, inGainTarget);
    Smooth(outGain_, outGainTarget);
    double v = in * g;
    inPeakL_ = std::max(inPeakL_, std::fabs(static_cast<float>(v)));
    v = RunChainGliding(v);
    const float y = static_cast<float>(v * outGain_);
    outPeakL_ = std::max(outPeakL_, std::fabs(y));
    *out = y;
}

CTorvelEqProcess::Meters CTorvelEqProcess::ReadMeters()
{
    const Meters m{inPeakL_, inPeakR_, outPeakL_, outPeakR_};
    inPeakL_ = inPeakR_ = outPeakL_ = outPeakR_ = 0.0f;
    return m;
}
